// Attempts to exhaust the server from outside: bodies that are never meant to
// be read, connections that never say anything, calls that keep the database
// busy, and a client that leaves while its query runs. The limits must hold
// and health and the pages must keep answering. Figures are printed for the
// record; the assertions are about behaviour, not speed.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { connect as connectSocket } from 'node:net';
import { after, before, describe, test } from 'node:test';
import { publishableKey, serviceKey } from './keys.mjs';
import { OwnServer } from './own-server.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function residentBytes(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(/^VmRSS:\s+(\d+) kB$/m.exec(status)[1]) * 1024;
}

function openSocket(address) {
  const { hostname, port } = new URL(address);
  return new Promise((resolve, reject) => {
    const socket = connectSocket({ host: hostname, port: Number(port) }, () => resolve(socket));
    socket.once('error', reject);
  });
}

// Announces a 15 MB body without a key and sends all of it; resolves with the
// first line of the answer.
async function unauthenticatedUpload(address, bytes) {
  const socket = await openSocket(address);
  let answer = '';
  let closed = false;
  socket.on('data', (chunk) => (answer += chunk));
  socket.on('error', () => {});
  const ended = new Promise((resolve) => socket.once('close', resolve));
  socket.once('close', () => (closed = true));
  socket.write(
    `POST /rest/v1/rpc/acompanhar_pedido HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n` +
      `Content-Length: ${bytes}\r\n\r\n`,
  );
  const chunk = Buffer.alloc(64 * 1024, 0x5b);
  for (let sent = 0; sent < bytes && !closed; sent += chunk.length) {
    if (!socket.write(chunk)) {
      await Promise.race([new Promise((resolve) => socket.once('drain', resolve)), ended]);
    }
  }
  socket.end();
  await Promise.race([ended, sleep(15000)]);
  socket.destroy();
  return answer.split('\r\n')[0];
}

async function timed(request) {
  const started = performance.now();
  const response = await request;
  return { status: response.status, ms: Math.round(performance.now() - started), response };
}

describe('exhaustion', () => {
  // Signed-in and service calls may run a minute, so a statement that stops
  // early was stopped by its client leaving, not by its time-out.
  const server = new OwnServer('exhaustion', { GASTROVIA_STATEMENT_TIMEOUT: '60000' });
  let url;
  const rest = (path, { key = publishableKey, ...init } = {}) =>
    fetch(`${url}/rest/v1/${path}`, {
      ...init,
      headers: { apikey: key, authorization: `Bearer ${key}`, ...init.headers },
    });

  before(async () => {
    url = await server.start();
    server.sql(`
      create function public.devagar() returns int language sql as $$ select 1 from pg_sleep(2) $$;
      grant execute on function public.devagar() to anon;
      create function public.rapida(p int) returns int language sql as $$ select p $$;
      grant execute on function public.rapida(int) to anon;
      create table public.pesada_a (id int primary key);
      create table public.pesada_b (id int primary key, a_id int not null references public.pesada_a);
      insert into public.pesada_a values (1);
      insert into public.pesada_b select n, 1 from generate_series(1, 4000) n;
      grant select on public.pesada_a, public.pesada_b to anon, service_role;
      notify pgrst, 'reload schema';`);
  });
  after(() => server.dispose());

  test('30 unauthenticated 15 MB bodies cost the server under 200 MB', async () => {
    const pid = server.process.pid;
    const before = residentBytes(pid);
    let peak = before;
    const sampler = setInterval(() => (peak = Math.max(peak, residentBytes(pid))), 50);
    const answers = await Promise.all(
      Array.from({ length: 30 }, () => unauthenticatedUpload(url, 15 * 1024 * 1024)),
    );
    clearInterval(sampler);
    const grown = peak - before;
    console.log(`# 30 x 15 MB without a key: the server grew by ${Math.round(grown / 1048576)} MB`);
    assert.ok(grown < 200 * 1024 * 1024, `grew by ${grown} bytes`);
    assert.deepEqual(new Set(answers), new Set(['HTTP/1.1 401 Unauthorized']));
  });

  test('health answers while 5,000 idle connections are held, and idle ones are closed', async () => {
    const idle = [];
    for (let i = 0; i < 5000; i += 500) {
      idle.push(...(await Promise.all(Array.from({ length: 500 }, () => openSocket(url)))));
    }
    const closed = idle.map((socket) => new Promise((resolve) => socket.once('close', resolve)));
    for (const socket of idle) socket.on('error', () => {});
    const health = await timed(fetch(`${url}/auth/v1/health`));
    console.log(`# health with 5,000 idle connections held: ${health.ms} ms`);
    assert.equal(health.status, 200);
    // Nobody sent a request head: the server lets go of them all.
    await Promise.race([
      Promise.all(closed),
      sleep(30000).then(() => assert.fail('idle connections were not closed')),
    ]);
  });

  test('health and the pages answer while every database connection is busy; waiting calls end in bounded time', async () => {
    const slow = Array.from({ length: 24 }, () =>
      timed(
        rest('rpc/devagar', {
          method: 'POST',
          body: '{}',
          headers: { 'content-type': 'application/json' },
        }),
      ),
    );
    let settled = 0;
    for (const call of slow) call.then(() => (settled += 1));
    await sleep(300);
    const health = await timed(fetch(`${url}/auth/v1/health`));
    const page = await timed(fetch(`${url}/`));
    const pending = slow.length - settled;
    console.log(`# with ${pending} slow calls pending: health ${health.ms} ms, page ${page.ms} ms`);
    assert.equal(health.status, 200);
    assert.equal(page.status, 200);
    assert.ok(pending > 0, 'health and the page answered before the slow calls ended');

    const answers = await Promise.all(slow);
    const statuses = answers.map((answer) => answer.status);
    console.log(
      `# slow calls: ${statuses.filter((s) => s === 200).length} answered, ` +
        `${statuses.filter((s) => s === 504).length} told to retry, slowest ${Math.max(...answers.map((a) => a.ms))} ms`,
    );
    assert.ok(
      statuses.every((status) => status === 200 || status === 504),
      statuses.join(),
    );
  });

  test('a heavy anonymous embed is stopped at its time-out', async () => {
    const heavy = await timed(rest('pesada_a?select=id,pesada_b(id,pesada_a(id,pesada_b(id)))'));
    const body = await heavy.response.json();
    console.log(`# heavy embed stopped after ${heavy.ms} ms`);
    assert.equal(heavy.status, 500);
    assert.equal(body.code, '57014');
    assert.match(body.message, /statement timeout/);
  });

  test('every call on kept-alive connections is answered while the hang-up watch runs', async () => {
    // Many connections in turn, as a few browsers loading a store, each
    // request head and body written separately as browsers do. A missed
    // answer would hang its caller for ever, so each one gets five seconds.
    const { hostname, port } = new URL(url);
    const body = JSON.stringify({ p: 1 });
    const head =
      `POST /rest/v1/rpc/rapida HTTP/1.1\r\nHost: ${hostname}:${port}\r\napikey: ${publishableKey}\r\n` +
      `Content-Type: application/json\r\nContent-Length: ${body.length}\r\n\r\n`;
    const connections = 24;
    const lanes = Array.from({ length: connections }, async () => {
      const socket = await openSocket(url);
      socket.on('error', () => {});
      let unanswered = 0;
      for (let i = 0; i < 200; i++) {
        const answered = new Promise((resolve) => {
          let seen = '';
          const onData = (chunk) => {
            seen += chunk;
            if (seen.endsWith('1')) {
              socket.off('data', onData);
              resolve(true);
            }
          };
          socket.on('data', onData);
        });
        socket.write(head);
        await new Promise((resolve) => setImmediate(resolve));
        socket.write(body);
        if (!(await Promise.race([answered, sleep(5000).then(() => false)]))) {
          unanswered++;
          break;
        }
      }
      socket.destroy();
      return unanswered;
    });
    const unanswered = (await Promise.all(lanes)).reduce((sum, count) => sum + count, 0);
    assert.equal(
      unanswered,
      0,
      `${unanswered} of ${connections} connections stopped getting answers`,
    );
  });

  test('a query stops when its client goes away', async () => {
    const running = () =>
      Number(
        server.sql(
          `select count(*) from pg_stat_activity where state = 'active' and query like '%pesada_b%' and pid <> pg_backend_pid()`,
        ),
      );
    const leaving = new AbortController();
    const request = rest('pesada_a?select=id,pesada_b(id,pesada_a(id,pesada_b(id)))', {
      key: serviceKey,
      signal: leaving.signal,
    }).catch(() => null);
    const deadline = Date.now() + 10000;
    while (running() === 0) {
      if (Date.now() > deadline) assert.fail('the heavy query never started');
      await sleep(50);
    }
    leaving.abort();
    await request;
    const stopBy = Date.now() + 15000;
    while (running() > 0) {
      if (Date.now() > stopBy) assert.fail('the query kept running after its client left');
      await sleep(100);
    }
  });
});

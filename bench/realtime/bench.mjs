// Commit-to-callback latency of the change feed through the official client,
// side by side with a plain LISTEN client on the same database (the floor any
// feed built on the database's notifications can reach).
import { spawn } from 'node:child_process';
import { createHmac, randomUUID } from 'node:crypto';
import { chmodSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';
import { createClient } from '@supabase/supabase-js';
import pg from 'pg';
import WebSocket from 'ws';

const root = process.env.GASTROVIA_ROOT;
const binary = path.join(process.env.GASTROVIA_BUILD_DIR, 'server/gastrovia-server');
const development = JSON.parse(readFileSync(path.join(root, 'common/development.json'), 'utf8'));
const { publishableKey, jwtSecret } = development;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function startServer(folder) {
  const server = spawn(
    binary,
    ['--port', '0', '--data', path.join(folder, 'data'), '--db', path.join(root, 'db')],
    {
      env: { ...process.env, GASTROVIA_MAIL_DIR: path.join(folder, 'mail') },
      stdio: ['ignore', 'pipe', 'inherit'],
    },
  );
  return new Promise((resolve, reject) => {
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const ready = /^ready (http:\S+)$/m.exec(out);
      if (ready) resolve({ server, url: ready[1] });
    });
    server.once('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
}

function token(user) {
  const b64 = (value) => Buffer.from(JSON.stringify(value)).toString('base64url');
  const body = `${b64({ alg: 'HS256', typ: 'JWT' })}.${b64({ sub: user, role: 'authenticated', aud: 'authenticated', exp: Math.floor(Date.now() / 1000) + 3600 })}`;
  return `${body}.${createHmac('sha256', jwtSecret).update(body).digest('base64url')}`;
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

const residentMiB = (pid) =>
  Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;

async function main() {
  const folder = mkdtempSync(path.join(tmpdir(), 'gastrovia-bench-realtime-'));
  chmodSync(folder, 0o755); // the database runs as an unprivileged user under root
  const { server, url } = await startServer(folder);
  const db = {
    host: path.join(folder, 'data/pg'),
    port: 5432,
    user: 'postgres',
    database: 'postgres',
  };
  const writer = new pg.Client(db);
  const listener = new pg.Client(db);
  await writer.connect();
  await listener.connect();
  const clients = [];
  try {
    const owner = randomUUID();
    const team = randomUUID();
    const item = randomUUID();
    await writer.query(`insert into auth.users (id, email) values ('${owner}', 'bench@example.com');
      insert into teams (id, name, invite_code, owner_id) values ('${team}', 'Bench', 'BENCH001', '${owner}');
      insert into team_members (team_id, user_id, role) values ('${team}', '${owner}', 'owner');
      insert into restaurant_stock_items (id, team_id, name) values ('${item}', '${team}', 'flour');`);

    // Each change is one update whose quantity is its sequence number.
    let sequence = 0;
    const sent = new Map();
    const baseline = new Map();
    let notified = 0;
    const baseSequence = { value: 0 };
    listener.on('notification', () =>
      baseline.set(baseSequence.value + ++notified, performance.now()),
    );
    await listener.query('listen gastrovia_realtime');

    async function subscribeClients(count) {
      const opened = [];
      for (let i = 0; i < count; i++) {
        const client = createClient(url, publishableKey, {
          realtime: { transport: WebSocket },
          accessToken: async () => token(owner),
        });
        // Signed in before joining, as the app is.
        await client.realtime.setAuth();
        const arrivals = new Map();
        const channel = client.channel(`bench-${clients.length + i}`).on(
          'postgres_changes',
          {
            event: 'UPDATE',
            schema: 'public',
            table: 'restaurant_stock_items',
            filter: `team_id=eq.${team}`,
          },
          (payload) => arrivals.set(Number(payload.new.quantity), performance.now()),
        );
        await new Promise((resolve, reject) =>
          channel.subscribe((status) =>
            status === 'SUBSCRIBED' ? resolve() : status !== 'CLOSED' && reject(new Error(status)),
          ),
        );
        opened.push({ client, arrivals });
      }
      clients.push(...opened);
      return opened;
    }

    // Sends `count` changes at `rate` per second and returns the latencies
    // seen by the given clients and by the LISTEN baseline.
    async function measure(group, count, rate) {
      const first = sequence + 1;
      const start = performance.now();
      for (let i = 0; i < count; i++) {
        const due = start + (i * 1000) / rate;
        const wait = due - performance.now();
        if (wait > 0) await sleep(wait);
        sequence += 1;
        sent.set(sequence, performance.now());
        await writer.query('update restaurant_stock_items set quantity = $1 where id = $2', [
          sequence,
          item,
        ]);
      }
      const last = sequence;
      const deadline = performance.now() + 30000;
      while (performance.now() < deadline && !group.every((c) => c.arrivals.has(last)))
        await sleep(20);
      const feed = [];
      const plain = [];
      for (let s = first; s <= last; s++) {
        for (const c of group) if (c.arrivals.has(s)) feed.push(c.arrivals.get(s) - sent.get(s));
        if (baseline.has(s)) plain.push(baseline.get(s) - sent.get(s));
      }
      const missing = count * group.length - feed.length;
      return { feed, plain, missing };
    }

    const row = (label, { feed, plain, missing }) => {
      const [f50, f95, b50, b95] = [
        percentile(feed, 50),
        percentile(feed, 95),
        percentile(plain, 50),
        percentile(plain, 95),
      ];
      console.log(
        `${label.padEnd(28)} feed p50 ${f50.toFixed(1)} ms p95 ${f95.toFixed(1)} ms | LISTEN p50 ${b50.toFixed(1)} ms p95 ${b95.toFixed(1)} ms | p95 ratio ${(f95 / b95).toFixed(1)}x` +
          (missing ? ` | ${missing} deliveries missing` : ''),
      );
    };

    console.log('commit-to-callback latency, 200 changes at 50/s:');
    const ten = await subscribeClients(10);
    await measure(ten, 20, 50); // warm-up
    row('10 clients', await measure(ten, 200, 50));
    const fifty = ten.concat(await subscribeClients(40));
    row('50 clients', await measure(fifty, 200, 50));

    console.log('sustained rate, 10 clients (latency grows once the feed falls behind):');
    for (const rate of [100, 250, 500, 1000])
      row(`${rate} changes/s`, await measure(ten, rate * 2, rate));

    console.log('memory with 200 connections held (server resident set):');
    await subscribeClients(150);
    const connected = residentMiB(server.pid);
    await measure(clients, 500, 250);
    const afterFirst = residentMiB(server.pid);
    await measure(clients, 500, 250);
    const afterSecond = residentMiB(server.pid);
    console.log(
      `${clients.length} connections: ${connected.toFixed(0)} MiB connected, ${afterFirst.toFixed(0)} MiB after 500 changes, ${afterSecond.toFixed(0)} MiB after 1000 (growth ${(afterSecond / afterFirst).toFixed(2)}x)`,
    );
  } finally {
    await Promise.all(clients.map(({ client }) => client.removeAllChannels()));
    await writer.end();
    await listener.end();
    server.kill('SIGTERM');
    await new Promise((resolve) => server.once('exit', resolve));
    rmSync(folder, { recursive: true, force: true });
  }
}

await main();

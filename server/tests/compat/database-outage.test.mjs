// The server's own database frozen and killed under it: health must say so
// without hanging, the pages must keep coming, and a dead database must be
// brought back without anyone restarting the server.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serviceKey } from './keys.mjs';
import { OwnServer } from './own-server.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(condition, what, timeoutMs) {
  const started = Date.now();
  while (!(await condition())) {
    if (Date.now() - started > timeoutMs) assert.fail(`${what} within ${timeoutMs} ms`);
    await sleep(200);
  }
  return Date.now() - started;
}

describe('database outage', () => {
  const server = new OwnServer('outage');
  let url;
  const postmaster = () =>
    Number(readFileSync(path.join(server.folder, 'data/pg/postmaster.pid'), 'utf8').split('\n')[0]);
  const health = () => fetch(`${url}/auth/v1/health`, { signal: AbortSignal.timeout(10000) });
  const orders = () =>
    fetch(`${url}/rest/v1/restaurant_orders?select=id&limit=1`, {
      headers: { apikey: serviceKey, authorization: `Bearer ${serviceKey}` },
      signal: AbortSignal.timeout(20000),
    });

  before(async () => {
    url = await server.start();
  });
  after(() => server.dispose());

  test('a frozen database turns health to 503 while health and the pages keep answering', async () => {
    assert.equal((await health()).status, 200);
    const pid = postmaster();
    process.kill(pid, 'SIGSTOP');
    try {
      const noticed = await until(
        async () => (await health()).status === 503,
        'health to report the frozen database',
        20000,
      );
      console.log(`# health reported the frozen database after ${noticed} ms`);
      const page = await fetch(`${url}/`, { signal: AbortSignal.timeout(5000) });
      assert.equal(page.status, 200);
    } finally {
      process.kill(pid, 'SIGCONT');
    }
    await until(async () => (await health()).status === 200, 'health to recover', 20000);
  });

  test('a killed database is started again and REST answers within 30 s, with no paths in errors', async () => {
    assert.equal((await orders()).status, 200);
    const killed = postmaster();
    process.kill(killed, 'SIGKILL');
    const started = Date.now();
    const bodies = [];
    const restarted = async () => {
      try {
        return postmaster() !== killed;
      } catch {
        return false; // between the old lock file and the new one
      }
    };
    await until(restarted, 'a new postmaster', 30000);
    await until(
      async () => {
        const response = await orders().catch(() => null);
        if (!response) return false;
        if (response.status !== 200) bodies.push(await response.text());
        return response.status === 200;
      },
      'REST to answer again',
      30000,
    );
    const back = Date.now() - started;
    console.log(`# REST answered again ${back} ms after the database was killed`);
    assert.ok(back < 30000, `${back} ms`);
    for (const body of bodies) {
      assert.ok(!body.includes(server.folder), body);
      assert.ok(!body.includes('.s.PGSQL'), body);
    }
    await until(async () => (await health()).status === 200, 'health to recover', 10000);
  });
});

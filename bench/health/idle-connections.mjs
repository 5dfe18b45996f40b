// Usage: GASTROVIA_SERVER_BINARY=.../gastrovia-server node idle-connections.mjs
// Starts the server with its own database, times CALLS health checks with no
// other client (the baseline), opens IDLE connections that never send a byte,
// and times the same checks again while they are held. Each check opens its
// own connection, as a monitor does, so accepting it is part of the figure.
// The first check after the burst waits in the listen queue behind every
// connection the server has not accepted yet: it is reported on its own, as
// the cost of the burst, apart from the checks made while they are held.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const IDLE = Number(process.env.GASTROVIA_BENCH_IDLE ?? 5000);
const CALLS = Number(process.env.GASTROVIA_BENCH_CALLS ?? 200);
const GOAL_MS = 100;
const dataDir = mkdtempSync(join(tmpdir(), 'gastrovia-bench-health-'));

async function startServer() {
  const child = spawn(process.env.GASTROVIA_SERVER_BINARY, ['--port', '0', '--data', dataDir], {
    env: { ...process.env, GASTROVIA_DATABASE_URL: '' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  // The server's log is shown only when it fails to start.
  let log = '';
  child.stderr.on('data', (chunk) => (log = (log + chunk).slice(-4000)));
  const url = await new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).on('line', (line) => {
      const match = /^ready (http:\/\/\S+)/.exec(line);
      if (match) resolve(new URL(match[1]));
    });
    child.once('exit', (code) => reject(new Error(`the server exited with ${code}:\n${log}`)));
  });
  return {
    url,
    stop: () => new Promise((done) => (child.once('exit', done), child.kill('SIGTERM'))),
  };
}

/** One health check on a connection of its own: milliseconds to the whole answer. */
function healthCheck(url) {
  const started = process.hrtime.bigint();
  return new Promise((resolve, reject) => {
    const request = http.get(
      { host: url.hostname, port: url.port, path: '/auth/v1/health', agent: false },
      (response) => {
        response.resume();
        response.on('end', () => {
          if (response.statusCode !== 200) {
            reject(new Error(`health answered ${response.statusCode}`));
            return;
          }
          resolve(Number(process.hrtime.bigint() - started) / 1e6);
        });
      },
    );
    request.on('error', reject);
  });
}

async function timeChecks(url) {
  const times = [];
  for (let i = 0; i < CALLS; i += 1) times.push(await healthCheck(url));
  times.sort((a, b) => a - b);
  const at = (share) => times[Math.min(times.length - 1, Math.floor(share * times.length))];
  return { median: at(0.5), p95: at(0.95), max: times[times.length - 1] };
}

function openIdle(url) {
  return new Promise((resolve, reject) => {
    const socket = net.connect({ host: url.hostname, port: Number(url.port) });
    socket.once('connect', () => resolve(socket));
    socket.once('error', reject);
  });
}

const ms = (value) => `${value.toFixed(2)} ms`;
const describe = (figures) =>
  `median ${ms(figures.median)}, p95 ${ms(figures.p95)}, max ${ms(figures.max)}`;

const server = await startServer();
try {
  // The first calls pay for warming the process; they are not the baseline.
  for (let i = 0; i < 20; i += 1) await healthCheck(server.url);
  const alone = await timeChecks(server.url);

  const idle = [];
  for (let opened = 0; opened < IDLE; opened += 500) {
    const batch = Math.min(500, IDLE - opened);
    idle.push(...(await Promise.all(Array.from({ length: batch }, () => openIdle(server.url)))));
  }
  // The server drops a connection that sends no request head within its head
  // time-out (10 s): the figures count only while every one is still held.
  let dropped = 0;
  for (const socket of idle) {
    socket.on('error', () => {});
    socket.once('close', () => (dropped += 1));
  }
  const afterBurst = await healthCheck(server.url);
  const held = await timeChecks(server.url);
  const droppedDuring = dropped;
  for (const socket of idle) socket.destroy();

  console.log(`health with no other client: ${describe(alone)} (${CALLS} calls)`);
  console.log(`first health check behind the burst of ${IDLE} connections: ${ms(afterBurst)}`);
  console.log(`health with ${IDLE} idle connections held: ${describe(held)}`);
  console.log(
    `ratio held/alone: median ${(held.median / alone.median).toFixed(2)}, ` +
      `p95 ${(held.p95 / alone.p95).toFixed(2)} (goal: every call under ${GOAL_MS} ms, ` +
      `max ${ms(held.max)})`,
  );
  if (droppedDuring > 0) {
    console.log(`note: ${droppedDuring} idle connections were closed before the calls ended`);
  }
} finally {
  await server.stop();
  rmSync(dataDir, { recursive: true, force: true });
}

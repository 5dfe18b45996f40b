// Shared by the realtime test files: a server of their own (they restart it),
// SQL straight into its private database, tokens minted with the development
// secret, and official clients that wait for change events.
import { spawn, execFileSync } from 'node:child_process';
import { createHmac, randomUUID } from 'node:crypto';
import { chmodSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createClient } from '@supabase/supabase-js';
import WebSocket from 'ws';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = process.env.GASTROVIA_ROOT ?? path.resolve(here, '../../..');
const build = process.env.GASTROVIA_BUILD_DIR ?? path.join(root, 'build/test');

export const publishableKey =
  process.env.GASTROVIA_PUBLISHABLE_KEY ?? 'sb_publishable_gastrovia_local_development_001';
const jwtSecret = process.env.GASTROVIA_JWT_SECRET ?? 'gastrovia-local-development-jwt-secret-0001';

export class RealtimeServer {
  constructor() {
    this.folder = mkdtempSync(path.join(tmpdir(), 'gastrovia-realtime-'));
    // The database runs as an unprivileged user when the tests run as root.
    chmodSync(this.folder, 0o755);
    this.port = 0;
  }

  async start() {
    const binary = path.join(build, 'server/gastrovia-server');
    const args = ['--port', String(this.port), '--data', path.join(this.folder, 'data')];
    args.push('--web', path.join(root, 'web/dist'), '--db', path.join(root, 'db'));
    this.process = spawn(binary, args, {
      env: { ...process.env, GASTROVIA_MAIL_DIR: path.join(this.folder, 'mail') },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.log = '';
    this.process.stderr.on('data', (chunk) => (this.log += chunk));
    const url = await new Promise((resolve, reject) => {
      let out = '';
      this.process.stdout.on('data', (chunk) => {
        out += chunk;
        const ready = /^ready (http:\S+)$/m.exec(out);
        if (ready) resolve(ready[1]);
      });
      this.process.once('exit', (code) =>
        reject(new Error(`server stopped before it was ready (${code}):\n${this.log}`)),
      );
    });
    this.url = url;
    this.port = Number(new URL(url).port);
    return url;
  }

  async stop() {
    if (!this.process || this.process.exitCode !== null) return;
    const exited = new Promise((resolve) => this.process.once('exit', resolve));
    this.process.kill('SIGTERM');
    await exited;
  }

  async dispose() {
    await this.stop();
    rmSync(this.folder, { recursive: true, force: true });
  }

  // Runs SQL as the database owner, as the store's procedures would write.
  sql(text) {
    const conninfo = `host=${path.join(this.folder, 'data/pg')} port=5432 user=postgres dbname=postgres`;
    return execFileSync('psql', [conninfo, '-v', 'ON_ERROR_STOP=1', '-qAt', '-c', text], {
      encoding: 'utf8',
    }).trim();
  }

  // A store with one member (its owner); returns the ids.
  createStore(name) {
    const owner = randomUUID();
    const team = randomUUID();
    const code = Math.random().toString(36).slice(2, 10).toUpperCase().padEnd(8, '0');
    this.sql(`insert into auth.users (id, email) values ('${owner}', '${owner}@example.com');
              insert into public.teams (id, name, invite_code, owner_id)
                values ('${team}', '${name}', '${code}', '${owner}');
              insert into public.team_members (team_id, user_id, role)
                values ('${team}', '${owner}', 'owner');`);
    return { team, owner };
  }

  addMember(team, role = 'waiter') {
    const user = randomUUID();
    this.sql(`insert into auth.users (id, email) values ('${user}', '${user}@example.com');
              insert into public.team_members (team_id, user_id, role)
                values ('${team}', '${user}', '${role}');`);
    return user;
  }
}

const base64url = (value) => Buffer.from(value).toString('base64url');

// A user's access token as the auth service issues it.
export function userToken(user, secondsValid = 3600) {
  const now = Math.floor(Date.now() / 1000);
  const header = base64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }));
  const payload = base64url(
    JSON.stringify({
      sub: user,
      role: 'authenticated',
      aud: 'authenticated',
      email: `${user}@example.com`,
      iat: now,
      exp: now + secondsValid,
    }),
  );
  const signature = createHmac('sha256', jwtSecret)
    .update(`${header}.${payload}`)
    .digest('base64url');
  return `${header}.${payload}.${signature}`;
}

// The official client; `token` may change later through `session.token`.
export function connect(url, token) {
  const session = { token };
  const client = createClient(url, publishableKey, {
    realtime: { transport: WebSocket, timeout: 5000 },
    accessToken: token === undefined ? undefined : async () => session.token,
  });
  return { client, session };
}

// Subscribes a channel with postgres_changes bindings and collects what
// arrives. Resolves once the server confirmed the join.
export function subscribe(client, name, bindings) {
  const received = [];
  const system = [];
  const statuses = [];
  let channel = client.channel(name);
  for (const binding of bindings) {
    channel = channel.on('postgres_changes', binding, (payload) => received.push(payload));
  }
  channel = channel.on('system', {}, (payload) => system.push(payload));
  // The app signs in before it subscribes, so the client holds its token when
  // it joins; resolve the token first the same way.
  const joined = client.realtime.setAuth().then(
    () =>
      new Promise((resolve, reject) => {
        channel.subscribe((status, error) => {
          statuses.push({ status, error: error?.message });
          if (status === 'SUBSCRIBED') resolve();
          if (status === 'CHANNEL_ERROR' || status === 'TIMED_OUT')
            reject(new Error(`${status}: ${error?.message}`));
        });
      }),
  );
  return { channel, received, system, statuses, joined };
}

export async function waitUntil(condition, what, timeoutMs = 10000) {
  const deadline = Date.now() + timeoutMs;
  while (!condition()) {
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

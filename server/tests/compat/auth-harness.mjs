// Shared by the auth test files: official clients against the suite's server
// (or a server of their own with other settings), and the codes the server
// mailed into its mail folder.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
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

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let counter = 0;
// A fresh address per test, so tests never see each other's accounts.
export function uniqueEmail(label) {
  counter += 1;
  return `${label}-${process.pid}-${Date.now()}-${counter}@example.com`;
}

// A client with its own in-memory storage, which tests may inspect, and the
// events it emitted.
export function authClient(url, options = {}) {
  const storage = new Map();
  const client = createClient(url, publishableKey, {
    auth: {
      storage: {
        getItem: (key) => storage.get(key) ?? null,
        setItem: (key, value) => storage.set(key, value),
        removeItem: (key) => storage.delete(key),
      },
      autoRefreshToken: false,
      detectSessionInUrl: false,
      ...options,
    },
    // Node 20 has no WebSocket of its own; the client wants one even unused.
    realtime: { transport: WebSocket },
  });
  const events = [];
  client.auth.onAuthStateChange((event) => events.push(event));
  return { client, storage, events };
}

// Signs up, confirms the mailed code and returns the signed-in client. Other
// client options than the password go to the client.
export async function activateAccount(url, mailDir, label, options = {}) {
  const { password = 'segredo-forte-1', ...clientOptions } = options;
  const email = uniqueEmail(label);
  const session = authClient(url, clientOptions);
  const { error } = await session.client.auth.signUp({
    email,
    password,
    options: { data: { first_name: 'Ana', last_name: 'Lima' } },
  });
  if (error) throw error;
  const token = await mailedCode(mailDir, email);
  const verified = await session.client.auth.verifyOtp({ email, token, type: 'email' });
  if (verified.error) throw verified.error;
  return { ...session, email };
}

export function tokenClaims(accessToken) {
  return JSON.parse(Buffer.from(accessToken.split('.')[1], 'base64url').toString('utf8'));
}

// The newest code mailed to the address (waits for the message to appear).
export async function mailedCode(mailDir, email, { after = 0, timeoutMs = 5000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const messages = mailsTo(mailDir, email).slice(after);
    if (messages.length > 0) {
      const code = /^ {4}(\d{6})\r?$/m.exec(messages[messages.length - 1]);
      if (code) return code[1];
    }
    await sleep(50);
  }
  throw new Error(`no code mailed to ${email} within ${timeoutMs} ms`);
}

// Every message to the address, oldest first.
export function mailsTo(mailDir, email) {
  let names = [];
  try {
    names = readdirSync(mailDir).filter((name) => name.endsWith('.eml'));
  } catch {
    return [];
  }
  return names
    .sort()
    .map((name) => readFileSync(path.join(mailDir, name), 'utf8'))
    .filter((text) => text.includes(`\r\nTo: ${email}\r\n`));
}

// A server of the test file's own, for settings the shared one lacks.
export class AuthServer {
  constructor(env) {
    this.folder = mkdtempSync(path.join(tmpdir(), 'gastrovia-auth-'));
    this.mailDir = path.join(this.folder, 'mail');
    this.env = env;
  }

  async start() {
    const binary = path.join(build, 'server/gastrovia-server');
    const args = ['--port', '0', '--data', path.join(this.folder, 'data')];
    args.push('--web', path.join(root, 'web/dist'), '--db', path.join(root, 'db'));
    this.process = spawn(binary, args, {
      env: { ...process.env, GASTROVIA_MAIL_DIR: this.mailDir, ...this.env },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.log = '';
    this.process.stderr.on('data', (chunk) => (this.log += chunk));
    this.url = await new Promise((resolve, reject) => {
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
    return this.url;
  }

  // SQL as the database owner, for moving the clock of stored rows.
  sql(text) {
    const conninfo = `host=${path.join(this.folder, 'data/pg')} port=5432 user=postgres dbname=postgres`;
    return execFileSync('psql', [conninfo, '-v', 'ON_ERROR_STOP=1', '-qAt', '-c', text], {
      encoding: 'utf8',
    }).trim();
  }

  async dispose() {
    if (this.process && this.process.exitCode === null) {
      const exited = new Promise((resolve) => this.process.once('exit', resolve));
      this.process.kill('SIGTERM');
      await exited;
    }
    rmSync(this.folder, { recursive: true, force: true });
  }
}

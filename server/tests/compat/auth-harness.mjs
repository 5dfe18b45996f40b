// Shared by the auth test files: official clients against the suite's server
// (or a server of their own with other settings), and the codes the server
// mailed into its mail folder.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { createClient } from '@supabase/supabase-js';
import WebSocket from 'ws';
import { publishableKey } from './keys.mjs';
import { OwnServer } from './own-server.mjs';

export { publishableKey } from './keys.mjs';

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
export class AuthServer extends OwnServer {
  constructor(env) {
    super('auth', env);
  }
}

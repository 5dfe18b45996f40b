// Shared by the suite's files: the server the run script started, clients of
// the official library, and tokens signed the way the auth service signs them.
import { createHmac, randomUUID } from 'node:crypto';
import { createClient } from '@supabase/supabase-js';
import WebSocket from 'ws';
import { jwtSecret, publishableKey, serviceKey } from './keys.mjs';

export { jwtSecret, publishableKey, serviceKey } from './keys.mjs';
export const url = process.env.GASTROVIA_TEST_URL;

if (!url) {
  throw new Error('GASTROVIA_TEST_URL is not set: run the suite through its run script');
}

const base64url = (value) => Buffer.from(value).toString('base64url');

export function signToken(claims, secret = jwtSecret, header = { alg: 'HS256', typ: 'JWT' }) {
  const head = `${base64url(JSON.stringify(header))}.${base64url(JSON.stringify(claims))}`;
  const signature = createHmac('sha256', secret).update(head).digest('base64url');
  return `${head}.${signature}`;
}

export function userClaims(overrides = {}) {
  const now = Math.floor(Date.now() / 1000);
  return {
    sub: randomUUID(),
    role: 'authenticated',
    aud: 'authenticated',
    iat: now,
    exp: now + 3600,
    ...overrides,
  };
}

// Node 20 has no WebSocket of its own; the client wants one even when a
// test never opens the change feed.
const clientOptions = {
  auth: { persistSession: false, autoRefreshToken: false },
  realtime: { transport: WebSocket },
};

export function anonClient() {
  return createClient(url, publishableKey, clientOptions);
}

export function serviceClient() {
  return createClient(url, serviceKey, clientOptions);
}

// A client acting with a given access token, as after a sign-in.
export function tokenClient(token, key = publishableKey) {
  return createClient(url, key, {
    ...clientOptions,
    global: { headers: { Authorization: `Bearer ${token}` } },
    accessToken: undefined,
  });
}

export function userClient(claims = userClaims()) {
  return { client: tokenClient(signToken(claims)), claims };
}

// A raw request, for what the client library never sends.
export function raw(path, { headers = {}, ...init } = {}) {
  return fetch(`${url}${path}`, {
    ...init,
    headers: { apikey: publishableKey, ...headers },
  });
}

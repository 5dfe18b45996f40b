// Shared by the realtime test files: a server of their own (they restart it),
// SQL straight into its private database, tokens minted with the development
// secret, and official clients that wait for change events.
import { createHmac, randomUUID } from 'node:crypto';
import { createClient } from '@supabase/supabase-js';
import WebSocket from 'ws';
import { jwtSecret, publishableKey } from './keys.mjs';
import { OwnServer } from './own-server.mjs';

export { publishableKey } from './keys.mjs';

export class RealtimeServer extends OwnServer {
  constructor() {
    super('realtime');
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

import { createClient, type SupabaseClient } from '@supabase/supabase-js';

// Canned HTTP answers behind the real backend client, for unit tests of the
// shell's load rules. End-to-end tests use the real server instead.

export type Route = (url: URL, init: RequestInit) => Response | Promise<Response>;

export const json = (body: unknown, status = 200) =>
  new Response(JSON.stringify(body), { status, headers: { 'content-type': 'application/json' } });

export interface FakeBackend {
  client: SupabaseClient;
  requests: string[];
}

let instance = 0;
const future = () => Math.floor(Date.now() / 1000) + 3600;

/** A client with a stored session whose every request goes to `routes` (by path prefix). */
export function fakeBackend(routes: Record<string, Route>): FakeBackend {
  const requests: string[] = [];
  const storageKey = `test.session.${++instance}`;
  const storage = new Map<string, string>();
  storage.set(
    storageKey,
    JSON.stringify({
      access_token: 'header.payload.signature',
      refresh_token: 'refresh',
      token_type: 'bearer',
      expires_in: 3600,
      expires_at: future(),
      user: { id: 'user-1', email: 'ana@loja.test', user_metadata: { first_name: 'Ana' } },
    }),
  );
  const fetch = async (input: RequestInfo | URL, init: RequestInit = {}) => {
    const url = new URL(input instanceof Request ? input.url : String(input));
    requests.push(url.pathname + url.search);
    const match = Object.keys(routes)
      .sort((a, b) => b.length - a.length)
      .find((prefix) => url.pathname.startsWith(prefix));
    const route = match === undefined ? undefined : routes[match];
    if (!route) return json([]);
    const answer = await route(url, init);
    const accept = new Headers(init.headers).get('accept') ?? '';
    if (accept.includes('vnd.pgrst.object') && answer.ok) {
      const rows = (await answer.json()) as unknown[];
      return Array.isArray(rows) && rows.length === 0
        ? json(
            { message: 'JSON object requested, multiple (or no) rows returned', code: 'PGRST116' },
            406,
          )
        : json(Array.isArray(rows) ? rows[0] : rows);
    }
    return answer;
  };
  const client = createClient('http://backend.test', 'sb_publishable_test', {
    auth: {
      storageKey,
      storage: {
        getItem: (key) => storage.get(key) ?? null,
        setItem: (key, value) => void storage.set(key, value),
        removeItem: (key) => void storage.delete(key),
      },
      autoRefreshToken: false,
      detectSessionInUrl: false,
    },
    global: { fetch },
  });
  return { client, requests };
}

export const user = { id: 'user-1', email: 'ana@loja.test', user_metadata: { first_name: 'Ana' } };

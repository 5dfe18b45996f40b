import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import WebSocket from 'ws';
import { readBuildSettings } from '../../build-config/settings';
import { waitForCode } from './mail';

const PUBLISHABLE_KEY = readBuildSettings(process.env).publishableKey;

let counter = 0;

/** A fresh address per test run, so tests sharing one server never collide. */
export function uniqueEmail(name: string): string {
  counter += 1;
  return `${name}.${Date.now().toString(36)}${counter}@loja.test`;
}

export const PASSWORD = 'senha-forte-123';

/** A Node client of the real server, with its own in-memory session. */
export function nodeClient(serverUrl: string): SupabaseClient {
  const memory = new Map<string, string>();
  return createClient(serverUrl, PUBLISHABLE_KEY, {
    auth: {
      storage: {
        getItem: (key) => memory.get(key) ?? null,
        setItem: (key, value) => void memory.set(key, value),
        removeItem: (key) => void memory.delete(key),
      },
      autoRefreshToken: false,
      detectSessionInUrl: false,
    },
    // Node 20 has no global WebSocket.
    realtime: { transport: WebSocket as unknown as typeof globalThis.WebSocket },
  });
}

/** Registers and activates an account through the real auth service and its e-mail code. */
export async function activatedAccount(
  serverUrl: string,
  mailDir: string,
  name: string,
): Promise<{ email: string; client: SupabaseClient; userId: string }> {
  const email = uniqueEmail(name);
  const client = nodeClient(serverUrl);
  const started = Date.now() - 1000;
  const signUp = await client.auth.signUp({
    email,
    password: PASSWORD,
    options: { data: { first_name: name, last_name: 'Teste' } },
  });
  if (signUp.error) throw signUp.error;
  if (!signUp.data.session) {
    const token = await waitForCode(mailDir, email, started);
    const verified = await client.auth.verifyOtp({ email, token, type: 'email' });
    if (verified.error) throw verified.error;
  }
  const { data } = await client.auth.getUser();
  if (!data.user) throw new Error(`account ${email} has no user after activation`);
  return { email, client, userId: data.user.id };
}

/** An activated owner with a new store. */
export async function ownerWithStore(serverUrl: string, mailDir: string, storeName: string) {
  const owner = await activatedAccount(serverUrl, mailDir, 'dono');
  const created = await owner.client.rpc('create_restaurant_team', { p_name: storeName });
  if (created.error) throw created.error;
  const member = await owner.client
    .from('team_members')
    .select('team_id')
    .eq('user_id', owner.userId)
    .single();
  if (member.error) throw member.error;
  const teamId = String(member.data.team_id);
  const team = await owner.client.from('teams').select('invite_code').eq('id', teamId).single();
  if (team.error) throw team.error;
  return { ...owner, teamId, inviteCode: String(team.data.invite_code) };
}

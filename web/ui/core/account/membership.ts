import { effect, signal } from '@preact/signals';
import type { User } from '@supabase/supabase-js';
import { backend } from '../backend/client';
import { subscribeTables } from '../backend/channels';
import { t } from '../i18n';
import { showToast } from './toasts';
import { currentUser } from './user-context';

/** Whether the user already belongs to a store (zero-or-one read; an error counts as none). */
export async function hasMembership(userId: string): Promise<boolean> {
  const { data, error } = await backend
    .from('team_members')
    .select('id')
    .eq('user_id', userId)
    .limit(1)
    .maybeSingle();
  return !error && data !== null;
}

/** The user's store id (exactly-one read); an absent row or a failure reads as null. */
export async function memberStoreId(userId: string): Promise<string | null> {
  const { data, error } = await backend
    .from('team_members')
    .select('team_id')
    .eq('user_id', userId)
    .single();
  return error || !data ? null : String((data as { team_id: unknown }).team_id);
}

export interface MemberStore {
  team: Record<string, unknown> & { id: string; owner_id?: string };
  members: Record<string, unknown>[];
  profiles: Record<string, unknown>[];
}

const CACHE_MS = 600_000;
const ATTEMPTS = 3;
const ATTEMPT_GAP_MS = 500;
const cache = new Map<string, { at: number; store: MemberStore }>();

const wait = (ms: number) => new Promise((done) => setTimeout(done, ms));

async function lookUpStore(user: User): Promise<MemberStore | null> {
  const cached = cache.get(user.id);
  if (cached && Date.now() - cached.at < CACHE_MS) return cached.store;
  let teamId: string | null = null;
  for (let attempt = 1; attempt <= ATTEMPTS && !teamId; attempt++) {
    teamId = await memberStoreId(user.id);
    if (!teamId && attempt < ATTEMPTS) await wait(ATTEMPT_GAP_MS);
  }
  if (!teamId) {
    console.info('Usuário não é membro de nenhuma equipe após 3 tentativas');
    return null;
  }
  const { data: team, error } = await backend
    .from('teams')
    .select('*, team_members(*)')
    .eq('id', teamId)
    .single();
  if (error || !team) return null;
  const members = (team.team_members ?? []) as Record<string, unknown>[];
  const ids = members.map((member) => String(member.user_id));
  const { data: profiles } = await backend
    .from('profiles')
    .select('id,first_name,last_name,email')
    .in('id', ids);
  const store = { team: team as MemberStore['team'], members, profiles: profiles ?? [] };
  cache.set(user.id, { at: Date.now(), store });
  return store;
}

export function isStoreManager(store: MemberStore, userId: string): boolean {
  return (
    store.team.owner_id === userId ||
    store.members.some((member) => member.user_id === userId && member.role === 'admin')
  );
}

/** The signed-in user's store on the onboarding pages, kept current from the change feed. */
export const memberStore = signal<MemberStore | null>(null);

/** Follows the current user: looks up their store and, for managers, announces join requests. */
export function startMembershipContext(): () => void {
  return effect(() => {
    const user = currentUser.value;
    memberStore.value = null;
    if (!user) return;
    let stopFeed: (() => void) | undefined;
    let cancelled = false;
    void lookUpStore(user).then((store) => {
      if (cancelled || !store) return;
      memberStore.value = store;
      const teamId = store.team.id;
      stopFeed = subscribeTables(backend, [
        ...(isStoreManager(store, user.id)
          ? [
              {
                table: 'team_join_requests',
                filter: `team_id=eq.${teamId}`,
                onInsert: (row: Record<string, unknown>) => {
                  if (row.status === 'pending') {
                    showToast('info', t('equipe.novaSolicitacao'), t('equipe.alguemSolicitou'));
                  }
                },
              },
            ]
          : []),
        {
          table: 'teams',
          filter: `id=eq.${teamId}`,
          onUpdate: (row) => {
            const held = memberStore.value;
            if (held) memberStore.value = { ...held, team: { ...held.team, ...row } };
          },
        },
      ]);
    });
    return () => {
      cancelled = true;
      stopFeed?.();
    };
  });
}

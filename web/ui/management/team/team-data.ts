import type { SupabaseClient } from '@supabase/supabase-js';
import { edgeFunctionFailure } from '../../core/backend/error-text';
import { TAB_KEYS, type TabKey } from '../../core/store/tabs';
import { defaultTabs, visibleTabs, type Role } from '../../core/store/roles';

export interface TeamMember {
  id: string;
  userId: string;
  role: string;
  nome: string;
  email: string;
  abas: TabKey[];
}

export interface PendingRequest {
  id: string;
  userId: string;
  nome: string;
  email: string;
  criadoEm: string | null;
}

export interface TeamView {
  code: string | null;
  members: TeamMember[];
  requests: PendingRequest[];
}

type Row = Record<string, unknown>;
const text = (value: unknown) => (typeof value === 'string' ? value : '');

export function memberFromRows(member: Row, profile: Row | undefined): TeamMember {
  const fullName = [text(profile?.first_name), text(profile?.last_name)]
    .map((part) => part.trim())
    .filter(Boolean)
    .join(' ');
  const email = text(profile?.email);
  const role = text(member.role);
  return {
    id: text(member.id),
    userId: text(member.user_id),
    role,
    nome: fullName || email || 'Usuário',
    email,
    abas: visibleTabs(role, member.permissions as { abas?: unknown } | null),
  };
}

export function requestFromRow(row: Row): PendingRequest {
  return {
    id: text(row.id),
    userId: text(row.user_id),
    nome: text(row.nome) || text(row.email) || 'Usuário',
    email: text(row.email),
    criadoEm: text(row.criado_em) || null,
  };
}

/** The tab list after pressing one toggle; null when it would leave the member without tabs. */
export function toggledTabs(abas: readonly TabKey[], tab: TabKey): TabKey[] | null {
  const next = abas.includes(tab) ? abas.filter((key) => key !== tab) : [...abas, tab];
  return next.length > 0 ? next : null;
}

/** The tabs a manager may grant one by one: every tab but the audit log. */
export const GRANTABLE_TABS: readonly TabKey[] = TAB_KEYS.filter((key) => key !== 'audit');

/** "dd/mm hh:mm" of a request's time, or null when it is unknown or unreadable. */
export function requestTime(iso: string | null): string | null {
  if (!iso) return null;
  const when = new Date(iso);
  if (Number.isNaN(when.getTime())) return null;
  const two = (value: number) => String(value).padStart(2, '0');
  return `${two(when.getDate())}/${two(when.getMonth() + 1)} ${two(when.getHours())}:${two(when.getMinutes())}`;
}

/** Loads code, members (with their profiles) and pending requests; a failed part stays empty. */
export async function loadTeam(client: SupabaseClient, teamId: string): Promise<TeamView> {
  const [team, members, requests] = await Promise.all([
    client.from('teams').select('invite_code').eq('id', teamId).maybeSingle(),
    client.from('team_members').select('id,user_id,role,permissions').eq('team_id', teamId),
    client.rpc('pending_join_requests', { p_team_id: teamId }),
  ]);
  const memberRows: Row[] = !members.error && Array.isArray(members.data) ? members.data : [];
  const profiles = new Map<string, Row>();
  const userIds = memberRows.map((row) => text(row.user_id)).filter(Boolean);
  if (userIds.length > 0) {
    const found = await client
      .from('profiles')
      .select('id,first_name,last_name,email')
      .in('id', userIds);
    if (!found.error && Array.isArray(found.data)) {
      for (const profile of found.data as Row[]) profiles.set(text(profile.id), profile);
    }
  }
  return {
    code: team.error ? null : text((team.data as Row | null)?.invite_code) || null,
    members: memberRows.map((row) => memberFromRows(row, profiles.get(text(row.user_id)))),
    requests:
      !requests.error && Array.isArray(requests.data)
        ? (requests.data as Row[]).map(requestFromRow)
        : [],
  };
}

async function unwrap(call: PromiseLike<{ error: unknown }>): Promise<void> {
  const { error } = await call;
  if (error) throw error;
}

/** The team card's writes; the backend's access rules decide which it accepts. */
export function teamWrites(client: SupabaseClient, teamId: string) {
  return {
    renewCode: (code: string) =>
      unwrap(client.from('teams').update({ invite_code: code }).eq('id', teamId)),
    changeRole: (memberId: string, role: Role) =>
      unwrap(
        client
          .from('team_members')
          .update({ role, permissions: { abas: [...defaultTabs(role)] } })
          .eq('id', memberId),
      ),
    changeTabs: (memberId: string, abas: TabKey[]) =>
      unwrap(client.from('team_members').update({ permissions: { abas } }).eq('id', memberId)),
    remove: (memberId: string) => unwrap(client.from('team_members').delete().eq('id', memberId)),
    approve: async (requestId: string) => {
      const { data, error } = await client.functions.invoke('approve-join-request', {
        body: { request_id: requestId },
      });
      const failure = await edgeFunctionFailure(
        error,
        data,
        'Não foi possível aprovar a solicitação.',
      );
      if (failure) throw new Error(failure);
    },
    refuse: (requestId: string) =>
      unwrap(client.from('team_join_requests').update({ status: 'rejected' }).eq('id', requestId)),
  };
}

export type TeamWrites = ReturnType<typeof teamWrites>;

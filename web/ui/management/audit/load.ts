import type { SupabaseClient } from '@supabase/supabase-js';
import { auditEntry, idsIn, type AuditEntry, type AuditRow, type Profile } from './entries';

export const AUDIT_ROWS_SHOWN = 200;

const unique = (ids: string[]) => [...new Set(ids.filter((id) => id !== ''))];

async function tableNumbers(client: SupabaseClient, ids: string[]): Promise<Map<string, number>> {
  if (ids.length === 0) return new Map();
  const { data, error } = await client
    .from('restaurant_tables')
    .select('id,table_number')
    .in('id', ids);
  // Without the tables the log still reads; only the "Mesa 04" aliases are missing.
  if (error || !data) return new Map();
  return new Map(data.map((row) => [String(row.id), Number(row.table_number)]));
}

/**
 * The people of member rows whose change did not carry `user_id` (a role
 * change records only the role): the log names who was affected all the same.
 */
async function membersPeople(
  client: SupabaseClient,
  rows: AuditRow[],
): Promise<Map<string, string>> {
  const ids = unique(
    rows
      .filter((row) => row.entity === 'team_members' && idsIn(row, 'user_id').length === 0)
      .map((row) => row.entity_id),
  );
  if (ids.length === 0) return new Map();
  const { data, error } = await client.from('team_members').select('id,user_id').in('id', ids);
  if (error || !data) return new Map();
  return new Map(data.map((row) => [String(row.id), String(row.user_id)]));
}

async function profiles(client: SupabaseClient, ids: string[]): Promise<Map<string, Profile>> {
  if (ids.length === 0) return new Map();
  const { data, error } = await client
    .from('profiles')
    .select('id,first_name,last_name,email')
    .in('id', ids);
  if (error || !data) return new Map();
  return new Map(data.map((row) => [String(row.id), row as Profile]));
}

/**
 * The store's latest audit rows with people's names and table numbers. A
 * failure of the log itself is thrown with the backend's message, which may
 * be empty: the screen then says it could not load the log.
 */
export async function loadAuditEntries(
  client: SupabaseClient,
  teamId: string,
): Promise<AuditEntry[]> {
  const { data, error } = await client
    .from('audit_log')
    .select('id,team_id,actor_id,action,entity,entity_id,label,changes,created_at')
    .eq('team_id', teamId)
    .order('created_at', { ascending: false })
    .limit(AUDIT_ROWS_SHOWN);
  if (error) throw new Error(error.message || '');
  const rows = (data ?? []) as AuditRow[];
  const tableIds = unique(rows.flatMap((row) => idsIn(row, 'table_id')));
  const [tables, members] = await Promise.all([
    tableNumbers(client, tableIds),
    membersPeople(client, rows),
  ]);
  const personIds = unique(
    rows.flatMap((row) => [
      ...(row.actor_id ? [row.actor_id] : []),
      ...idsIn(row, 'user_id'),
      ...idsIn(row, 'created_by'),
    ]),
  );
  const people = await profiles(client, unique([...personIds, ...members.values()]));
  return rows.map((row) => auditEntry(row, people, tables, members.get(row.entity_id)));
}

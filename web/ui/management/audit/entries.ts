import { fieldLabel, formatAuditValue, roleLabel, type Lookup, type ValueWriters } from './values';
import { ACTION_TONES, ENTITY_KEYS, HIDDEN_FIELDS, type Tone } from './vocabulary';

export interface AuditRow {
  id: string;
  actor_id: string | null;
  action: string;
  entity: string;
  entity_id: string;
  label: string | null;
  changes: Record<string, unknown> | null;
  created_at: string;
}

export interface AuditChange {
  field: string;
  from: unknown;
  to: unknown;
}

/** One row of the log as the screen shows it. */
export interface AuditEntry {
  id: string;
  action: string;
  entity: string;
  entityId: string;
  label: string;
  actorId: string | null;
  createdAt: string;
  /** null for a change the database made on its own (shown as "Sistema"). */
  actorName: string | null;
  changes: AuditChange[];
  nomeAfetado?: string;
  /** Friendly values for `table_id` ("Mesa 04") and `created_by` (a person's name). */
  apelidos: Record<string, string>;
}

export interface Profile {
  first_name?: string | null;
  last_name?: string | null;
  email?: string | null;
}

/** First and last name, else the e-mail; no name for an unknown profile. */
export function personName(profile: Profile | undefined): string | undefined {
  if (!profile) return undefined;
  const name = [profile.first_name, profile.last_name]
    .map((part) => (part ?? '').trim())
    .filter((part) => part !== '')
    .join(' ');
  return name || profile.email || undefined;
}

const isFromTo = (value: unknown): value is { de?: unknown; para?: unknown } =>
  typeof value === 'object' &&
  value !== null &&
  !Array.isArray(value) &&
  ('de' in value || 'para' in value);

function changesOf(row: AuditRow): AuditChange[] {
  return Object.entries(row.changes ?? {}).map(([field, value]) => {
    if (row.action === 'update' && isFromTo(value))
      return { field, from: value.de, to: value.para };
    return row.action === 'delete'
      ? { field, from: value, to: null }
      : { field, from: null, to: value };
  });
}

/** Every id a field holds: the value, or both sides of a change. */
export function idsIn(row: AuditRow, field: string): string[] {
  const value = row.changes?.[field];
  const sides = isFromTo(value) ? [value.de, value.para] : [value];
  return sides.filter((side): side is string => typeof side === 'string' && side !== '');
}

/** The last value a field holds: the new side of a change, or the value itself. */
function latest(row: AuditRow, field: string): unknown {
  const value = row.changes?.[field];
  return isFromTo(value) ? value.para : value;
}

export function auditEntry(
  row: AuditRow,
  people: ReadonlyMap<string, Profile>,
  tableNumbers: ReadonlyMap<string, number>,
  /** The member row's person, for a member change that did not record `user_id`. */
  memberPerson?: string,
): AuditEntry {
  const entry: AuditEntry = {
    id: row.id,
    action: row.action,
    entity: row.entity,
    entityId: row.entity_id,
    label: row.label ?? '',
    actorId: row.actor_id,
    createdAt: row.created_at,
    actorName: (row.actor_id && personName(people.get(row.actor_id))) || null,
    changes: changesOf(row),
    apelidos: {},
  };
  const affected = latest(row, 'user_id') ?? memberPerson;
  const affectedName = typeof affected === 'string' ? personName(people.get(affected)) : undefined;
  if (affectedName) entry.nomeAfetado = affectedName;
  const table = latest(row, 'table_id');
  const tableNumber = typeof table === 'string' ? tableNumbers.get(table) : undefined;
  if (tableNumber !== undefined) entry.apelidos.table_id = String(tableNumber).padStart(2, '0');
  const author = latest(row, 'created_by');
  const authorName = typeof author === 'string' ? personName(people.get(author)) : undefined;
  if (authorName) entry.apelidos.created_by = authorName;
  return entry;
}

export function shownChanges(entry: AuditEntry): AuditChange[] {
  return entry.changes.filter((change) => !HIDDEN_FIELDS.has(change.field));
}

/** An order update that set its status to "cancelled". */
export function isCancellation(entry: AuditEntry): boolean {
  return (
    entry.entity === 'restaurant_orders' &&
    entry.action === 'update' &&
    entry.changes.some((change) => change.field === 'status' && change.to === 'cancelled')
  );
}

export function entityLabel(entity: string, text: Lookup): string {
  const key = ENTITY_KEYS[entity];
  return key ? text(key) : entity;
}

export function actionTone(entry: AuditEntry): Tone {
  return isCancellation(entry) ? 'perigo' : (ACTION_TONES[entry.action] ?? 'aviso');
}

export function actionLabel(entry: AuditEntry, text: Lookup): string {
  const action = isCancellation(entry) ? 'cancel' : entry.action;
  return ['insert', 'update', 'delete', 'cancel'].includes(action)
    ? text(`auditoria.acao.${action}`)
    : action;
}

function subject(entry: AuditEntry, text: Lookup): string {
  if (entry.entity === 'team_members')
    return entry.nomeAfetado ?? (entry.label ? roleLabel(entry.label, text) : '');
  if (entry.entity === 'restaurant_orders' && entry.label) return `#${entry.label}`;
  return entry.label;
}

/** "Ana Souza · Alterou produto X-Burger", or "… · Cancelou pedido #12". */
export function entrySentence(entry: AuditEntry, text: Lookup): string {
  const actor = entry.actorName ?? text('auditoria.sistema');
  const about = subject(entry, text);
  if (isCancellation(entry)) return `${actor} · ${text('auditoria.cancelou', { assunto: about })}`;
  const what = `${actionLabel(entry, text)} ${entityLabel(entry.entity, text).toLocaleLowerCase()}`;
  return `${actor} · ${about ? `${what} ${about}` : what}`;
}

/** The detail lines of an opened entry: "situação: Pronto → Cancelado". */
export function detailLines(entry: AuditEntry, writers: ValueWriters): string[] {
  const { text } = writers;
  return shownChanges(entry).map((change) => {
    const label = fieldLabel(change.field, text);
    if (change.field === 'user_id' && entry.nomeAfetado) return `${label}: ${entry.nomeAfetado}`;
    const alias = entry.apelidos[change.field];
    if (alias !== undefined)
      return `${label}: ${change.field === 'table_id' ? text('auditoria.mesa', { n: alias }) : alias}`;
    if (entry.action === 'update')
      return `${label}: ${formatAuditValue(change.field, change.from, writers)} → ${formatAuditValue(change.field, change.to, writers)}`;
    const value = entry.action === 'delete' ? change.from : change.to;
    return `${label}: ${formatAuditValue(change.field, value, writers)}`;
  });
}

/** The search and the entity filter of the screen. */
export function matchesAuditFilter(
  entry: AuditEntry,
  entity: string,
  search: string,
  text: Lookup,
): boolean {
  if (entity !== 'Todas' && entry.entity !== entity) return false;
  const wanted = search.trim().toLocaleLowerCase('pt-BR');
  if (wanted === '') return true;
  return [
    entry.actorName ?? text('auditoria.sistema'),
    entry.label,
    entityLabel(entry.entity, text),
  ].some((field) => field.toLocaleLowerCase('pt-BR').includes(wanted));
}

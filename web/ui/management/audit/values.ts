import { isTabKey } from '../../core/store/tabs';
import { FIELDS_WITH_LABELS, MONEY_FIELDS, VALUES_WITH_LABELS } from './vocabulary';

/** Looks a text up by key, with values; an unknown key reads as itself. */
export type Lookup = (key: string, values?: Record<string, string | number>) => string;

export interface ValueWriters {
  text: Lookup;
  money: (amount: number) => string;
  /** A moment as day/month/year and hours:minutes. */
  dateTime: (moment: Date) => string;
}

const fieldsWithLabels: ReadonlySet<string> = new Set(FIELDS_WITH_LABELS);
const valuesWithLabels: ReadonlySet<string> = new Set(VALUES_WITH_LABELS);
const ROLES: ReadonlySet<string> = new Set([
  'owner',
  'admin',
  'cashier',
  'kitchen',
  'waiter',
  'member',
]);
const DATE_AND_TIME = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}/;

export function fieldLabel(field: string, text: Lookup): string {
  return fieldsWithLabels.has(field) ? text(`auditoria.campo.${field}`) : field;
}

/** A role's name ("Gerente"); an unknown role shows as stored. */
export function roleLabel(role: string, text: Lookup): string {
  return ROLES.has(role) ? text(`papel.${role}`) : role;
}

/**
 * A stored value as a reader understands it. The first rule that applies
 * wins: empty, yes/no, role, granted tabs, date and time, money, a known
 * status or channel, then the value's own text.
 */
export function formatAuditValue(field: string, value: unknown, writers: ValueWriters): string {
  const { text } = writers;
  if (value === null || value === undefined || value === '') return text('auditoria.valor.vazio');
  if (typeof value === 'boolean')
    return text(value ? 'auditoria.valor.sim' : 'auditoria.valor.nao');
  if (field === 'role' && typeof value === 'string') return roleLabel(value, text);
  if (
    field === 'permissions' &&
    typeof value === 'object' &&
    Array.isArray((value as { abas?: unknown }).abas)
  ) {
    const tabs = (value as { abas: unknown[] }).abas;
    if (tabs.length === 0) return text('auditoria.valor.nenhumaAba');
    return tabs.map((tab) => (isTabKey(tab) ? text(`menu.${tab}`) : String(tab))).join(', ');
  }
  if (typeof value === 'string' && DATE_AND_TIME.test(value)) {
    const moment = new Date(value);
    if (!Number.isNaN(moment.getTime())) return writers.dateTime(moment);
  }
  if (MONEY_FIELDS.has(field) && (typeof value === 'number' || typeof value === 'string')) {
    const amount = Number(value);
    if (value !== '' && Number.isFinite(amount)) return writers.money(amount);
  }
  if (typeof value === 'string' && valuesWithLabels.has(value))
    return text(`auditoria.valor.${value}`);
  if (typeof value === 'object') return JSON.stringify(value);
  return String(value);
}

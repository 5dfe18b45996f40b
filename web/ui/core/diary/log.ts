import { readJson, writeJson } from '../storage';
import { scrub } from './scrub';

export const DIARY_KEY = 'gastrovia-diario';
export const DIARY_LIMIT = 400;

export interface DiaryEntry {
  em: string;
  sessao: string;
  nome: string;
  dados?: Record<string, unknown>;
}

/** Six base-36 characters drawn once per page load, telling page loads apart. */
export function newSessionMark(random: () => number = Math.random): string {
  let mark = '';
  while (mark.length < 6) mark += Math.floor(random() * 36).toString(36);
  return mark;
}

const pageSession = newSessionMark();
let started = false;

export function readDiary(): DiaryEntry[] {
  const stored = readJson(DIARY_KEY);
  return Array.isArray(stored) ? (stored as DiaryEntry[]) : [];
}

/** Appends one event; logging never fails its caller. */
export function logEvent(
  nome: string,
  dados?: Record<string, unknown>,
  now: Date = new Date(),
): void {
  try {
    const entry: DiaryEntry = { em: now.toISOString(), sessao: pageSession, nome };
    if (dados !== undefined) entry.dados = scrub(dados) as Record<string, unknown>;
    const entries = [...readDiary(), entry];
    writeJson(DIARY_KEY, entries.slice(-DIARY_LIMIT));
  } catch {
    // A log that cannot be written must not break the operation being logged.
  }
}

/** Logs "APP_STARTED" the first time it is called in this page load. */
export function logStart(dados: Record<string, unknown>): void {
  if (started) return;
  started = true;
  logEvent('APP_STARTED', dados);
}

import { t } from '../i18n';

// Which backend failures are worth sending again: a rejection refuses the
// content itself, an integrity error breaks a database rule; anything else
// (network, timeouts, server down) is retried later.

const REJECTION_MARKS = [
  'não pertence a esta loja',
  'indisponível',
  'não existe nesta loja',
  'Acesso negado',
  'Canal inválido',
  'Quantidade inválida',
  'pelo menos um item',
  'Estoque insuficiente',
];

const INTEGRITY_MARKS = [
  'duplicate key',
  'violates unique constraint',
  'violates check constraint',
  'violates foreign key',
  'invalid input syntax',
  'permission denied',
  'row-level security',
];

// Backends differ in capitalisation ("Acesso negado", "ACESSO NEGADO"), so the
// marks are matched without regard to case.
function containsAnyMark(text: string | undefined, marks: readonly string[]): boolean {
  if (text === undefined) return false;
  const lower = text.toLowerCase();
  return marks.some((mark) => lower.includes(mark.toLowerCase()));
}

export function isRejection(text: string | undefined): boolean {
  return containsAnyMark(text, REJECTION_MARKS);
}

export function isIntegrityError(text: string | undefined): boolean {
  return containsAnyMark(text, INTEGRITY_MARKS);
}

const SHOWN_LIMIT = 120;

/** How a queued order's last error reads in the queue banner. */
export function queuedErrorShown(text: string): string {
  if (!isRejection(text)) return t('fila.semConexao');
  let shown = text.split('\n')[0] ?? '';
  const address = shown.search(/ at (?:\S+:\/\/|\/|\w+\.\w+)/);
  if (address >= 0) shown = shown.slice(0, address);
  shown = shown.replace(/^(?:TypeError|Error):\s*/, '').trim();
  return shown.length > SHOWN_LIMIT ? `${shown.slice(0, 117)}...` : shown;
}

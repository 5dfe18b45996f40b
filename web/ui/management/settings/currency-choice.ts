import { idioma } from '../../core/i18n';
import { storeCurrency } from '../../core/format';

// The currencies of the countries the program speaks to (Brazil, the Spanish-
// speaking Americas and Spain) and the ones tourists pay in; a store stored
// with another valid code keeps it as the first choice.
const OFFERED = [
  'BRL',
  'ARS',
  'BOB',
  'CLP',
  'COP',
  'CRC',
  'DOP',
  'EUR',
  'GBP',
  'GTQ',
  'MXN',
  'PEN',
  'PYG',
  'USD',
  'UYU',
] as const;

/** "BRL · Real brasileiro", named in the reader's language. */
function currencyLabel(code: string): string {
  try {
    const names = new Intl.DisplayNames([idioma.value], { type: 'currency' });
    const name = names.of(code);
    return name && name !== code ? `${code} · ${name}` : code;
  } catch {
    return code;
  }
}

/** The currency select's options, the store's current one included. */
export function currencyOptions(current: string | undefined): { value: string; label: string }[] {
  const stored = storeCurrency(current);
  const codes = (OFFERED as readonly string[]).includes(stored) ? OFFERED : [stored, ...OFFERED];
  return codes.map((code) => ({ value: code, label: currencyLabel(code) }));
}

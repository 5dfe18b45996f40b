import type { LanguageCode } from '../i18n/languages';
import { DEFAULT_CURRENCY } from './store-currency';

/** A moment as the backend sends it (ISO 8601 text), as a Date, or as epoch milliseconds. */
export type Moment = Date | string | number;

/** Shown instead of a number or date that cannot be read. */
export const SEM_VALOR = '—';

export interface Formatters {
  /** Amount in the store's currency, written the language's way (symbol place, separators). */
  moeda(amount: number): string;
  /** The store's currency symbol alone, as `moeda` writes it: for labels such as "Preço (R$)". */
  simboloMoeda: string;
  /** Grouped number, with at most `maxFractionDigits` decimals when given. */
  numero(value: number, maxFractionDigits?: number): string;
  /**
   * A number as a person would type it in a field: exactly `fractionDigits`
   * decimals when given (money), else at most three, and no thousands
   * grouping, which the typed-number reader refuses. Used for examples,
   * suggested values and the values a form opens with.
   */
  paraDigitar(value: number, fractionDigits?: number): string;
  /** A value already in percent (12.5 means 12.5 %), with at most `fractionDigits` decimals. */
  percentual(percent: number, fractionDigits?: number): string;
  /** Two-digit hours and minutes, 24-hour clock. */
  hora(moment: Moment): string;
  /** Two-digit day and month. */
  dataCurta(moment: Moment): string;
  /** Day, month name and year. */
  dataLonga(moment: Moment): string;
  /** Two-digit day and month with the time. */
  dataHora(moment: Moment): string;
}

function toDate(moment: Moment): Date | null {
  const date = moment instanceof Date ? moment : new Date(moment);
  return Number.isNaN(date.getTime()) ? null : date;
}

function dateWriter(format: Intl.DateTimeFormat) {
  return (moment: Moment) => {
    const date = toDate(moment);
    return date ? format.format(date) : SEM_VALOR;
  };
}

const TIME: Intl.DateTimeFormatOptions = { hour: '2-digit', minute: '2-digit', hourCycle: 'h23' };
const DAY_MONTH: Intl.DateTimeFormatOptions = { day: '2-digit', month: '2-digit' };
const LONG_DATE: Intl.DateTimeFormatOptions = { day: 'numeric', month: 'long', year: 'numeric' };

function buildFormatters(language: LanguageCode, currency: string): Formatters {
  // Number formats differ only by their options; build each one once.
  const numberFormats = new Map<string, Intl.NumberFormat>();
  const writeNumber = (value: number, options: Intl.NumberFormatOptions) => {
    if (!Number.isFinite(value)) return SEM_VALOR;
    const cacheKey = JSON.stringify(options);
    let format = numberFormats.get(cacheKey);
    if (!format) {
      format = new Intl.NumberFormat(language, options);
      numberFormats.set(cacheKey, format);
    }
    return format.format(value);
  };

  // The narrow symbol keeps "R$" in every language (Spanish would write "BRL").
  const money: Intl.NumberFormatOptions = {
    style: 'currency',
    currency,
    currencyDisplay: 'narrowSymbol',
  };
  const symbol = new Intl.NumberFormat(language, money)
    .formatToParts(0)
    .find((part) => part.type === 'currency')?.value;

  return {
    moeda: (amount) => writeNumber(amount, money),
    simboloMoeda: symbol ?? currency,
    numero: (value, maxFractionDigits) =>
      writeNumber(value, { maximumFractionDigits: maxFractionDigits }),
    paraDigitar: (value, fractionDigits) =>
      writeNumber(value, {
        minimumFractionDigits: fractionDigits ?? 0,
        maximumFractionDigits: fractionDigits ?? 3,
        useGrouping: false,
      }),
    percentual: (percent, fractionDigits = 0) =>
      writeNumber(percent / 100, { style: 'percent', maximumFractionDigits: fractionDigits }),
    hora: dateWriter(new Intl.DateTimeFormat(language, TIME)),
    dataCurta: dateWriter(new Intl.DateTimeFormat(language, DAY_MONTH)),
    dataLonga: dateWriter(new Intl.DateTimeFormat(language, LONG_DATE)),
    dataHora: dateWriter(new Intl.DateTimeFormat(language, { ...DAY_MONTH, ...TIME })),
  };
}

const built = new Map<string, Formatters>();

/** The formatters of one language and currency, built once and reused. */
export function formatadoresDe(
  language: LanguageCode,
  currency: string = DEFAULT_CURRENCY,
): Formatters {
  const cacheKey = `${language} ${currency}`;
  let formatters = built.get(cacheKey);
  if (!formatters) {
    formatters = buildFormatters(language, currency);
    built.set(cacheKey, formatters);
  }
  return formatters;
}

import {
  addDays,
  calendarDayOf,
  dayNumber,
  endOfDay,
  startOfDay,
  writtenDate,
  type CalendarDay,
} from '../../core/time/zoned';

export const PERIOD_KINDS = ['hoje', '7dias', '30dias', 'mes', 'tudo', 'custom'] as const;
export type PeriodKind = (typeof PERIOD_KINDS)[number];

/** Bounds of a period; `null` leaves that side open. */
export interface Period {
  inicio: Date | null;
  fim: Date | null;
}

/** The dates typed for "custom", as the date inputs give them (year-month-day). */
export interface TypedDates {
  start: string;
  end: string;
}

/** Reads "2026-12-14"; any other text, or a day that does not exist, is no date. */
export function typedDay(text: string): CalendarDay | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!match) return null;
  const day = { year: Number(match[1]), month: Number(match[2]), day: Number(match[3]) };
  const check = new Date(Date.UTC(day.year, day.month - 1, day.day));
  const real =
    check.getUTCFullYear() === day.year &&
    check.getUTCMonth() + 1 === day.month &&
    check.getUTCDate() === day.day;
  return real ? day : null;
}

/** The bounds of a period kind, seen from `now` in the store's zone. */
export function periodBounds(
  kind: PeriodKind,
  now: Date,
  zone: string,
  typed: TypedDates = { start: '', end: '' },
): Period {
  const today = calendarDayOf(now, zone);
  const endOfToday = endOfDay(today, zone);
  switch (kind) {
    case 'hoje':
      return { inicio: startOfDay(today, zone), fim: endOfToday };
    case '7dias':
      return { inicio: startOfDay(addDays(today, -6), zone), fim: endOfToday };
    case '30dias':
      return { inicio: startOfDay(addDays(today, -29), zone), fim: endOfToday };
    case 'mes':
      return { inicio: startOfDay({ ...today, day: 1 }, zone), fim: endOfToday };
    case 'tudo':
      return { inicio: null, fim: null };
    case 'custom': {
      const start = typedDay(typed.start);
      const end = typedDay(typed.end);
      return {
        inicio: start ? startOfDay(start, zone) : null,
        fim: end ? endOfDay(end, zone) : null,
      };
    }
  }
}

/**
 * Whether an order falls in a period. An order without a creation instant was
 * just made here (it counts as now); one whose instant cannot be read is kept,
 * since dropping it would hide a sale.
 */
export function isInPeriod(createdAtISO: string, period: Period, now: Date): boolean {
  if (!period.inicio && !period.fim) return true;
  const instant = createdAtISO === '' ? now.getTime() : new Date(createdAtISO).getTime();
  if (Number.isNaN(instant)) return true;
  if (period.inicio && instant < period.inicio.getTime()) return false;
  if (period.fim && instant > period.fim.getTime()) return false;
  return true;
}

/** The texts a period label is made of, in the current language. */
export interface PeriodWords {
  whole: string;
  from: (date: string) => string;
  until: (date: string) => string;
  between: (start: string, end: string) => string;
}

/** "todo o período carregado", "a partir de 01/12/2026", "até …", "01/12/2026 a 07/12/2026". */
export function periodLabel(period: Period, zone: string, words: PeriodWords): string {
  const start = period.inicio ? calendarDayOf(period.inicio, zone) : null;
  const end = period.fim ? calendarDayOf(period.fim, zone) : null;
  if (start && end) {
    return dayNumber(start) === dayNumber(end)
      ? writtenDate(start)
      : words.between(writtenDate(start), writtenDate(end));
  }
  if (start) return words.from(writtenDate(start));
  if (end) return words.until(writtenDate(end));
  return words.whole;
}

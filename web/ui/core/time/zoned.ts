// Calendar days and clock hours in a named time zone. The reports count days
// the way the store lives them, and the backend is asked with the same zone
// name, so a day means the same on the screen and in the database, across a
// change to or from daylight-saving time.

const DAY_MS = 86_400_000;

export interface CalendarDay {
  year: number;
  /** 1 to 12. */
  month: number;
  day: number;
}

export interface ZonedParts extends CalendarDay {
  hour: number;
  minute: number;
}

/** The device's IANA zone name ("America/Sao_Paulo"). */
export function deviceTimeZone(): string {
  return Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC';
}

const partsFormats = new Map<string, Intl.DateTimeFormat>();

function partsFormat(zone: string): Intl.DateTimeFormat {
  let format = partsFormats.get(zone);
  if (!format) {
    format = new Intl.DateTimeFormat('en-US', {
      timeZone: zone,
      hourCycle: 'h23',
      year: 'numeric',
      month: 'numeric',
      day: 'numeric',
      hour: 'numeric',
      minute: 'numeric',
      second: 'numeric',
    });
    partsFormats.set(zone, format);
  }
  return format;
}

/** The wall-clock reading of an instant in a zone. */
export function zonedParts(instant: Date, zone: string): ZonedParts & { second: number } {
  const parts: Record<string, number> = {};
  for (const part of partsFormat(zone).formatToParts(instant)) {
    if (part.type !== 'literal') parts[part.type] = Number(part.value);
  }
  return {
    year: parts.year ?? 0,
    month: parts.month ?? 1,
    day: parts.day ?? 1,
    hour: parts.hour ?? 0,
    minute: parts.minute ?? 0,
    second: parts.second ?? 0,
  };
}

/** How far the zone's wall clock is ahead of UTC at an instant, in milliseconds. */
function offsetAt(instant: number, zone: string): number {
  const wall = zonedParts(new Date(instant), zone);
  const asUtc = Date.UTC(wall.year, wall.month - 1, wall.day, wall.hour, wall.minute, wall.second);
  return asUtc - Math.floor(instant / 1000) * 1000;
}

/**
 * The first instant of a calendar day in a zone. Where midnight does not
 * exist (a clock that jumps from 23:59 to 01:00) the day starts at the jump.
 */
export function startOfDay(day: CalendarDay, zone: string): Date {
  const wallMidnight = Date.UTC(day.year, day.month - 1, day.day);
  // The zone's offset a day before and a day after: one of them holds at the
  // day's first instant, and the earlier reading that falls on the day wins.
  const candidates = [-DAY_MS, DAY_MS]
    .map((side) => wallMidnight - offsetAt(wallMidnight + side, zone))
    .filter((instant) => dayNumber(calendarDayOf(new Date(instant), zone)) === dayNumber(day))
    .sort((a, b) => a - b);
  return new Date(candidates[0] ?? wallMidnight - offsetAt(wallMidnight, zone));
}

/** The last millisecond of a calendar day in a zone. */
export function endOfDay(day: CalendarDay, zone: string): Date {
  return new Date(startOfDay(addDays(day, 1), zone).getTime() - 1);
}

/** The calendar day `count` days after (or before, when negative) another. */
export function addDays(day: CalendarDay, count: number): CalendarDay {
  const moved = new Date(Date.UTC(day.year, day.month - 1, day.day + count));
  return { year: moved.getUTCFullYear(), month: moved.getUTCMonth() + 1, day: moved.getUTCDate() };
}

export function calendarDayOf(instant: Date, zone: string): CalendarDay {
  const { year, month, day } = zonedParts(instant, zone);
  return { year, month, day };
}

/** A number that sorts calendar days: 20261214. */
export function dayNumber(day: CalendarDay): number {
  return day.year * 10_000 + day.month * 100 + day.day;
}

const two = (value: number) => String(value).padStart(2, '0');

/** "14/12/2026". */
export function writtenDate(day: CalendarDay): string {
  return `${two(day.day)}/${two(day.month)}/${day.year}`;
}

/** "14/12". */
export function dayAndMonth(day: CalendarDay): string {
  return `${two(day.day)}/${two(day.month)}`;
}

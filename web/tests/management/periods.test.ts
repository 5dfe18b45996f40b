import { describe, expect, it } from 'vitest';
import {
  isInPeriod,
  periodBounds,
  periodLabel,
  typedDay,
  type PeriodKind,
} from '../../ui/management/metrics/periods';
import { startOfDay } from '../../ui/core/time/zoned';

const SAO_PAULO = 'America/Sao_Paulo';
const BERLIN = 'Europe/Berlin';
const words = {
  whole: 'todo o período carregado',
  from: (date: string) => `a partir de ${date}`,
  until: (date: string) => `até ${date}`,
  between: (start: string, end: string) => `${start} a ${end}`,
};
const iso = (date: Date | null) => date?.toISOString() ?? null;

describe('period bounds in the store time zone', () => {
  // Wednesday 16 December 2026, 10:00 in São Paulo (UTC−3, no daylight saving).
  const wednesday = new Date('2026-12-16T13:00:00Z');

  it.each<[PeriodKind, string | null, string | null]>([
    ['hoje', '2026-12-16T03:00:00.000Z', '2026-12-17T02:59:59.999Z'],
    // Six days before a Wednesday is the Thursday of the week before.
    ['7dias', '2026-12-10T03:00:00.000Z', '2026-12-17T02:59:59.999Z'],
    ['30dias', '2026-11-17T03:00:00.000Z', '2026-12-17T02:59:59.999Z'],
    ['mes', '2026-12-01T03:00:00.000Z', '2026-12-17T02:59:59.999Z'],
    ['tudo', null, null],
  ])('%s', (kind, start, end) => {
    const period = periodBounds(kind, wednesday, SAO_PAULO);
    expect([iso(period.inicio), iso(period.fim)]).toEqual([start, end]);
  });

  it('"7dias" on the first of a month reaches into the month before', () => {
    const period = periodBounds('7dias', new Date('2027-03-01T15:00:00Z'), SAO_PAULO);
    expect(iso(period.inicio)).toBe('2027-02-23T03:00:00.000Z');
  });

  it('"mes" in Berlin starts at the local midnight of the first, before the spring change', () => {
    // 29 March 2026: clocks go from 02:00 CET to 03:00 CEST.
    const period = periodBounds('mes', new Date('2026-03-30T10:00:00Z'), BERLIN);
    expect(iso(period.inicio)).toBe('2026-02-28T23:00:00.000Z');
    expect(iso(period.fim)).toBe('2026-03-30T21:59:59.999Z');
  });

  it.each([
    // The day of the spring change still begins at midnight (UTC+1).
    [BERLIN, { year: 2026, month: 3, day: 29 }, '2026-03-28T23:00:00.000Z'],
    // The day after begins at midnight summer time (UTC+2).
    [BERLIN, { year: 2026, month: 3, day: 30 }, '2026-03-29T22:00:00.000Z'],
    // São Paulo in 2018 jumped from 23:59:59 to 01:00 on 4 November: that day begins at 01:00.
    [SAO_PAULO, { year: 2018, month: 11, day: 4 }, '2018-11-04T03:00:00.000Z'],
    // And fell back from 00:00 to 23:00 on 17 February 2019: the day begins at the second midnight.
    [SAO_PAULO, { year: 2019, month: 2, day: 17 }, '2019-02-17T03:00:00.000Z'],
  ])('in %s the day %o starts at %s', (zone, day, expected) => {
    expect(startOfDay(day, zone).toISOString()).toBe(expected);
  });

  it('a "hoje" across the autumn change in Berlin lasts 25 hours', () => {
    const period = periodBounds('hoje', new Date('2026-10-25T12:00:00Z'), BERLIN);
    const hours = ((period.fim?.getTime() ?? 0) + 1 - (period.inicio?.getTime() ?? 0)) / 3_600_000;
    expect(hours).toBe(25);
  });
});

describe('custom periods', () => {
  const now = new Date('2026-12-16T13:00:00Z');

  it.each([
    ['2026-12-01', { year: 2026, month: 12, day: 1 }],
    ['2026-02-30', null],
    ['01/12/2026', null],
    ['2026-1-5', null],
    ['', null],
  ])('the typed date %j reads as %o', (text, expected) => {
    expect(typedDay(text)).toEqual(expected);
  });

  it.each([
    [{ start: '2026-12-01', end: '2026-12-07' }, '01/12/2026 a 07/12/2026'],
    [{ start: '', end: '2026-12-07' }, 'até 07/12/2026'],
    [{ start: '2026-12-01', end: 'ontem' }, 'a partir de 01/12/2026'],
    [{ start: '2026-12-05', end: '2026-12-05' }, '05/12/2026'],
    [{ start: '', end: '' }, 'todo o período carregado'],
  ])('%o is labelled "%s"', (typed, label) => {
    const period = periodBounds('custom', now, SAO_PAULO, typed);
    expect(periodLabel(period, SAO_PAULO, words)).toBe(label);
  });

  it('with the start after the end no order is in it', () => {
    const period = periodBounds('custom', now, SAO_PAULO, {
      start: '2026-12-10',
      end: '2026-12-01',
    });
    for (const day of ['2026-11-30', '2026-12-01', '2026-12-05', '2026-12-10', '2026-12-11'])
      expect(isInPeriod(`${day}T15:00:00.000Z`, period, now)).toBe(false);
  });
});

describe('orders in a period', () => {
  const now = new Date('2026-12-16T13:00:00Z');
  const today = periodBounds('hoje', now, SAO_PAULO);

  it.each([
    ['at local midnight', '2026-12-16T03:00:00.000Z', true],
    ['a millisecond before it', '2026-12-16T02:59:59.999Z', false],
    ['at 23:59:59.999 local', '2026-12-17T02:59:59.999Z', true],
    ['without an instant (made now)', '', true],
    ['with an unreadable instant', 'ontem à noite', true],
  ])('an order %s', (_case, createdAtISO, inside) => {
    expect(isInPeriod(createdAtISO, today, now)).toBe(inside);
  });

  it('an order without an instant is outside a period that ended before now', () => {
    const past = periodBounds('custom', now, SAO_PAULO, { start: '2026-12-01', end: '2026-12-02' });
    expect(isInPeriod('', past, now)).toBe(false);
  });
});

import { useMemo, useState } from 'preact/hooks';
import { deviceTimeZone } from '../../core/time/zoned';
import { periodBounds, type Period, type PeriodKind, type TypedDates } from '../metrics/periods';

export interface PeriodChoice {
  kind: PeriodKind;
  typed: TypedDates;
  period: Period;
  zone: string;
  choose: (kind: PeriodKind) => void;
  type: (typed: TypedDates) => void;
}

/**
 * The period a screen shows. Bounds are fixed when the kind or a typed date
 * changes, so "Hoje" keeps the day it was chosen on while the screen is open.
 */
export function usePeriod(initial: PeriodKind): PeriodChoice {
  const [kind, choose] = useState<PeriodKind>(initial);
  const [typed, type] = useState<TypedDates>({ start: '', end: '' });
  const zone = useMemo(deviceTimeZone, []);
  const period = useMemo(
    () => periodBounds(kind, new Date(), zone, typed),
    [kind, typed.start, typed.end, zone],
  );
  return { kind, typed, period, zone, choose, type };
}

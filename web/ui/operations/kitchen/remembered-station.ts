import { readText, removeKey, writeText } from '../../core/storage';

// One choice per device, shared by every store used on it.
export const STATION_KEY = 'gastrovia-setor';

export function readRememberedStation(): string | null {
  const stored = readText(STATION_KEY);
  return stored === null || stored === '' ? null : stored;
}

/** Remembers the station; null ("Todos os setores") forgets it. */
export function rememberStation(station: string | null): void {
  if (station === null) removeKey(STATION_KEY);
  else writeText(STATION_KEY, station);
}

import { useState } from 'preact/hooks';
import { t } from '../../core/i18n';
import type { Product } from '../../core/shell/records';
import { NO_STATION, stationList } from './panel-rows';
import { readRememberedStation, rememberStation } from './remembered-station';

// Read once when the main screen opens, as the device's choice; the panel and
// the kitchen wall share it.
let rememberedStation: string | null | undefined;

export interface StationChoice {
  stations: string[];
  /** The chosen station, or null for every station. */
  station: string | null;
  /** The station that filters: none while the menu has no stations at all. */
  active: string | null;
  /** The active station as the screen names it. */
  activeName: string;
  choose: (value: string) => void;
}

/** The device's preparation station, among the stations of the menu. */
export function useStationChoice(products: readonly Product[]): StationChoice {
  const stations = stationList(products);
  if (rememberedStation === undefined) rememberedStation = readRememberedStation();
  const [station, setStation] = useState<string | null>(rememberedStation);
  const active = stations.length > 0 ? station : null;
  return {
    stations,
    station,
    active,
    activeName: active === NO_STATION ? t('kds.semSetor') : (active ?? ''),
    choose: (value) => {
      const chosen = value === '' ? null : value;
      rememberStation(chosen);
      rememberedStation = chosen;
      setStation(chosen);
    },
  };
}

/** "Setor": every station, each one, or the lines without one; shown only when the menu has stations. */
export function StationSelect({ choice }: { choice: StationChoice }) {
  if (choice.stations.length === 0) return null;
  return (
    <label class="station-select">
      {t('kds.setor')}
      <select
        class="campo"
        aria-label={t('kds.setor')}
        value={choice.station ?? ''}
        onChange={(event) => choice.choose(event.currentTarget.value)}
      >
        <option value="">{t('kds.todos')}</option>
        {choice.stations.map((name) => (
          <option key={name} value={name}>
            {name}
          </option>
        ))}
        <option value={NO_STATION}>{t('kds.semSetor')}</option>
      </select>
    </label>
  );
}

import { readText, writeText } from '../../core/storage';
import {
  DEFAULT_OPERATION_SWITCHES,
  type OperationSwitches,
  type UnitSettings,
} from '../../core/shell/records';

/** Sound belongs to the device: a kitchen may want it while the counter next to it does not. */
export const SOUND_STORAGE_KEY = 'gastrovia-som';

export function soundOn(): boolean {
  return readText(SOUND_STORAGE_KEY) !== 'desligado';
}

export function setSound(on: boolean): void {
  writeText(SOUND_STORAGE_KEY, on ? 'ligado' : 'desligado');
}

export function switchesOf(settings: UnitSettings): OperationSwitches {
  return settings.operacao ?? DEFAULT_OPERATION_SWITCHES;
}

/** The store data with one switch changed; everything else stays as held. */
export function withSwitch(
  settings: UnitSettings,
  key: keyof OperationSwitches,
  on: boolean,
): UnitSettings {
  return { ...settings, operacao: { ...switchesOf(settings), [key]: on } };
}

import { readText, removeKey, writeText } from './storage';

// Demo mode lets a visitor explore the program on local sample data without an account.
export const DEMO_FLAG_KEY = 'gastrovia-modo-demonstracao';

export function isDemoMode(): boolean {
  return readText(DEMO_FLAG_KEY) === '1';
}

export function setDemoMode(on: boolean): void {
  if (on) writeText(DEMO_FLAG_KEY, '1');
  else removeKey(DEMO_FLAG_KEY);
}

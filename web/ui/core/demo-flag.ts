import { forgetDemoState } from './demo/demo-state';
import { readText, removeKey, writeText } from './storage';

// Demo mode lets a visitor explore the program on local sample data without an account.
export const DEMO_FLAG_KEY = 'gastrovia-modo-demonstracao';

export function isDemoMode(): boolean {
  return readText(DEMO_FLAG_KEY) === '1';
}

/**
 * Turns demo mode on (the sign-in page's explore link) or off (signing in,
 * the shell's sign-in buttons, signing out). Leaving a visit ends it: the
 * visitor's changes to the sample store are dropped, and the next visit
 * starts on the sample again.
 */
export function setDemoMode(on: boolean): void {
  if (on) {
    writeText(DEMO_FLAG_KEY, '1');
    return;
  }
  if (isDemoMode()) forgetDemoState();
  removeKey(DEMO_FLAG_KEY);
}

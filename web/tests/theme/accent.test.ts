// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  ACCENT_POLL_MS,
  ACCENT_STORAGE_KEY,
  acompanharCorDeDestaque,
  corDeDestaque,
  parseAccent,
} from '../../ui/core/theme/accent';

let stop: (() => void) | undefined;

beforeEach(() => {
  localStorage.clear();
  vi.useFakeTimers();
});
afterEach(() => {
  stop?.();
  vi.useRealTimers();
});

describe('the accent colour of the sign-in pages', () => {
  it.each<[string | null, string]>([
    ['success', 'success'],
    ['default', 'default'],
    ['danger', 'danger'],
    [null, 'primary'],
    ['Danger', 'primary'],
    ['purple', 'primary'],
  ])('stored %j reads as %s', (stored, expected) => {
    expect(parseAccent(stored)).toBe(expected);
  });

  it('picks up a change made in this window within one poll', () => {
    stop = acompanharCorDeDestaque();
    expect(corDeDestaque.value).toBe('primary');
    localStorage.setItem(ACCENT_STORAGE_KEY, 'warning');
    vi.advanceTimersByTime(ACCENT_POLL_MS);
    expect(corDeDestaque.value).toBe('warning');
  });

  it('picks up a change from another window at once', () => {
    stop = acompanharCorDeDestaque();
    localStorage.setItem(ACCENT_STORAGE_KEY, 'secondary');
    window.dispatchEvent(new StorageEvent('storage', { key: ACCENT_STORAGE_KEY }));
    expect(corDeDestaque.value).toBe('secondary');
  });

  it('stops polling once stopped', () => {
    stop = acompanharCorDeDestaque();
    stop();
    localStorage.setItem(ACCENT_STORAGE_KEY, 'danger');
    vi.advanceTimersByTime(ACCENT_POLL_MS * 3);
    expect(corDeDestaque.value).not.toBe('danger');
  });
});

import { readText, removeKey, writeText } from '../storage';

/**
 * Stores a queue array and reads it back. An order is acknowledged to the
 * cashier as queued only when this returns true: a full or blocked storage
 * must not turn into an order that exists nowhere.
 */
export function storeQueueArray(
  key: string,
  entries: readonly unknown[],
  removeWhenEmpty: boolean,
): boolean {
  if (entries.length === 0 && removeWhenEmpty) {
    removeKey(key);
    return readText(key) === null;
  }
  const text = JSON.stringify(entries);
  writeText(key, text);
  return readText(key) === text;
}

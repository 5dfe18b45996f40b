import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

const goldenDir = resolve(import.meta.dirname, 'golden');

/** Control bytes written as \xNN so a golden file reads as text and diffs line by line. */
export function visible(text: string): string {
  return text.replace(
    // eslint-disable-next-line no-control-regex -- finding control bytes is the point
    /[\x00-\x09\x0b-\x1f\x7f-\x9f]/gu,
    (c) => `\\x${c.charCodeAt(0).toString(16).padStart(2, '0')}`,
  );
}

/** The stored golden text; `GOLDEN_UPDATE=1` rewrites it from the current output instead. */
export function golden(name: string, actual: string): string {
  const path = resolve(goldenDir, name);
  if (process.env.GOLDEN_UPDATE === '1' || !existsSync(path)) writeFileSync(path, visible(actual));
  return readFileSync(path, 'utf8');
}

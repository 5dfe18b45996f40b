import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

/**
 * Waits for the newest e-mail the server wrote to `address` in its mail folder
 * and returns the six-digit code in it.
 */
export async function waitForCode(
  mailDir: string,
  address: string,
  after = 0,
  timeoutMs = 15_000,
): Promise<string> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const code = newestCode(mailDir, address, after);
    if (code) return code;
    await new Promise((done) => setTimeout(done, 200));
  }
  throw new Error(`no e-mail with a code for ${address} in ${mailDir}`);
}

function newestCode(mailDir: string, address: string, after: number): string | null {
  if (!existsSync(mailDir)) return null;
  const mails = readdirSync(mailDir)
    .filter((name) => name.endsWith('.eml'))
    .map((name) => join(mailDir, name))
    .map((path) => ({ path, time: statSync(path).mtimeMs }))
    .filter((mail) => mail.time >= after)
    .sort((a, b) => b.time - a.time);
  for (const mail of mails) {
    const text = readFileSync(mail.path, 'utf8');
    if (!new RegExp(`^To:.*${escapeRegExp(address)}`, 'im').test(text)) continue;
    const body = text.slice(text.search(/\r?\n\r?\n/));
    const code = /\b(\d{6})\b/.exec(body);
    if (code?.[1]) return code[1];
  }
  return null;
}

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

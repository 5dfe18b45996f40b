// Debian's Chromium, never a downloaded browser.
export const CHROMIUM_PATH = process.env.GASTROVIA_CHROMIUM ?? '/usr/bin/chromium';

// Playwright gives every launch a fresh temporary profile (--user-data-dir).
export function chromiumArgs(): string[] {
  return [
    '--headless',
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
}

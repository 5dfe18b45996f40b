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
    // Pages fulfilled by the test (served like the desktop host serves its
    // embedded copy) count as a public origin for Chromium, which would then
    // refuse their change-feed socket to the loopback server; the host's web
    // view has no such check.
    '--disable-features=LocalNetworkAccessChecks',
  ];
}

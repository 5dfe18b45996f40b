import headlessFlags from './chromium-flags.json';

// Debian's Chromium, never a downloaded browser.
export const CHROMIUM_PATH = process.env.GASTROVIA_CHROMIUM ?? '/usr/bin/chromium';

// Playwright gives every launch a fresh temporary profile (--user-data-dir).
// The headless flags live in a JSON file the benchmarks read too.
export function chromiumArgs(): string[] {
  return [
    ...headlessFlags,
    // Pages fulfilled by the test (served like the desktop host serves its
    // embedded copy) count as a public origin for Chromium, which would then
    // refuse their change-feed socket to the loopback server; the host's web
    // view has no such check.
    '--disable-features=LocalNetworkAccessChecks',
  ];
}

import { describe, expect, it } from 'vitest';
import { backendAddress, isBackendConfigured } from '../ui/core/config';
import { readBuildSettings } from '../build-config/settings';
import { serverPublishableKey } from '../ui/core/served-by-server';

describe('backend address', () => {
  const built = 'http://127.0.0.1:54321';
  it.each([
    [
      'http page from a test server',
      { protocol: 'http:', origin: 'http://127.0.0.1:40123' },
      'http://127.0.0.1:40123',
    ],
    [
      'https page behind a proxy',
      { protocol: 'https:', origin: 'https://loja.example' },
      'https://loja.example',
    ],
    ['desktop host scheme', { protocol: 'gastrovia:', origin: 'gastrovia://localhost' }, built],
    ['no location (tests, workers)', undefined, built],
  ])('%s', (_name, location, expected) => {
    expect(backendAddress(location, built)).toBe(expected);
  });

  it('inside the desktop host prefers the address the host was set up with', () => {
    const host = { protocol: 'gastrovia:', origin: 'gastrovia://localhost' };
    expect(backendAddress(host, built, 'http://192.168.0.10:54321')).toBe(
      'http://192.168.0.10:54321',
    );
    // A page its own server sent keeps talking to that server.
    const served = { protocol: 'http:', origin: 'http://127.0.0.1:40123' };
    expect(backendAddress(served, built, 'http://192.168.0.10:54321')).toBe(
      'http://127.0.0.1:40123',
    );
  });

  it('is unconfigured when the address or the key is blank', () => {
    expect(isBackendConfigured('http://x', 'k')).toBe(true);
    expect(isBackendConfigured(' ', 'k')).toBe(false);
    expect(isBackendConfigured('http://x', '')).toBe(false);
  });
});

describe('build settings', () => {
  it('uses the local development defaults and lets the environment override each', () => {
    const defaults = readBuildSettings({});
    expect(defaults.backendUrl).toBe('http://127.0.0.1:54321');
    expect(defaults.publishableKey).toHaveLength(46);
    expect(defaults.captchaSiteKey).toBe('');
    const custom = readBuildSettings({
      GASTROVIA_BACKEND_URL: 'https://api.loja',
      GASTROVIA_CAPTCHA_SITE_KEY: '0x4AAAAAAAAAAAAAAAAAAAAA',
    });
    expect(custom.backendUrl).toBe('https://api.loja');
    expect(custom.captchaSiteKey).toBe('0x4AAAAAAAAAAAAAAAAAAAAA');
    expect(custom.trackingUrl).toBe(defaults.trackingUrl);
  });
});

describe('key from the serving server', () => {
  const page = (content: string | null) => ({
    querySelector: (selector: string) =>
      content !== null && selector === 'meta[name="gastrovia-publishable-key"]'
        ? ({ content } as HTMLMetaElement)
        : null,
  });
  it.each([
    ['filled in by a server', page('sb_publishable_abc'), 'sb_publishable_abc'],
    ['left empty (desktop host, another web host)', page(''), undefined],
    ['blank', page('  '), undefined],
    ['no tag (an older build)', page(null), undefined],
    ['no document (workers)', undefined, undefined],
  ])('%s', (_name, document, expected) => {
    expect(serverPublishableKey(document as Pick<Document, 'querySelector'> | undefined)).toBe(
      expected,
    );
  });
});

// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { useCaptcha, CAPTCHA_TIMEOUT_MS, type CaptchaState } from '../../ui/core/account/captcha';
import { renderTarget } from '../support/render-target';

let state: CaptchaState | undefined;
function Probe({ siteKey }: { siteKey: string }) {
  state = useCaptcha(siteKey);
  return state.widget;
}

describe('captcha', () => {
  const root = renderTarget();
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('is off and ready at once without a site key', () => {
    act(() => render(<Probe siteKey="" />, root()));
    expect(state?.ready).toBe(true);
    expect(state?.widget).toBeNull();
    expect(document.querySelector('script[src*="turnstile"]')).toBeNull();
  });

  it('never blocks the form: a challenge that gives no token is marked failed after 12 s', () => {
    // The test page never finishes loading the captcha service, like a blocked script.
    act(() => render(<Probe siteKey="0x4AAAAAAAAAAAAAAAAAAAAA" />, root()));
    expect(state?.ready).toBe(false);
    act(() => {
      vi.advanceTimersByTime(CAPTCHA_TIMEOUT_MS - 1);
    });
    expect(state?.ready).toBe(false);
    act(() => {
      vi.advanceTimersByTime(1);
    });
    expect(state?.ready).toBe(true);
    expect(state?.token).toBeNull();
    expect(document.querySelectorAll('script[src*="turnstile"]')).toHaveLength(1);
  });

  it('draws a fresh challenge on renewal, with its own 12 s', () => {
    act(() => render(<Probe siteKey="0x4AAAAAAAAAAAAAAAAAAAAA" />, root()));
    act(() => {
      vi.advanceTimersByTime(CAPTCHA_TIMEOUT_MS);
    });
    expect(state?.ready).toBe(true);
    act(() => state?.renew());
    expect(state?.ready).toBe(false);
    act(() => {
      vi.advanceTimersByTime(CAPTCHA_TIMEOUT_MS);
    });
    expect(state?.ready).toBe(true);
  });
});

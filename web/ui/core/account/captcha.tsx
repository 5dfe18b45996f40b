import { useEffect, useRef, useState } from 'preact/hooks';
import { settings } from '../config';

export const CAPTCHA_TIMEOUT_MS = 12_000;
const SCRIPT_URL = 'https://challenges.cloudflare.com/turnstile/v0/api.js?render=explicit';

interface TurnstileApi {
  render(container: HTMLElement, options: Record<string, unknown>): string;
  remove(widgetId: string): void;
}

let scriptLoad: Promise<TurnstileApi> | null = null;

/** Loads the captcha service once per page; every widget of the page shares that load. */
function loadCaptchaService(): Promise<TurnstileApi> {
  scriptLoad ??= new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = SCRIPT_URL;
    script.async = true;
    script.onload = () => {
      const api = (globalThis as { turnstile?: TurnstileApi }).turnstile;
      if (api) resolve(api);
      else reject(new Error('captcha service missing after load'));
    };
    script.onerror = () => reject(new Error('captcha service could not be loaded'));
    document.head.append(script);
  });
  return scriptLoad;
}

export interface CaptchaState {
  token: string | null;
  ready: boolean;
  /** Clears the token and the failure and draws a fresh challenge. */
  renew: () => void;
  widget: preact.JSX.Element | null;
}

/**
 * Captcha of the account pages. Without a site key it is off and always ready;
 * a challenge that fails or gives no token within 12 s marks itself failed,
 * which also counts as ready, so a broken captcha never blocks a form.
 */
export function useCaptcha(siteKey: string = settings.captchaSiteKey): CaptchaState {
  const container = useRef<HTMLDivElement>(null);
  const [token, setToken] = useState<string | null>(null);
  const [failed, setFailed] = useState(false);
  const [round, setRound] = useState(0);

  useEffect(() => {
    if (!siteKey) return;
    let widgetId: string | undefined;
    let api: TurnstileApi | undefined;
    let gotToken = false;
    const timer = setTimeout(() => {
      if (!gotToken) setFailed(true);
    }, CAPTCHA_TIMEOUT_MS);
    loadCaptchaService()
      .then((service) => {
        if (!container.current) return;
        api = service;
        widgetId = service.render(container.current, {
          sitekey: siteKey,
          callback: (value: string) => {
            gotToken = true;
            setToken(value);
          },
          'expired-callback': () => setToken(null),
          'error-callback': () => {
            setToken(null);
            setFailed(true);
          },
        });
      })
      .catch(() => setFailed(true));
    return () => {
      clearTimeout(timer);
      if (api && widgetId) api.remove(widgetId);
    };
  }, [siteKey, round]);

  return {
    token,
    ready: !siteKey || token !== null || failed,
    renew: () => {
      if (!siteKey) return;
      setToken(null);
      setFailed(false);
      setRound((value) => value + 1);
    },
    widget: siteKey ? <div class="captcha" ref={container} /> : null,
  };
}

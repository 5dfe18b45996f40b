// Values fixed when the pages are built. Each one can be set from the
// environment of the build; the defaults point at the local platform server,
// whose port and key every part of the repository reads from one file. Only
// the vite configs run this module, so the file's other keys stay out of the
// pages.
import development from '../../common/development.json' with { type: 'json' };

export interface BuildSettings {
  backendUrl: string;
  publishableKey: string;
  captchaSiteKey: string;
  trackingUrl: string;
}

const localServer = `http://127.0.0.1:${development.port}`;

const defaults: BuildSettings = {
  backendUrl: localServer,
  publishableKey: development.publishableKey,
  captchaSiteKey: '',
  trackingUrl: `${localServer}/acompanhar.html`,
};

export function readBuildSettings(env: Record<string, string | undefined>): BuildSettings {
  const pick = (name: string, fallback: string) => env[name] ?? fallback;
  return {
    backendUrl: pick('GASTROVIA_BACKEND_URL', defaults.backendUrl),
    publishableKey: pick('GASTROVIA_PUBLISHABLE_KEY', defaults.publishableKey),
    captchaSiteKey: pick('GASTROVIA_CAPTCHA_SITE_KEY', defaults.captchaSiteKey),
    trackingUrl: pick('GASTROVIA_TRACKING_URL', defaults.trackingUrl),
  };
}

// Values fixed when the pages are built. Each one can be set from the
// environment of the build; the defaults point at the local platform server.
export interface BuildSettings {
  backendUrl: string;
  publishableKey: string;
  captchaSiteKey: string;
  trackingUrl: string;
}

const defaults: BuildSettings = {
  backendUrl: 'http://127.0.0.1:54321',
  publishableKey: 'sb_publishable_gastrovia_local_development_001',
  captchaSiteKey: '',
  trackingUrl: 'http://127.0.0.1:54321/acompanhar.html',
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

import type { BuildSettings } from '../../build-config/settings';

export const PRODUCT_NAME = 'Gastrovia';

export const settings: BuildSettings = __GASTROVIA_SETTINGS__;

/**
 * The backend address the pages talk to. A page served over http(s) came from
 * the platform server itself, so it talks to that origin (a test server on a
 * free port, or a deployment behind another name); inside the desktop host the
 * pages come from the host's own scheme and use the address the host was set up
 * with (its settings file or GASTROVIA_BACKEND_URL), else the build's.
 */
export function backendAddress(
  location: Pick<Location, 'protocol' | 'origin'> | undefined,
  built: string,
  host?: string,
): string {
  if (location && (location.protocol === 'http:' || location.protocol === 'https:')) {
    return location.origin;
  }
  return host ?? built;
}

export function isBackendConfigured(url: string, key: string): boolean {
  return url.trim() !== '' && key.trim() !== '';
}

import { createClient, type SupabaseClient } from '@supabase/supabase-js';
import { backendAddress, isBackendConfigured, settings } from '../config';
import { hostBridge } from '../host-bridge';
import { serverPublishableKey } from '../served-by-server';

export const SESSION_STORAGE_KEY = 'supabase.auth.token';

const url = backendAddress(globalThis.location, settings.backendUrl, hostBridge()?.backendUrl);
// A served page carries its server's key; inside the desktop host the key saved with the
// server's address; else the build's.
const publishableKey =
  serverPublishableKey(globalThis.document) ??
  hostBridge()?.publishableKey ??
  settings.publishableKey;

/** False when the build carries no backend address or key: the shell then runs offline. */
export const backendConfigured = isBackendConfigured(url, publishableKey);

/**
 * The one backend client of the pages, created when the shared code loads.
 * The session lives in local storage so a restarted program stays signed in.
 */
export const backend: SupabaseClient = createClient(
  // An unconfigured shell never calls it; the reserved name could not be reached if it did.
  backendConfigured ? url : 'http://unconfigured.invalid',
  publishableKey || 'unconfigured',
  {
    auth: {
      persistSession: true,
      storageKey: SESSION_STORAGE_KEY,
      storage: globalThis.localStorage,
      flowType: 'pkce',
      autoRefreshToken: true,
      detectSessionInUrl: true,
    },
  },
);

/** HTTP status of an auth failure, when the error carries one. */
export function errorStatus(error: unknown): number | undefined {
  const status = (error as { status?: unknown } | null)?.status;
  return typeof status === 'number' ? status : undefined;
}

export function isAuthorisationFailure(error: unknown): boolean {
  const status = errorStatus(error);
  return status === 401 || status === 403;
}

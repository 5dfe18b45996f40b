import { DARK_SCHEME_QUERY, THEME_STORAGE_KEY } from './theme-choice.ts';

/**
 * The one inline script of every page: it runs in the head, before the first
 * paint, and puts the stored (or the operating system's) theme on the root
 * element so a dark page never flashes white. It repeats in a few bytes what
 * `parseThemeChoice`, `resolveTheme` and `applyTheme` do; tests hold them equal.
 * The desktop host allows exactly this script by its SHA-256 digest, so any
 * change here must reach the host through `themeBootScriptDigest`.
 */
export const THEME_BOOT_SCRIPT =
  '(function(){var c=null;try{c=localStorage.getItem(' +
  JSON.stringify(THEME_STORAGE_KEY) +
  ')}catch(e){}' +
  'var d=c==="dark"||c!=="light"&&!!window.matchMedia&&matchMedia(' +
  JSON.stringify(DARK_SCHEME_QUERY) +
  ').matches,t=d?"dark":"light",r=document.documentElement;' +
  'r.classList.remove(d?"light":"dark");r.classList.add(t);r.style.colorScheme=t})()';

/** The digest in the form a Content-Security-Policy takes ("sha256-" + base64). */
export async function themeBootScriptDigest(): Promise<string> {
  const bytes = new TextEncoder().encode(THEME_BOOT_SCRIPT);
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return `sha256-${btoa(String.fromCharCode(...digest))}`;
}

import { signal } from '@preact/signals';
import type { TabKey } from '../store/tabs';

/**
 * Where the dashboard is: the tab, and for a tab with several views (the
 * orders tab's selling, in-progress and kitchen views) which one. Kept in the
 * page's address so a reload returns to it and the browser's Back and Forward
 * move between tabs instead of leaving the program.
 */
export interface ShellPlace {
  tab: TabKey;
  /** The tab's own view; null is the tab's first view. */
  view: string | null;
}

// The address names each tab as the user reads it in the program's own
// language; old addresses keep working as long as these stay.
const TAB_SLUGS: Record<TabKey, string> = {
  dashboard: 'visao-geral',
  orders: 'pedidos',
  history: 'historico',
  tables: 'mesas',
  cash: 'caixa',
  menu: 'cardapio',
  inventory: 'estoque',
  customers: 'clientes',
  reports: 'relatorios',
  audit: 'auditoria',
  settings: 'configuracoes',
};
const TAB_PARAM = 'tab';
const VIEW_PARAM = 'vista';
const SLUG_TABS = new Map(
  Object.entries(TAB_SLUGS).map(([tab, slug]) => [slug, tab as TabKey] as const),
);
const VIEW_PATTERN = /^[a-z-]{1,32}$/;

export const HOME: ShellPlace = { tab: 'dashboard', view: null };

/** The orders tab's kitchen wall, which takes the whole window (no navigation or header). */
export const KITCHEN_MODE: ShellPlace = { tab: 'orders', view: 'cozinha' };

/** The place an address names; an unknown or missing tab is the overview. */
export function placeFromAddress(search: string): ShellPlace {
  const params = new URLSearchParams(search);
  const tab = SLUG_TABS.get(params.get(TAB_PARAM) ?? '');
  if (!tab) return HOME;
  const view = params.get(VIEW_PARAM);
  return { tab, view: view !== null && VIEW_PATTERN.test(view) ? view : null };
}

/** The address of a place, keeping the other parts of the current one. */
export function addressOfPlace(place: ShellPlace, current: string): string {
  const url = new URL(current);
  url.searchParams.delete(TAB_PARAM);
  url.searchParams.delete(VIEW_PARAM);
  if (place.tab !== HOME.tab || place.view !== null) {
    url.searchParams.set(TAB_PARAM, TAB_SLUGS[place.tab]);
  }
  if (place.view !== null) url.searchParams.set(VIEW_PARAM, place.view);
  return `${url.pathname}${url.search}${url.hash}`;
}

export function samePlace(a: ShellPlace, b: ShellPlace): boolean {
  return a.tab === b.tab && a.view === b.view;
}

const hasWindow = typeof window !== 'undefined';

/** The place asked for by the user or by the address; the frame may settle it. */
export const shellPlace = signal<ShellPlace>(hasWindow ? placeFromAddress(location.search) : HOME);

/** Opens a place as a new step of the browser's history (Back returns here). */
export function openPlace(place: ShellPlace): void {
  if (samePlace(place, shellPlace.value)) return;
  shellPlace.value = place;
  if (hasWindow) history.pushState(null, '', addressOfPlace(place, location.href));
}

/** Follows Back and Forward; returns the way to stop. */
export function followHistory(): () => void {
  const follow = () => (shellPlace.value = placeFromAddress(location.search));
  follow();
  window.addEventListener('popstate', follow);
  return () => window.removeEventListener('popstate', follow);
}

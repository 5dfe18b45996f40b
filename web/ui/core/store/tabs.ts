export const TAB_KEYS = [
  'dashboard',
  'orders',
  'history',
  'tables',
  'cash',
  'menu',
  'inventory',
  'customers',
  'reports',
  'audit',
  'settings',
] as const;

export type TabKey = (typeof TAB_KEYS)[number];

export function isTabKey(value: unknown): value is TabKey {
  return typeof value === 'string' && (TAB_KEYS as readonly string[]).includes(value);
}

/** The operations group: every tab but the account group's `settings`. */
export const OPERATION_TABS: readonly TabKey[] = TAB_KEYS.filter((key) => key !== 'settings');

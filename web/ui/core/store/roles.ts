import { TAB_KEYS, isTabKey, type TabKey } from './tabs';

export const ROLES = ['owner', 'admin', 'cashier', 'kitchen', 'waiter', 'member'] as const;
export type Role = (typeof ROLES)[number];

const DEFAULT_TABS: Record<Role, readonly TabKey[]> = {
  owner: TAB_KEYS,
  admin: TAB_KEYS,
  cashier: ['dashboard', 'orders', 'history', 'tables', 'cash', 'menu', 'customers'],
  kitchen: ['orders', 'tables', 'menu'],
  waiter: ['orders', 'history', 'tables', 'menu', 'customers'],
  member: ['orders', 'tables', 'menu'],
};

export interface Permissions {
  abas?: unknown;
}

export function isManager(role: string | null | undefined): boolean {
  return role === 'owner' || role === 'admin';
}

/**
 * A role the backend should never store gets no default tabs: such a member
 * sees only what their permissions grant, which is the safe side.
 */
export function defaultTabs(role: string): readonly TabKey[] {
  return (DEFAULT_TABS as Record<string, readonly TabKey[]>)[role] ?? [];
}

/** The tabs a member may open, from their role and stored permissions. */
export function visibleTabs(
  role: string | null | undefined,
  permissions: Permissions | null | undefined,
): TabKey[] {
  if (!role || isManager(role)) return [...TAB_KEYS];
  const granted = permissions?.abas;
  if (Array.isArray(granted)) {
    const allowed = granted.filter((key): key is TabKey => isTabKey(key) && key !== 'audit');
    if (allowed.length > 0) return allowed;
  }
  return [...defaultTabs(role)];
}

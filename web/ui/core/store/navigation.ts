import type { ConnectionState } from '../shell/connection';
import { OPERATION_TABS, type TabKey } from './tabs';

export interface NavigationGroups {
  operations: TabKey[];
  account: TabKey[];
}

/**
 * What the side navigation offers. Without a signed-in store (`offline`,
 * `available`) every tab is offered on local data; `audit` needs the server.
 */
export function navigationGroups(
  connection: ConnectionState,
  visible: readonly TabKey[],
): NavigationGroups {
  const everything = connection === 'offline' || connection === 'available';
  const operations = OPERATION_TABS.filter((key) => {
    if (key === 'audit' && connection !== 'connected') return false;
    return everything || visible.includes(key);
  });
  return { operations, account: ['settings'] };
}

/** Keeps the current tab inside the offered groups (a kitchen member lands on `orders`). */
export function settleCurrentTab(current: TabKey, groups: NavigationGroups): TabKey {
  const offered = groups.operations.includes(current) || groups.account.includes(current);
  if (offered || groups.operations.length === 0) return current;
  return groups.operations[0] ?? current;
}

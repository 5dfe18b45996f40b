import { describe, expect, it } from 'vitest';
import { visibleTabs } from '../../ui/core/store/roles';
import { navigationGroups, settleCurrentTab } from '../../ui/core/store/navigation';
import { TAB_KEYS } from '../../ui/core/store/tabs';

const cashierDefaults = ['dashboard', 'orders', 'history', 'tables', 'cash', 'menu', 'customers'];

describe('visible tabs', () => {
  it.each([
    ['no role (no membership row yet)', null, null, [...TAB_KEYS]],
    ['owner, whatever the permissions', 'owner', { abas: ['orders'] }, [...TAB_KEYS]],
    ['admin', 'admin', null, [...TAB_KEYS]],
    ['cashier without permissions', 'cashier', null, cashierDefaults],
    [
      'cashier granted only audit falls back to defaults',
      'cashier',
      { abas: ['audit'] },
      cashierDefaults,
    ],
    [
      'waiter granted inventory and reports',
      'waiter',
      { abas: ['inventory', 'reports'] },
      ['inventory', 'reports'],
    ],
    [
      'unknown keys are dropped, stored order kept',
      'member',
      { abas: ['cash', 'bogus', 'orders', 'audit'] },
      ['cash', 'orders'],
    ],
    ['abas that is not an array', 'kitchen', { abas: 'orders' }, ['orders', 'tables', 'menu']],
    ['waiter defaults', 'waiter', {}, ['orders', 'history', 'tables', 'menu', 'customers']],
    ['a role outside the six gets nothing by default', 'intern', null, []],
    ['a role outside the six still gets what was granted', 'intern', { abas: ['menu'] }, ['menu']],
  ])('%s', (_case, role, permissions, expected) => {
    expect(visibleTabs(role, permissions)).toEqual(expected);
  });
});

describe('navigation groups', () => {
  const kitchen = visibleTabs('kitchen', null);

  it('offers every tab but audit on local data', () => {
    const groups = navigationGroups('available', kitchen);
    expect(groups.operations).toEqual(
      TAB_KEYS.filter((key) => key !== 'audit' && key !== 'settings'),
    );
    expect(groups.account).toEqual(['settings']);
  });

  it('follows the visible tabs but hides audit while sem-rede', () => {
    expect(navigationGroups('sem-rede', [...TAB_KEYS]).operations).not.toContain('audit');
    expect(navigationGroups('sem-rede', kitchen).operations).toEqual(['orders', 'tables', 'menu']);
  });

  it('shows audit to a manager only while connected', () => {
    expect(navigationGroups('connected', [...TAB_KEYS]).operations).toContain('audit');
  });

  it('moves a kitchen member from the dashboard to orders', () => {
    expect(settleCurrentTab('dashboard', navigationGroups('connected', kitchen))).toBe('orders');
  });

  it('moves a waiter granted inventory and reports to inventory', () => {
    const groups = navigationGroups(
      'connected',
      visibleTabs('waiter', { abas: ['inventory', 'reports'] }),
    );
    expect(settleCurrentTab('dashboard', groups)).toBe('inventory');
  });

  it('keeps a tab that is offered, including settings', () => {
    const groups = navigationGroups('connected', kitchen);
    expect(settleCurrentTab('menu', groups)).toBe('menu');
    expect(settleCurrentTab('settings', groups)).toBe('settings');
  });
});

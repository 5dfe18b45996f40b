import { describe, expect, it } from 'vitest';
import type { ConnectionState } from '../../ui/core/shell/connection';
import { TAB_KEYS, type TabKey } from '../../ui/core/store/tabs';
import {
  advancedCards,
  generalCards,
  settingsPages,
  storeCardsVisible,
} from '../../ui/management/settings/visibility';

const everyTab = [...TAB_KEYS];
const kitchenTabs: TabKey[] = ['orders', 'tables', 'menu'];

describe('settings visibility by role and connection', () => {
  const device = ['conta', 'aparencia', 'impressao', 'sobre'];
  const store = ['unidade', 'operacao', 'conta', 'aparencia', 'impressao', 'sobre'];
  const manager = ['unidade', 'operacao', 'conta', 'aparencia', 'pontos', 'impressao'];
  const allPages = ['geral', 'entrega', 'avancado'];
  it.each<[string, ConnectionState, TabKey[], boolean, boolean, string[], string[], string[]]>([
    [
      'manager, connected, with a store',
      'connected',
      everyTab,
      true,
      false,
      allPages,
      [...manager, 'equipe', 'sobre'],
      ['backup', 'perigo'],
    ],
    [
      'manager in the desktop program',
      'connected',
      everyTab,
      true,
      true,
      allPages,
      [...manager, 'servidor', 'equipe', 'sobre'],
      ['backup', 'perigo'],
    ],
    [
      'member without the settings tab, connected',
      'connected',
      kitchenTabs,
      true,
      false,
      ['geral'],
      device,
      ['backup', 'perigo'],
    ],
    [
      'member without the settings tab, connected, in the desktop program',
      'connected',
      kitchenTabs,
      true,
      true,
      ['geral'],
      device,
      ['backup', 'perigo'],
    ],
    [
      'member without the settings tab while offline with a stored store',
      'sem-rede',
      kitchenTabs,
      true,
      false,
      allPages,
      store,
      ['backup'],
    ],
    [
      'member of a terminal that cannot reach its server',
      'offline',
      kitchenTabs,
      true,
      true,
      allPages,
      ['unidade', 'operacao', 'conta', 'aparencia', 'impressao', 'servidor', 'sobre'],
      ['backup'],
    ],
    ['demo mode (no account)', 'available', everyTab, false, false, allPages, store, ['backup']],
    [
      'connected manager who has no store yet',
      'connected',
      everyTab,
      false,
      false,
      allPages,
      [...manager, 'sobre'],
      ['backup', 'perigo'],
    ],
    ['still checking the session', 'checking', [], false, false, allPages, store, ['backup']],
  ])('%s', (_name, connection, visibleTabs, hasStore, desktop, pages, cards, advanced) => {
    const audience = { connection, visibleTabs, hasStore, desktop };
    expect(settingsPages(audience)).toEqual(pages);
    expect(generalCards(audience)).toEqual(cards);
    expect(advancedCards(audience)).toEqual(advanced);
    expect(storeCardsVisible(audience)).toBe(pages.length > 1);
  });
});

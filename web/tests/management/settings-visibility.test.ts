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
  it.each<[string, ConnectionState, TabKey[], boolean, string[], string[]]>([
    [
      'manager, connected, with a store',
      'connected',
      everyTab,
      true,
      ['geral', 'entrega', 'avancado'],
      ['unidade', 'operacao', 'conta', 'aparencia', 'pontos', 'impressao', 'equipe', 'sobre'],
    ],
    [
      'member without the settings tab, connected',
      'connected',
      kitchenTabs,
      true,
      ['geral'],
      ['conta', 'aparencia', 'impressao', 'sobre'],
    ],
    [
      'member without the settings tab while offline with a stored store',
      'sem-rede',
      kitchenTabs,
      true,
      ['geral', 'entrega', 'avancado'],
      ['unidade', 'operacao', 'conta', 'aparencia', 'impressao', 'sobre'],
    ],
    [
      'demo mode (no account)',
      'available',
      everyTab,
      false,
      ['geral', 'entrega', 'avancado'],
      ['unidade', 'operacao', 'conta', 'aparencia', 'impressao', 'sobre'],
    ],
    [
      'connected manager who has no store yet',
      'connected',
      everyTab,
      false,
      ['geral', 'entrega', 'avancado'],
      ['unidade', 'operacao', 'conta', 'aparencia', 'pontos', 'impressao', 'sobre'],
    ],
    [
      'still checking the session',
      'checking',
      [],
      false,
      ['geral', 'entrega', 'avancado'],
      ['unidade', 'operacao', 'conta', 'aparencia', 'impressao', 'sobre'],
    ],
  ])('%s', (_name, connection, visibleTabs, hasStore, pages, cards) => {
    const audience = { connection, visibleTabs, hasStore };
    expect(settingsPages(audience)).toEqual(pages);
    expect(generalCards(audience)).toEqual(cards);
    expect(storeCardsVisible(audience)).toBe(pages.length > 1);
  });

  it.each<[ConnectionState, string[]]>([
    ['connected', ['backup', 'perigo']],
    ['sem-rede', ['backup']],
    ['offline', ['backup']],
    ['available', ['backup']],
  ])('"Avançado" while %s shows %j', (connection, cards) => {
    expect(advancedCards({ connection, visibleTabs: everyTab, hasStore: true })).toEqual(cards);
  });
});

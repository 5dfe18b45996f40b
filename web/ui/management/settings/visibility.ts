import type { ConnectionState } from '../../core/shell/connection';
import type { TabKey } from '../../core/store/tabs';

export type SettingsPage = 'geral' | 'entrega' | 'avancado';

export type GeneralCard =
  | 'unidade'
  | 'operacao'
  | 'conta'
  | 'aparencia'
  | 'pontos'
  | 'impressao'
  | 'servidor'
  | 'equipe'
  | 'sobre';

export type AdvancedCard = 'backup' | 'perigo';

export interface SettingsAudience {
  connection: ConnectionState;
  visibleTabs: readonly TabKey[];
  hasStore: boolean;
  /** Inside the desktop program, which keeps the terminal's server address. */
  desktop: boolean;
}

/**
 * The store's own cards: shown to members whose tabs include settings, and
 * always without a connection (demo and local data belong to whoever holds
 * the device).
 */
export function storeCardsVisible({ connection, visibleTabs }: SettingsAudience): boolean {
  return connection !== 'connected' || visibleTabs.includes('settings');
}

export function settingsPages(audience: SettingsAudience): SettingsPage[] {
  return storeCardsVisible(audience) ? ['geral', 'entrega', 'avancado'] : ['geral'];
}

/** The cards of "Geral", top to bottom. */
export function generalCards(audience: SettingsAudience): GeneralCard[] {
  const store = storeCardsVisible(audience);
  const connected = audience.connection === 'connected';
  const cards: GeneralCard[] = [];
  if (store) cards.push('unidade', 'operacao');
  cards.push('conta', 'aparencia');
  if (store && connected) cards.push('pontos');
  cards.push('impressao');
  // Pointing the terminal at another server is for whoever manages the store, and for anyone
  // while the terminal cannot reach its server (the only way back to a working one).
  if (store && audience.desktop) cards.push('servidor');
  if (store && connected && audience.hasStore) cards.push('equipe');
  cards.push('sobre');
  return cards;
}

export function advancedCards(audience: SettingsAudience): AdvancedCard[] {
  return audience.connection === 'connected' ? ['backup', 'perigo'] : ['backup'];
}

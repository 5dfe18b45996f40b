// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import {
  addressOfPlace,
  followHistory,
  HOME,
  openPlace,
  placeFromAddress,
  shellPlace,
} from './shell-place';

describe('the dashboard place in the address', () => {
  it.each([
    ['', HOME],
    ['?tab=cardapio', { tab: 'menu', view: null }],
    ['?tab=pedidos&vista=cozinha', { tab: 'orders', view: 'cozinha' }],
    ['?tab=menu', HOME], // the code's key is not an address
    ['?tab=pedidos&vista=%3Cscript%3E', { tab: 'orders', view: null }],
    ['?c=abc&tab=configuracoes', { tab: 'settings', view: null }],
  ])('%j opens %j', (search, place) => {
    expect(placeFromAddress(search)).toEqual(place);
  });

  it('writes each place so that reading it back gives the same place, keeping other parts', () => {
    const base = 'http://127.0.0.1:5000/?demo=1#topo';
    expect(addressOfPlace(HOME, base)).toBe('/?demo=1#topo');
    for (const place of [
      { tab: 'history', view: null },
      { tab: 'orders', view: 'andamento' },
      { tab: 'dashboard', view: 'x' },
    ] as const) {
      const address = addressOfPlace(place, base);
      expect(address).toContain('demo=1');
      expect(placeFromAddress(new URL(address, base).search)).toEqual(place);
    }
    // A place replaces the tab of the address it is written over.
    expect(addressOfPlace(HOME, 'http://h/?tab=caixa&vista=y')).toBe('/');
  });
});

describe('moving between places', () => {
  let stop: (() => void) | undefined;
  afterEach(() => {
    stop?.();
    history.replaceState(null, '', '/');
  });

  it('adds a history step per new place, and Back returns to the previous one', async () => {
    history.replaceState(null, '', '/?tab=mesas');
    stop = followHistory();
    expect(shellPlace.value).toEqual({ tab: 'tables', view: null });
    const steps = history.length;

    openPlace({ tab: 'cash', view: null });
    openPlace({ tab: 'cash', view: null }); // the same place is not a new step
    expect(location.search).toBe('?tab=caixa');
    expect(history.length).toBe(steps + 1);

    const back = new Promise((resolve) => addEventListener('popstate', resolve, { once: true }));
    history.back();
    await back;
    expect(shellPlace.value).toEqual({ tab: 'tables', view: null });
  });
});

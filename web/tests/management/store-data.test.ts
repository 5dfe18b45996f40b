// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { afterEach, describe, expect, it } from 'vitest';
import type { ConnectionState } from '../../ui/core/shell/connection';
import { unitSettingsFromTeam } from '../../ui/core/shell/derive';
import type { UnitSettings } from '../../ui/core/shell/records';
import { readWriteQueue } from '../../ui/core/queue/write-queue';
import { effectiveServiceRate } from '../../ui/operations/orders/kitchen-copy';
import { StoreDataOperations, UNIT_NOT_SAVED } from '../../ui/management/settings/store-data';
import { unitSettingsFromForm } from '../../ui/management/settings/unit-form';
import { currencyOptions } from '../../ui/management/settings/currency-choice';
import { withSwitch } from '../../ui/management/settings/operation-switches';
import { fakeBackend, json, type Route } from '../support/fake-backend';

const current: UnitSettings = unitSettingsFromTeam({ name: 'Loja', metadata: {} });

describe('store data form', () => {
  it.each([
    ['12,5', 12.5],
    ['', 0],
    [' 8 ', 8],
    ['7.25', 7.25],
  ])('fee typed as %j is stored as %s', (typed, fee) => {
    const next = unitSettingsFromForm(
      { tradeName: '  Bar do Zé ', phone: ' 11 5555-0000', document: '', serviceFee: typed },
      current,
    );
    expect(next).toMatchObject({
      tradeName: 'Bar do Zé',
      phone: '11 5555-0000',
      serviceFee: fee,
    });
  });

  it.each([
    ['a chosen currency', { currency: 'EUR' }, 'BRL', 'EUR'],
    ['no field: the store keeps its own', {}, 'USD', 'USD'],
    ['never set: reais', {}, undefined, 'BRL'],
    ['a code that is no currency', { currency: 'XYZ1' }, 'USD', 'BRL'],
  ])('%s is stored as the store currency', (_, typed, stored, currency) => {
    const next = unitSettingsFromForm(
      { tradeName: 'X', serviceFee: '0', ...typed },
      { ...current, currency: stored },
    );
    expect(next.currency).toBe(currency);
  });

  it('offers the store currency named in the reader language, a stored unusual one first', () => {
    const offered = currencyOptions('JPY');
    expect(offered[0]?.value).toBe('JPY');
    expect(offered.find((option) => option.value === 'BRL')?.label).toBe('BRL · Real brasileiro');
    expect(currencyOptions('BRL')[0]?.value).toBe('BRL');
    expect(new Set(currencyOptions(undefined).map((option) => option.value)).size).toBe(
      currencyOptions(undefined).length,
    );
  });

  it('keeps the stored switches when the data changes', () => {
    const switched = withSwitch(current, 'taxaAutomatica', false);
    expect(unitSettingsFromForm({ tradeName: 'X', serviceFee: '5' }, switched).operacao).toEqual(
      switched.operacao,
    );
  });

  it.each<[string, Record<string, unknown>, string, number]>([
    ['no metadata', {}, 'Loja', 10],
    [
      'automatic fee switched off',
      { serviceFee: 12.5, operacao: { taxaAutomatica: false } },
      'Loja',
      0,
    ],
    [
      'a switch stored as text is ignored',
      { serviceFee: 8, operacao: { taxaAutomatica: 'false' } },
      'Loja',
      8,
    ],
  ])('store with %s: the point of sale applies its rate', (_name, metadata, tradeName, rate) => {
    const settings = unitSettingsFromTeam({ name: 'Loja', metadata });
    expect(settings.tradeName).toBe(tradeName);
    expect(effectiveServiceRate(settings)).toBe(rate);
  });
});

describe('saveUnitSettings', () => {
  afterEach(() => localStorage.clear());

  function operations(connection: ConnectionState, teamId: string | null, route: Route) {
    const backend = fakeBackend({ '/rest/v1/teams': route });
    const state = {
      connection: signal(connection),
      unitSettings: signal(current),
      semRede: 0,
    };
    const ops = new StoreDataOperations({
      client: backend.client,
      connection: state.connection,
      teamId: signal(teamId),
      unitSettings: state.unitSettings,
      enterNoNetwork: () => {
        state.semRede += 1;
      },
      refresh: () => Promise.resolve(),
      queuesChanged: () => undefined,
    });
    return { ops, state, backend };
  }
  const next = { ...current, tradeName: 'Nova', serviceFee: 12.5 };

  it('writes the whole metadata and holds the data when the store answers', async () => {
    let body: unknown;
    const { ops, state } = operations('connected', 't1', async (_url, init) => {
      body = JSON.parse(String(init.body));
      return json([]);
    });
    await ops.saveUnitSettings(next);
    expect(body).toEqual({ metadata: { ...next } });
    expect(state.unitSettings.value).toEqual(next);
    expect(readWriteQueue('t1')).toEqual([]);
  });

  it('a refusal goes back to the form and changes nothing', async () => {
    const { ops, state } = operations('connected', 't1', () =>
      json({ message: 'new row violates row-level security policy', code: '42501' }, 403),
    );
    await expect(ops.saveUnitSettings(next)).rejects.toThrow(UNIT_NOT_SAVED);
    expect(state.unitSettings.value).toEqual(current);
    expect(state.semRede).toBe(0);
  });

  it('without network it queues the write as "unidade" and shows the data at once', async () => {
    const { ops, state } = operations('connected', 't1', () => {
      throw new TypeError('Failed to fetch');
    });
    await ops.saveUnitSettings(next);
    expect(state.semRede).toBe(1);
    expect(state.unitSettings.value).toEqual(next);
    expect(readWriteQueue('t1')).toMatchObject([
      { entidade: 'unidade', operacao: 'atualizar', alvo: 't1', dados: { ...next } },
    ]);
  });

  it('without a store (demo) it only holds the data', async () => {
    const { ops, state, backend } = operations('available', null, () => json([]));
    await ops.saveUnitSettings(next);
    expect(state.unitSettings.value).toEqual(next);
    expect(backend.requests).toEqual([]);
  });
});

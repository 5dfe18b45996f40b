// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { readWriteQueue } from '../../ui/core/queue/write-queue';
import {
  createCustomer,
  updateCustomer,
} from '../../ui/management/customers/actions/customer-actions';
import { redeemPoints } from '../../ui/management/customers/actions/loyalty-actions';
import { registerStockEntry } from '../../ui/management/inventory/actions/register-stock-entry';
import { json } from '../support/fake-backend';
import { managementShell, stockItem, TEAM, unreachable } from './management-shell';

beforeEach(() => localStorage.clear());

describe('stock entries', () => {
  it('adds on the server in one call and reloads', async () => {
    let sent: unknown;
    const { shell, events } = managementShell({
      routes: {
        '/rest/v1/rpc/registrar_entrada_estoque': (_url, init) => {
          sent = JSON.parse(String(init.body));
          return json(18);
        },
      },
    });
    shell.stockItems.value = [stockItem('s1')];
    await registerStockEntry(shell, { stockItemId: 's1', quantity: 10, reason: 'compra' });
    expect(sent).toEqual({
      p_team_id: TEAM,
      p_stock_item_id: 's1',
      p_quantidade: 10,
      p_motivo: 'compra',
    });
    expect(events).toContain('refresh');
  });

  it.each([
    [
      'an entry of 0',
      { connection: 'connected' as const },
      0,
      'Informe uma quantidade maior que zero.',
    ],
    [
      'an entry without connection',
      { connection: 'sem-rede' as const },
      5,
      /Sem conexão com o servidor/,
    ],
  ])('refuses %s and sends nothing', async (_case, options, quantity, message) => {
    const { shell, requests } = managementShell(options);
    shell.stockItems.value = [stockItem('s1')];
    await expect(registerStockEntry(shell, { stockItemId: 's1', quantity })).rejects.toThrow(
      message,
    );
    expect(requests).toEqual([]);
    expect(shell.stockItems.value[0]?.quantity).toBe(8);
  });

  it('adds to the held item on local data', async () => {
    const { shell } = managementShell({ teamId: null, connection: 'available' });
    shell.stockItems.value = [stockItem('demo-1')];
    await registerStockEntry(shell, { stockItemId: 'demo-1', quantity: 1.5 });
    expect(shell.stockItems.value[0]?.quantity).toBe(9.5);
  });
});

describe('customers', () => {
  it('queues a new customer offline and puts it on top, pending', async () => {
    const { shell } = managementShell({ routes: { '/rest/v1/': unreachable } });
    shell.customers.value = [{ id: 'c0', name: 'Ana', phone: '', orders: 2, total: 50 }];
    await createCustomer(shell, { name: 'Bia', phone: '11 9999' });
    expect(
      shell.customers.value.map((customer) => [customer.name, customer.pendente === true]),
    ).toEqual([
      ['Bia', true],
      ['Ana', false],
    ]);
    expect(readWriteQueue(TEAM)).toEqual([
      expect.objectContaining({
        entidade: 'cliente',
        operacao: 'criar',
        dados: { name: 'Bia', phone: '11 9999' },
      }),
    ]);
    await updateCustomer(shell, shell.customers.value[0]?.id ?? '', {
      name: 'Beatriz',
      phone: '11 9999',
    });
    expect(readWriteQueue(TEAM)).toEqual([
      expect.objectContaining({ operacao: 'criar', dados: { name: 'Beatriz', phone: '11 9999' } }),
    ]);
  });

  it('shows the backend refusal of a redemption and keeps the balance', async () => {
    const { shell } = managementShell({
      routes: {
        '/rest/v1/rpc/resgatar_pontos': () =>
          json({ message: 'Saldo insuficiente: o cliente tem 50 pontos.', code: '23514' }, 400),
      },
    });
    shell.pointBalances.value = [{ customerId: 'c1', points: 50 }];
    await expect(redeemPoints(shell, 'c1', 80)).rejects.toThrow(
      'Saldo insuficiente: o cliente tem 50 pontos. [23514]',
    );
    expect(shell.pointBalances.value).toEqual([{ customerId: 'c1', points: 50 }]);
  });

  it('replaces only the redeeming customer balance with the answer', async () => {
    const { shell } = managementShell({
      routes: { '/rest/v1/rpc/resgatar_pontos': () => json(48) },
    });
    shell.pointBalances.value = [
      { customerId: 'c1', points: 50 },
      { customerId: 'c2', points: 7 },
    ];
    expect(await redeemPoints(shell, 'c1', 2)).toBe(48);
    expect(shell.pointBalances.value).toEqual(
      expect.arrayContaining([
        { customerId: 'c1', points: 48 },
        { customerId: 'c2', points: 7 },
      ]),
    );
  });
});

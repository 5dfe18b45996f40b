// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeShell } from '../../../tests/support/fake-shell';
import type { ConnectionState } from '../shell/connection';
import { createStoreState, replaceStore } from '../shell/store-state';
import { setDemoMode } from '../demo-flag';
import { sampleStoreData } from './local-data';

// Demo mode runs the screens' own operations, on the sample store without a
// current store: nothing reaches the backend and the rows change on screen.

const NOW = new Date('2026-12-14T15:30:00.000Z');

function demoShell() {
  const store = createStoreState();
  replaceStore(store, sampleStoreData());
  return fakeShell(
    { teamId: signal(null), connection: signal<ConnectionState>('available') },
    store,
  );
}

beforeEach(() => {
  localStorage.clear();
  setDemoMode(true);
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
});
afterEach(() => vi.useRealTimers());

const line = { id: 'demo-product-1', name: 'X-Burger Artesanal', price: 28.9, quantity: 2 };
const sale = { items: [line], orderType: 'Balcão', subtotal: 57.8, serviceFee: 0, total: 57.8 };

describe('demo mode through the shell operations', () => {
  it('numbers new orders after the sample, from #1049, newest first', async () => {
    const shell = demoShell();
    const first = await shell.operations.orders.createOrder(sale);
    const second = await shell.operations.orders.createOrder({
      ...sale,
      orderType: 'Mesa',
      tableNumber: 5,
    });
    expect([first.id, second.id]).toEqual(['#1049', '#1050']);
    expect(shell.orders.value.slice(0, 3).map((order) => order.id)).toEqual([
      '#1050',
      '#1049',
      '#1048',
    ]);
    expect(shell.orders.value[0]).toMatchObject({ customer: 'Mesa 05', status: 'Novo', items: 2 });
  });

  it('moves an order along in the kitchen on screen only', async () => {
    const shell = demoShell();
    await shell.operations.orders.advanceOrder('#1047', 'Preparando', null);
    expect(shell.orders.value.find((order) => order.id === '#1047')?.status).toBe('Preparando');
  });

  it('names new products and customers "demo-…" after the time in milliseconds', async () => {
    const shell = demoShell();
    await shell.operations.catalogue.createProduct({
      name: 'Pastel de Queijo',
      category: 'Porções',
      description: '',
      price: 9,
      prepTime: 8,
      emoji: '🥟',
      costPrice: null,
      sku: null,
      barcode: null,
      setor: null,
    });
    await shell.operations.customers.createCustomer({ name: 'Iara Moura', phone: '' });
    expect(shell.products.value.at(-1)?.id).toBe(`demo-product-${NOW.getTime()}`);
    expect(shell.customers.value.map((customer) => customer.id)).toContain(
      `demo-customer-${NOW.getTime()}`,
    );
    expect(shell.queuedWrites.value).toEqual([]);
  });

  it('reserves a free table and takes in stock locally', async () => {
    const shell = demoShell();
    await shell.operations.tables.reserveTable({ tableNumber: 1, guests: 3, time: '20:30' });
    expect(shell.tables.value[0]).toMatchObject({
      status: 'Reservada',
      guests: 3,
      openedAt: '20:30',
    });
    await expect(
      shell.operations.tables.reserveTable({ tableNumber: 2, guests: 2, time: '20:30' }),
    ).rejects.toThrow('Mesa 2 está ocupada.');
    await shell.operations.inventory.registerStockEntry({
      stockItemId: 'demo-stock-3',
      quantity: 5,
    });
    expect(shell.stockItems.value.find((item) => item.id === 'demo-stock-3')?.quantity).toBe(13);
  });

  it('refuses a marketplace order with the demo sentence', async () => {
    const shell = demoShell();
    await expect(
      shell.operations.delivery.registerMarketplaceOrder({
        origem: 'ifood',
        origemPedidoId: '8841',
        canal: 'delivery',
        cliente: 'Iara Moura',
        telefone: '',
        endereco: '',
        itens: [{ name: 'Pizza Calabresa', quantity: 1, unit_price: 49.9 }],
        taxaEntrega: 5,
        desconto: 0,
        total: 54.9,
      }),
    ).rejects.toThrow(
      /^O modo demonstração não grava no servidor\. Entre na sua conta para lançar o pedido\.$/u,
    );
    expect(shell.orders.value).toHaveLength(5);
  });
});

// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { DEMO_STATE_KEY, saveDemoState } from './demo-state';
import { localStoreData } from './local-data';
import { sampleStore } from './sample-store';

beforeEach(() => localStorage.clear());

const sample = sampleStore();
const orderIds = (data: { orders: { id: string }[] }) => data.orders.map((order) => order.id);
const SAMPLE_ORDERS = ['#1048', '#1047', '#1046', '#1045', '#1044'];
const keptOrder = { ...sample.orders[2], id: '#1049', status: 'Novo' };

describe('the local data restored at start', () => {
  it.each([
    ['no saved state', null, SAMPLE_ORDERS, 10, true],
    ['text that is not JSON (removed)', '{"orders": [', SAMPLE_ORDERS, 10, false],
    ['JSON that is not an object', '42', SAMPLE_ORDERS, 10, true],
    ['an empty orders list', JSON.stringify({ orders: [] }), SAMPLE_ORDERS, 10, true],
    ['a list without records', JSON.stringify({ orders: [7, 'x', null] }), SAMPLE_ORDERS, 10, true],
    ['a saved order list', JSON.stringify({ orders: [keptOrder] }), ['#1049'], 10, true],
    [
      'a partial store data',
      JSON.stringify({ unitSettings: { serviceFee: 12 } }),
      SAMPLE_ORDERS,
      12,
      true,
    ],
  ])('with %s', (_case, stored, orders, fee, keyKept) => {
    if (stored !== null) localStorage.setItem(DEMO_STATE_KEY, stored);
    const data = localStoreData();
    expect(orderIds(data)).toEqual(orders);
    expect(data.unitSettings.serviceFee).toBe(fee);
    // Whatever the stored text, the sample's store data is under it.
    expect([
      data.unitSettings.tradeName,
      data.unitSettings.phone,
      data.unitSettings.document,
    ]).toEqual(['Gastrovia Burger', '(11) 3555-0180', '12.345.678/0001-90']);
    expect(localStorage.getItem(DEMO_STATE_KEY) !== null).toBe(stored !== null && keyKept);
  });

  it('keeps the lists it did not save from the sample and reads back what it saved', () => {
    const changed = {
      ...sample,
      tables: sample.tables.slice(0, 2),
      unitSettings: { ...sample.unitSettings, tradeName: 'Lanchonete da Praça' },
    };
    saveDemoState(changed);
    const stored = JSON.parse(localStorage.getItem(DEMO_STATE_KEY) ?? '{}') as object;
    expect(Object.keys(stored).sort()).toEqual(
      ['customers', 'orders', 'products', 'stockItems', 'tables', 'unitSettings'].sort(),
    );
    const restored = localStoreData();
    expect(restored.tables.map((table) => table.number)).toEqual([1, 2]);
    expect(restored.unitSettings.tradeName).toBe('Lanchonete da Praça');
    expect(restored.products).toEqual(sample.products);
    expect(restored.queuedOrders).toEqual([]);
  });
});

describe('the sample store', () => {
  it('has the orders #1044 to #1048 on the menu, tables 1 to 12 and five customers', () => {
    expect(orderIds(sample)).toEqual(SAMPLE_ORDERS);
    const menu = new Set(sample.products.map((product) => product.id));
    for (const order of sample.orders) {
      expect(order.items).toBe(order.lines.reduce((sum, line) => sum + line.quantity, 0));
      for (const line of order.lines) expect(menu.has(String(line.productId))).toBe(true);
    }
    expect(sample.tables.map((table) => table.number)).toEqual(
      Array.from({ length: 12 }, (_, index) => index + 1),
    );
    expect(sample.products.filter((product) => !product.available).map((p) => p.name)).toEqual([
      'Salada Caesar',
    ]);
    expect(sample.customers).toHaveLength(5);
    for (const customer of sample.customers) {
      expect(customer.phone).toMatch(/^\(11\) 9\d{4}-\d{4}$/u);
      expect(customer.name.split(' ').length).toBeGreaterThan(1);
    }
    // The delivery orders belong to the first two customers.
    expect(
      sample.orders.filter((order) => order.channel === 'Delivery').map((o) => o.customer),
    ).toEqual([sample.customers[0]?.name, sample.customers[1]?.name]);
  });

  it('gives every row a local-only id and a fresh copy on every call', () => {
    const rows = [...sample.products, ...sample.tables, ...sample.stockItems, ...sample.customers];
    expect(rows.every((row) => row.id.startsWith('demo-'))).toBe(true);
    expect(new Set(rows.map((row) => row.id)).size).toBe(rows.length);
    const other = sampleStore();
    other.products.splice(0);
    expect(sampleStore().products).toHaveLength(12);
  });
});

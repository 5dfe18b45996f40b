import { describe, expect, it } from 'vitest';
import type { Customer, Order, Product, StockItem } from '../../ui/core/shell/records';
import { computeMetrics, type MetricsInput } from '../../ui/management/metrics/metrics';
import { loadedOrder } from '../operations/order-fixture';

const ZONE = 'America/Sao_Paulo';
const metricsOf = (orders: Order[], rest: Partial<MetricsInput> = {}) =>
  computeMetrics({ orders, products: [], stockItems: [], customers: [], ...rest }, ZONE);

describe('channel shares', () => {
  it.each([
    [
      [30, 30, 40],
      [30, 30, 40],
    ],
    // 33.5 % rounds up, 33.3 and 33.2 down: the ring's last segment fills the rest.
    [
      [33.5, 33.3, 33.2],
      [34, 33, 33],
    ],
    [
      [0.1, 0.2, 0],
      [33, 67, 0],
    ],
    // Exactly half a point rounds up even where floating point would read 12.4999…
    [
      [1.25, 8.75, 0],
      [13, 88, 0],
    ],
  ])('totals %o in Mesa, Balcão, Delivery give %o', (totals, shares) => {
    const channels = ['Mesa', 'Balcão', 'Delivery'];
    const orders = totals.map((total, index) =>
      loadedOrder(`#${index}`, { total, channel: channels[index] ?? 'Mesa' }),
    );
    const metrics = metricsOf(orders);
    expect(metrics.porCanal.map((entry) => entry.canal)).toEqual(channels);
    expect(metrics.porCanal.map((entry) => entry.percentual)).toEqual(shares);
  });

  it('keeps all three channels, at zero, without sales', () => {
    expect(metricsOf([]).porCanal).toEqual([
      { canal: 'Mesa', pedidos: 0, valor: 0, percentual: 0 },
      { canal: 'Balcão', pedidos: 0, valor: 0, percentual: 0 },
      { canal: 'Delivery', pedidos: 0, valor: 0, percentual: 0 },
    ]);
  });
});

describe('cancelled orders', () => {
  const orders = [
    loadedOrder('#1', {
      total: 20,
      status: 'Entregue',
      paymentStatus: 'paid',
      paymentMethod: 'Pix',
    }),
    loadedOrder('#2', {
      total: 50,
      status: 'Cancelado',
      paymentStatus: 'paid',
      paymentMethod: 'Pix',
      lines: [{ name: 'X-Burger', quantity: 3, productId: null }],
    }),
    loadedOrder('#3', { total: 10, status: 'Novo', channel: 'Delivery', origem: 'ifood' }),
    loadedOrder('#4', { total: 5, status: 'Cancelado' }),
  ];
  const metrics = metricsOf(orders);

  it('count in cancelados and the rate but in no amount other than valorCancelado', () => {
    expect({
      faturamento: metrics.faturamento,
      pedidos: metrics.pedidos,
      ticketMedio: metrics.ticketMedio,
      cancelados: metrics.cancelados,
      valorCancelado: metrics.valorCancelado,
      taxaDeCancelamento: metrics.taxaDeCancelamento,
      recebido: metrics.recebido,
      aReceber: metrics.aReceber,
    }).toEqual({
      faturamento: 30,
      pedidos: 2,
      ticketMedio: 15,
      cancelados: 2,
      valorCancelado: 55,
      taxaDeCancelamento: 50,
      recebido: 20,
      aReceber: 10,
    });
    expect(metrics.pagamentos).toEqual([{ forma: 'Pix', pedidos: 1, valor: 20 }]);
    expect(metrics.maisVendidos).toEqual([]);
    expect(metrics.origens.map((entry) => [entry.origem, entry.valor])).toEqual([
      ['casa', 20],
      ['ifood', 10],
    ]);
  });

  it('are listed apart in list order', () => {
    expect(metrics.pedidosCancelados.map((order) => order.id)).toEqual(['#2', '#4']);
  });

  it('an empty list has no rate and no ticket', () => {
    const empty = metricsOf([]);
    expect([empty.taxaDeCancelamento, empty.ticketMedio, empty.faturamento]).toEqual([0, 0, 0]);
  });
});

describe('"a receber"', () => {
  it.each<[string, Partial<Order>, number, number]>([
    ['a delivered order without payment', { status: 'Entregue', paymentStatus: 'pending' }, 10, 0],
    ['a paid order without a method', { paymentStatus: 'paid' }, 10, 0],
    ['a refunded order', { paymentStatus: 'refunded', paymentMethod: 'Pix' }, 10, 0],
    ['a paid order with a method', { paymentStatus: 'paid', paymentMethod: 'Dinheiro' }, 0, 10],
  ])('%s', (_case, change, aReceber, recebido) => {
    const metrics = metricsOf([loadedOrder('#1', { total: 10, ...change })]);
    expect([metrics.aReceber, metrics.recebido]).toEqual([aReceber, recebido]);
  });

  it('payment methods sort by amount, then by name in code-unit order', () => {
    const paid = (id: string, total: number, paymentMethod: string) =>
      loadedOrder(id, { total, paymentStatus: 'paid', paymentMethod });
    const metrics = metricsOf([
      paid('#1', 10, 'Pix'),
      paid('#2', 10, 'Dinheiro'),
      paid('#3', 30, 'Vale-refeição'),
      paid('#4', 10, 'Cartão de débito'),
      paid('#5', 0.1, 'Pix'),
    ]);
    expect(metrics.pagamentos).toEqual([
      { forma: 'Vale-refeição', pedidos: 1, valor: 30 },
      { forma: 'Pix', pedidos: 2, valor: 10.1 },
      { forma: 'Cartão de débito', pedidos: 1, valor: 10 },
      { forma: 'Dinheiro', pedidos: 1, valor: 10 },
    ]);
  });
});

describe('hours, days and top sellers', () => {
  it('sums sales by the hour of createdAt and by the store day of createdAtISO', () => {
    const metrics = metricsOf([
      // 23:30 in São Paulo on the 14th is already the 15th in UTC.
      loadedOrder('#1', {
        total: 10,
        createdAt: '23:30',
        createdAtISO: '2026-12-15T02:30:00.000Z',
      }),
      loadedOrder('#2', { total: 5, createdAt: '09:05', createdAtISO: '2026-12-15T12:05:00.000Z' }),
      loadedOrder('#3', { total: 2.5, createdAt: '09:59', createdAtISO: 'amanhã' }),
      loadedOrder('#4', { total: 100, createdAt: '', createdAtISO: '', status: 'Cancelado' }),
    ]);
    expect(metrics.vendasPorHora).toEqual([
      { hora: 9, valor: 7.5 },
      { hora: 23, valor: 10 },
    ]);
    expect(metrics.receitaPorDia).toEqual([
      { dia: '14/12', valor: 10 },
      { dia: '15/12', valor: 5 },
    ]);
  });

  it('keeps the last 14 days, across a change of year', () => {
    const orders = Array.from({ length: 20 }, (_, index) =>
      loadedOrder(`#${index}`, {
        total: index + 1,
        createdAtISO: new Date(Date.UTC(2026, 11, 20 + index, 15)).toISOString(),
      }),
    );
    const days = metricsOf(orders).receitaPorDia;
    expect(days).toHaveLength(14);
    expect(days[0]).toEqual({ dia: '26/12', valor: 7 });
    expect(days.at(-1)).toEqual({ dia: '08/01', valor: 20 });
  });

  it('ranks names by quantity, ties in the order first met', () => {
    const line = (name: string, quantity: number) => ({ name, quantity, productId: null });
    const metrics = metricsOf([
      loadedOrder('#1', { lines: [line('Suco', 2), line('Pastel', 1)] }),
      loadedOrder('#2', { lines: [line('Coxinha', 2), line('Pastel', 1), line('Bolo', 5)] }),
    ]);
    expect(metrics.maisVendidos).toEqual([
      { name: 'Bolo', quantidade: 5 },
      { name: 'Suco', quantidade: 2 },
      { name: 'Pastel', quantidade: 2 },
    ]);
  });
});

describe('catalogue, stock and customer figures', () => {
  const product = (prepTime: number) => ({ prepTime }) as Product;
  const item = (quantity: number, minimum: number, costPrice: number) =>
    ({ quantity, minimum, costPrice }) as StockItem;
  const customer = (orders: number, total: number) => ({ orders, total }) as Customer;

  it('averages, counts and sums them', () => {
    const metrics = metricsOf([], {
      products: [product(10), product(15), product(12)],
      stockItems: [item(2, 5, 3.5), item(5, 5, 0), item(10, 2, 1.1)],
      customers: [customer(0, 0), customer(1, 30), customer(3, 90), customer(2, 40)],
    });
    expect({
      preparoMedio: metrics.preparoMedio,
      estoqueBaixo: metrics.estoqueBaixo,
      itensEstoque: metrics.itensEstoque,
      valorEstoque: metrics.valorEstoque,
      clientes: metrics.clientes,
      taxaRetorno: metrics.taxaRetorno,
      ticketPorCliente: metrics.ticketPorCliente,
    }).toEqual({
      preparoMedio: 12,
      estoqueBaixo: 2,
      itensEstoque: 3,
      valorEstoque: 18,
      clientes: 4,
      taxaRetorno: 67,
      ticketPorCliente: 160 / 3,
    });
  });

  it('are zero without products or customers', () => {
    const metrics = metricsOf([]);
    expect([metrics.preparoMedio, metrics.taxaRetorno, metrics.ticketPorCliente]).toEqual([
      0, 0, 0,
    ]);
  });
});

import { describe, expect, it } from 'vitest';
import type { Order } from '../../ui/core/shell/records';
import {
  dayCards,
  matchesHistoryFilter,
  NO_FILTER,
  originsPresent,
  summarise,
  type HistoryFilter,
} from '../../ui/operations/history/filter';
import { historyCsvRow } from '../../ui/operations/history/export-rows';
import { loadedOrder } from './order-fixture';

const line = (name: string, quantity = 1) => ({ name, quantity, productId: null });
const orders: Order[] = [
  loadedOrder('#14', {
    customer: 'Ana',
    channel: 'Delivery',
    origem: 'ifood',
    lines: [line('X-Burger', 2)],
  }),
  loadedOrder('#13', {
    customer: 'Mesa 04',
    channel: 'Mesa',
    status: 'Entregue',
    lines: [line('Suco')],
  }),
  loadedOrder('#12', {
    customer: 'Bruno',
    status: 'Cancelado',
    total: 30,
    lines: [line('Cheeseburger')],
  }),
  loadedOrder('#11', {
    customer: 'Élida',
    channel: 'Delivery',
    origem: 'rappi',
    lines: [line('Pastel')],
  }),
];
const ids = (filter: Partial<HistoryFilter>) =>
  orders
    .filter((order) => matchesHistoryFilter(order, { ...NO_FILTER, ...filter }))
    .map((o) => o.id);

describe('history filters', () => {
  it.each<[Partial<HistoryFilter>, string[]]>([
    [{}, ['#14', '#13', '#12', '#11']],
    [{ search: 'burger' }, ['#14', '#12']],
    [{ search: '  ÉLIDA ' }, ['#11']],
    [{ search: '#13' }, ['#13']],
    [{ channel: 'Delivery' }, ['#14', '#11']],
    [{ status: 'Cancelado' }, ['#12']],
    [{ origin: 'casa' }, ['#13', '#12']],
    [{ origin: 'rappi' }, ['#11']],
    [{ channel: 'Delivery', search: 'burger' }, ['#14']],
  ])('%o keeps %o', (filter, kept) => {
    expect(ids(filter)).toEqual(kept);
  });

  it('offers the origins present, sorted, and none when no order has one', () => {
    expect(originsPresent(orders)).toEqual(['ifood', 'rappi']);
    expect(originsPresent([loadedOrder('#1')])).toEqual([]);
  });

  it('a cancelled order leaves the total alone and is counted apart', () => {
    expect(summarise(orders)).toEqual({ count: 4, total: 30, cancelled: 1 });
  });
});

describe('day cards', () => {
  it('orders of 23:50 and 00:10 of consecutive days fall into two cards, newest first', () => {
    const label = (order: Order) => order.createdAtISO.slice(0, 10);
    const cards = dayCards(
      [
        loadedOrder('#3', { createdAtISO: '2026-12-15T00:10:00.000', total: 5 }),
        loadedOrder('#2', { createdAtISO: '2026-12-14T23:50:00.000', total: 7 }),
        loadedOrder('#1', { createdAtISO: '2026-12-14T12:00:00.000', status: 'Cancelado' }),
      ],
      label,
    );
    expect(cards.map((card) => [card.label, card.total, card.orders.length])).toEqual([
      ['2026-12-15', 5, 1],
      ['2026-12-14', 7, 2],
    ]);
  });
});

describe('the history file rows', () => {
  it('writes the instant, the origin, the lines, the payment and the amount', () => {
    const order = loadedOrder('#7', {
      customer: 'Ana; filha',
      channel: 'Delivery',
      origem: 'ifood',
      createdAt: '19:05',
      createdAtISO: new Date(2026, 11, 14, 19, 5).toISOString(),
      lines: [line('X-Burger', 2), line('Suco')],
      paymentMethod: 'Pix',
      paymentStatus: 'paid',
      total: 1234.5,
    });
    expect(historyCsvRow(order)).toEqual([
      '#7',
      '14/12/2026 19:05',
      'Delivery',
      'iFood',
      'Ana; filha',
      'Novo',
      '2x X-Burger, 1x Suco',
      'Pix',
      'Pago',
      '1234,50',
    ]);
  });

  it.each([
    ['', 'pending', 'Da casa', 'A receber'],
    ['ontem', 'refunded', 'Da casa', 'Devolvido'],
  ])('with the instant %j and payment %s', (createdAtISO, paymentStatus, origin, payment) => {
    const row = historyCsvRow(
      loadedOrder('#8', { createdAt: '08:00', createdAtISO, paymentStatus }),
    );
    expect([row[1], row[3], row[7], row[8]]).toEqual(['08:00', origin, '', payment]);
  });
});

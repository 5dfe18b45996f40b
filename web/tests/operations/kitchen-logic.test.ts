import { describe, expect, it } from 'vitest';
import type { Order, Product } from '../../ui/core/shell/records';
import { loadedOrder } from './order-fixture';
import type { OrderStatus } from '../../ui/core/shell/vocabulary';
import {
  filterByStation,
  NO_STATION,
  pageOf,
  panelLayout,
  panelRows,
  stationList,
} from '../../ui/operations/kitchen/panel-rows';
import {
  whatsappAddress,
  whatsappMessage,
  offersWhatsapp,
} from '../../ui/operations/kitchen/whatsapp';
import { advanceLabel, nextStatus, statusKeyOf } from '../../ui/operations/vocabulary/order-flow';

const order = (id: string, change: Partial<Order> = {}) =>
  loadedOrder(id, { createdAtISO: `2026-03-14T13:00:0${id.length}Z`, ...change });

describe('status flow', () => {
  it.each<[OrderStatus, string, string | null, OrderStatus]>([
    ['Novo', 'Balcão', 'Começar a preparar', 'Preparando'],
    ['Preparando', 'Mesa', 'Marcar pronto', 'Pronto'],
    ['Pronto', 'Delivery', 'Saiu para entrega', 'Saiu para entrega'],
    ['Pronto', 'Balcão', 'Marcar entregue', 'Entregue'],
    ['Saiu para entrega', 'Delivery', 'Marcar entregue', 'Entregue'],
    ['Entregue', 'Balcão', null, 'Entregue'],
    ['Cancelado', 'Delivery', null, 'Cancelado'],
  ])('%s on %s: button %j, next %s', (status, channel, label, next) => {
    expect(advanceLabel(status, channel)).toBe(label);
    expect(nextStatus(status, channel)).toBe(next);
  });

  it.each([
    ['Saiu para entrega', 'out_for_delivery'],
    ['Cancelado', 'cancelled'],
    ['Outro', undefined],
  ])('label %s is stored as %s', (label, key) => {
    expect(statusKeyOf(label)).toBe(key);
  });
});

describe('in-progress panel', () => {
  const products = [
    { id: 'grill', setor: ' Chapa ' },
    { id: 'drink', setor: 'Bar' },
    { id: 'fries', setor: null },
  ] as Product[];
  const line = (productId: string | null) => ({ name: 'x', quantity: 1, productId });

  it('lists distinct stations trimmed and in text order', () => {
    expect(stationList([...products, { id: 'z', setor: 'Açaí' } as Product])).toEqual([
      'Açaí',
      'Bar',
      'Chapa',
    ]);
  });

  it('takes queued and open orders, the oldest first', () => {
    const rows = panelRows(
      [
        order('#3'),
        order('#10', { status: 'Entregue' }),
        order('#1000', { status: 'Cancelado' }),
        order('#20000'),
      ],
      [order('fila-ab', { createdAtISO: '2026-03-14T12:00:00Z', naFila: true })],
    );
    expect(rows.map((row) => row.id)).toEqual(['fila-ab', '#3', '#20000']);
  });

  it.each([
    ['Chapa', ['both', 'grill']],
    ['Bar', ['both']],
    [NO_STATION, ['fries', 'queued']],
    [null, ['both', 'grill', 'fries', 'queued']],
  ])('station %s shows %j, each row whole', (station, ids) => {
    const rows = [
      order('both', { lines: [line('grill'), line('drink')] }),
      order('grill', { lines: [line('grill')] }),
      order('fries', { lines: [line('fries')] }),
      order('queued', { lines: [line(null)], naFila: true }),
    ];
    expect(filterByStation(rows, station, products).map((row) => row.id)).toEqual(ids);
  });

  it('pages two rows at a time and falls back to the last page', () => {
    const five = ['a', 'b', 'c', 'd', 'e'].map((id) => order(id));
    expect([0, 1, 2].map((page) => pageOf(five, page).range)).toEqual([
      '1–2 de 5',
      '3–4 de 5',
      '5–5 de 5',
    ]);
    expect(pageOf(five.slice(0, 4), 2)).toMatchObject({ index: 1, count: 2, range: '3–4 de 4' });
    expect(pageOf([], 0)).toMatchObject({ index: 0, count: 1, rows: [] });
  });

  it('pages by what the screen holds when told a page size', () => {
    const twenty = Array.from({ length: 20 }, (_, index) => order(`#${index + 1}`));
    expect(pageOf(twenty, 1, 8)).toMatchObject({ index: 1, count: 3, range: '9–16 de 20' });
    expect(pageOf(twenty, 9, 8).range).toBe('17–20 de 20');
  });

  it.each([
    [1024, 768, 1, 2],
    [1280, 800, 1, 2],
    [768, 1024, 1, 3],
    [390, 844, 1, 2],
    [1920, 1080, 2, 6],
    [320, 400, 1, 2],
  ])(
    'at %ix%i the panel lays out %i column(s), %i rows a page',
    (width, height, columns, perPage) => {
      expect(panelLayout({ width, height })).toEqual({ columns, perPage });
    },
  );
});

describe('WhatsApp notice', () => {
  it('names the store, the status and the tracking link in two paragraphs', () => {
    const ready = order('#12', {
      status: 'Pronto',
      trackingCode: 'ABCD2345EFGH',
      customerPhone: '(11) 98765-4321',
    });
    const message = whatsappMessage(ready, 'Lanchonete', 'http://loja.test/acompanhar.html');
    expect(message).toBe(
      'Lanchonete: seu pedido está pronto (#12).\n\nAcompanhe: http://loja.test/acompanhar.html?c=ABCD2345EFGH',
    );
    expect(whatsappAddress(ready, 'a b')).toBe('https://wa.me/5511987654321?text=a%20b');
  });

  it('leaves out the name, the link and the number when there are none', () => {
    const message = whatsappMessage(order('#1', { trackingCode: 'ABCD2345EFGH' }), '', '');
    expect(message).toBe('recebemos seu pedido (#1).');
    expect(whatsappAddress(order('#1'), 'oi')).toBe('https://wa.me/?text=oi');
  });

  it.each([
    [{}, true],
    [{ origem: 'ifood' }, false],
    [{ origem: 'ifood', customerPhone: '11 98765-4321' }, true],
  ])('%o offers the notice: %s', (change, offered) => {
    expect(offersWhatsapp(order('#1', change))).toBe(offered);
  });
});

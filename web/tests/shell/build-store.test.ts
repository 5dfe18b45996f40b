import { describe, expect, it } from 'vitest';
import { buildStore } from '../../ui/core/shell/build-store';
import { storeRows } from './store-rows';
import { EMPTY_QUEUES, type StoreQueues } from '../../ui/core/queue/stored-queues';
import { displayName, unitSettingsFromTeam } from '../../ui/core/shell/derive';

let next = 1;
function orderRow(fields: Record<string, unknown>) {
  const number = next++;
  return {
    id: `o${number}`,
    order_number: number,
    channel: 'table',
    customer_name: '',
    status: 'new',
    total: '10.50',
    payment_status: 'pending',
    created_at: '2026-12-12T15:04:00Z',
    restaurant_order_items: [{ quantity: 2, product_name: 'X-Burger', product_id: 'p1' }],
    ...fields,
  };
}

const rows = storeRows;

const onTable = (number: number) => ({ restaurant_tables: { table_number: number } });

describe('table totals of the load', () => {
  const tables = [
    { id: 't1', table_number: 1, status: 'occupied', guests: 2, opened_at: '2026-12-12T15:08:00Z' },
    {
      id: 't2',
      table_number: 2,
      status: 'reserved',
      guests: 4,
      reserved_for: '2026-12-12T16:30:00Z',
    },
    { id: 't3', table_number: 3, status: 'free', guests: 0 },
  ];

  it.each([
    ['a new order counts', { status: 'new', total: 20 }, 20],
    [
      'a delivered and paid order does not count',
      { status: 'delivered', payment_status: 'paid', total: 20 },
      0,
    ],
    [
      'a delivered but unpaid order still counts',
      { status: 'delivered', payment_status: 'pending', total: 20 },
      20,
    ],
    ['a cancelled order does not count', { status: 'cancelled', total: 20 }, 0],
    [
      'a paid order not yet delivered counts',
      { status: 'ready', payment_status: 'paid', total: 20 },
      20,
    ],
  ])('%s', (_case, fields, expected) => {
    const store = buildStore(
      rows({ tables, orders: [orderRow({ ...fields, ...onTable(1) })] }),
      EMPTY_QUEUES,
    );
    expect(store.data.tables[0]?.total).toBe(expected);
  });

  it('sums totals and received payments of the open orders of each table only', () => {
    const orders = [
      orderRow({ id: 'a', total: '30', ...onTable(1) }),
      orderRow({ id: 'b', total: 12.5, ...onTable(1) }),
      orderRow({ id: 'c', total: 99, status: 'cancelled', ...onTable(1) }),
      orderRow({ id: 'd', total: 7, ...onTable(2) }),
      orderRow({ id: 'e', total: 5, channel: 'counter' }),
    ];
    const payments = [
      { order_id: 'a', valor: '10' },
      { order_id: 'a', valor: 5 },
      { order_id: 'c', valor: 99 },
      { order_id: 'd', valor: 7 },
    ];
    const [first, second, third] = buildStore(rows({ tables, orders, payments }), EMPTY_QUEUES).data
      .tables;
    expect([first?.total, first?.recebido]).toEqual([42.5, 15]);
    expect([second?.total, second?.recebido]).toEqual([7, 7]);
    expect([third?.total, third?.recebido]).toEqual([0, 0]);
  });

  it('shows the opening time, else the reservation time, as HH:MM', () => {
    const [first, second, third] = buildStore(rows({ tables }), EMPTY_QUEUES).data.tables;
    expect(first?.openedAt).toMatch(/^\d{2}:\d{2}$/);
    expect(second?.openedAt).toMatch(/^\d{2}:\d{2}$/);
    expect(first?.openedAt).not.toBe(second?.openedAt);
    expect(third).not.toHaveProperty('openedAt');
    expect(first?.status).toBe('Ocupada');
  });
});

describe('customer counts of the load', () => {
  it('counts and sums the loaded orders whose customer text matches exactly, cancelled included', () => {
    const customers = [
      { id: 'c1', name: 'Ana', phone: null },
      { id: 'c2', name: 'Bruno', phone: '11 9999' },
      { id: 'c3', name: 'Carla' },
    ];
    const orders = [
      orderRow({ customer_name: 'Ana', total: 10 }),
      orderRow({ customer_name: 'Ana', total: '5.25', status: 'cancelled' }),
      orderRow({ customer_name: 'ana', total: 100 }),
      orderRow({ customer_name: 'Bruno', total: 8 }),
    ];
    const [ana, bruno, carla] = buildStore(rows({ customers, orders }), EMPTY_QUEUES).data
      .customers;
    expect([ana?.orders, ana?.total]).toEqual([2, 15.25]);
    expect([bruno?.orders, bruno?.total, bruno?.phone]).toEqual([1, 8, '11 9999']);
    expect([carla?.orders, carla?.total, carla?.phone]).toEqual([0, 0, '']);
  });
});

describe('order records of the load', () => {
  it('names an unnamed table order after its table and a counter order after its channel', () => {
    const orders = [
      orderRow({ ...onTable(3) }),
      orderRow({ channel: 'counter' }),
      orderRow({ customer_name: 'Zé' }),
    ];
    const [table, counter, named] = buildStore(rows({ orders }), EMPTY_QUEUES).data.orders;
    expect(table?.customer).toBe('Mesa 03');
    expect(counter?.customer).toBe('Balcão');
    expect(named?.customer).toBe('Zé');
    expect(table?.items).toBe(2);
    expect(table?.total).toBe(10.5);
    expect(table?.id).toMatch(/^#\d+$/);
  });

  it('shows a queued status change over the loaded status, marked pending', () => {
    const queues: StoreQueues = {
      ...EMPTY_QUEUES,
      statuses: [{ dbId: 'q1', status: 'Pronto', em: '2026-12-12T15:00:00Z', tentativas: 1 }],
    };
    const [changed, untouched] = buildStore(
      rows({ orders: [orderRow({ id: 'q1' }), orderRow({ id: 'q2' })] }),
      queues,
    ).data.orders;
    expect(changed?.status).toBe('Pronto');
    expect(changed?.statusPendente).toBe(true);
    expect(untouched?.status).toBe('Novo');
    expect(untouched?.statusPendente).toBeUndefined();
  });
});

describe('products of the load', () => {
  it('takes costs from the cost rows and lays pending writes over the loaded rows', () => {
    const products = [
      {
        id: 'p1',
        name: 'Suco',
        price: '7.00',
        is_available: true,
        restaurant_categories: { name: 'Bebidas' },
      },
      { id: 'p2', name: 'Pastel', price: 9, is_available: true, restaurant_categories: null },
    ];
    const costs = [
      { product_id: 'p1', custo_calculado: '2.5', ingredientes: 3, ingredientes_sem_custo: 1 },
    ];
    const queues: StoreQueues = {
      ...EMPTY_QUEUES,
      writes: [
        {
          alvo: 'p2',
          entidade: 'disponibilidade',
          operacao: 'atualizar',
          dados: { available: false },
          em: '',
          tentativas: 0,
        },
        {
          alvo: 'p9',
          entidade: 'produto',
          operacao: 'criar',
          dados: { name: 'Novo', price: 3 },
          em: '',
          tentativas: 0,
        },
      ],
    };
    const store = buildStore(rows({ products, costs }), queues);
    const [suco, pastel, novo] = store.data.products;
    expect([
      suco?.custoCalculado,
      suco?.ingredientes,
      suco?.ingredientesSemCusto,
      suco?.category,
    ]).toEqual([2.5, 3, 1, 'Bebidas']);
    expect([pastel?.custoCalculado, pastel?.ingredientes, pastel?.category]).toEqual([
      null,
      0,
      'Outros',
    ]);
    expect([pastel?.available, pastel?.pendente]).toEqual([false, true]);
    expect([novo?.id, novo?.name, novo?.pendente]).toEqual(['p9', 'Novo', true]);
    expect(store.loaded.products.map((product) => product.pendente)).toEqual([
      undefined,
      undefined,
    ]);
  });
});

describe('unit settings and display name', () => {
  it.each([
    [
      'metadata trade name, trimmed',
      { name: 'Loja', metadata: { tradeName: ' Bar do Zé ', serviceFee: 12 } },
      'Bar do Zé',
      12,
    ],
    [
      'store name when the trade name is blank',
      { name: ' Cantina ', metadata: { tradeName: '  ' } },
      'Cantina',
      10,
    ],
    ['fixed text when both are missing', { name: '', metadata: null }, 'Minha unidade', 10],
    ['zero service fee is kept', { name: 'x', metadata: { serviceFee: 0 } }, 'x', 0],
  ])('%s', (_case, team, tradeName, fee) => {
    const settings = unitSettingsFromTeam(team);
    expect(settings.tradeName).toBe(tradeName);
    expect(settings.serviceFee).toBe(fee);
    expect(settings.phone).toBe('');
  });

  it.each([
    ['profile names', { first_name: 'Ana', last_name: 'Lima' }, {}, 'Ana Lima'],
    [
      'sign-up data fills a blank profile field',
      { first_name: 'Ana', last_name: '' },
      { last_name: 'Souza' },
      'Ana Souza',
    ],
    ['no last name', null, { first_name: ' Bia ' }, 'Bia'],
    ['nothing at all', null, null, null],
  ])('%s', (_case, profile, metadata, expected) => {
    expect(displayName(profile, metadata)).toBe(expected);
  });
});

import { afterEach, describe, expect, it } from 'vitest';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import { queueHeadlines, queuedOrderErrorLine } from '../../ui/core/shell/queue-banners';
import { isIntegrityError, isRejection, queuedErrorShown } from '../../ui/core/queue/failure-class';
import { EMPTY_QUEUES, type QueuedOrder } from '../../ui/core/queue/stored-queues';

const money = (amount: number) => `R$ ${amount.toFixed(2)}`;
const queued = (fields: Partial<QueuedOrder>): QueuedOrder => ({
  clientId: 'c',
  teamId: 't',
  orderType: 'Mesa',
  itens: [
    { product_id: 'p1', quantity: 2, name: 'Suco', price: 7.5 },
    { product_id: 'p2', quantity: 1, name: 'Pastel', price: 9 },
  ],
  criadoEm: '',
  tentativas: 0,
  ...fields,
});

describe('queue banners', () => {
  it('shows nothing for empty queues', () => {
    expect(queueHeadlines(EMPTY_QUEUES, money)).toEqual({});
  });

  it('counts each queue with singular and plural wording and sums the queued orders', () => {
    const write = {
      alvo: 'p',
      entidade: 'produto' as const,
      operacao: 'criar' as const,
      dados: { a: 1 },
      em: '',
      tentativas: 0,
    };
    const status = { dbId: 'o', status: 'Pronto', em: '', tentativas: 0 };
    expect(
      queueHeadlines({ orders: [queued({})], statuses: [status], writes: [write, write] }, money),
    ).toEqual({
      writes: '2 cadastros aguardando envio',
      statuses: '1 mudança de estado aguardando envio',
      orders: '1 pedido aguardando envio · R$ 24.00',
    });
    expect(
      queueHeadlines({ ...EMPTY_QUEUES, orders: [queued({}), queued({})] }, money).orders,
    ).toBe('2 pedidos aguardando envio · R$ 48.00');
  });

  it.each([
    ['no error', queued({}), null],
    [
      'network failure on a table',
      queued({ tableNumber: 4, ultimoErro: 'Failed to fetch', tentativas: 3 }),
      'Mesa 04 — Sem conexão com o servidor',
    ],
    [
      'rejection retried',
      queued({ orderType: 'Balcão', ultimoErro: 'Error: Produto indisponível', tentativas: 2 }),
      'Balcão — Produto indisponível (2 tentativas)',
    ],
    [
      'rejection on first attempt',
      queued({ orderType: 'Delivery', ultimoErro: 'Canal inválido', tentativas: 1 }),
      'Delivery — Canal inválido',
    ],
  ])('error line: %s', (_case, order, expected) => {
    expect(queuedOrderErrorLine(order)).toBe(expected);
  });

  it("speak the reader's language", () => {
    definirIdioma('en');
    const order = queued({ orderType: 'Balcão', ultimoErro: 'Failed to fetch' });
    expect(queueHeadlines({ ...EMPTY_QUEUES, orders: [order] }, money).orders).toBe(
      '1 order waiting to be sent · R$ 24.00',
    );
    expect(queuedOrderErrorLine(order)).toBe('Counter — No connection to the server');
    expect(
      queuedOrderErrorLine(queued({ ultimoErro: 'Produto indisponível', tentativas: 3 })),
    ).toBe('Table — Produto indisponível (3 attempts)');
  });
});

afterEach(() => definirIdioma('pt-BR'));

describe('failure classes', () => {
  it.each([
    ['Produto indisponível', true, false],
    ['Acesso negado', true, false],
    ['PRODUTO INDISPONÍVEL NESTA LOJA', true, false],
    ['ERROR: Duplicate Key value', false, true],
    ['duplicate key value violates unique constraint "x"', false, true],
    ['new row violates row-level security policy', false, true],
    ['Failed to fetch', false, false],
  ])('%s', (text, rejection, integrity) => {
    expect(isRejection(text)).toBe(rejection);
    expect(isIntegrityError(text)).toBe(integrity);
  });

  it('shows a rejection without its error kind, stack or address, cut at 120 characters', () => {
    expect(queuedErrorShown('TypeError:   Quantidade inválida\n    at x (a.js:1)')).toBe(
      'Quantidade inválida',
    );
    expect(queuedErrorShown('Acesso negado at https://api.test/rest')).toBe('Acesso negado');
    const long = `Canal inválido ${'x'.repeat(200)}`;
    expect(queuedErrorShown(long)).toBe(`${long.slice(0, 117)}...`);
  });
});

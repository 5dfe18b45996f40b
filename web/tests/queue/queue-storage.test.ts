// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import {
  discardQueuedOrder,
  keepOrder,
  orderQueueKey,
  readOrderQueue,
  type QueuedOrderEntry,
} from '../../ui/core/queue/order-queue';
import { overwritableBy } from '../../ui/core/queue/status-guard';
import { queueStatusChange, readStatusQueue } from '../../ui/core/queue/status-queue';
import { queueWrite, readWriteQueue, withWrite } from '../../ui/core/queue/write-queue';
import { placeholderOrder } from '../../ui/core/queue/order-placeholder';
import { readDiary } from '../../ui/core/diary/log';
import type { QueuedWrite } from '../../ui/core/queue/stored-queues';

const TEAM = 'loja-1';

function queuedOrder(clientId: string, change: Partial<QueuedOrderEntry> = {}): QueuedOrderEntry {
  return {
    clientId,
    teamId: TEAM,
    orderType: 'Balcão',
    itens: [{ product_id: 'p1', quantity: 2, name: 'Pastel', price: 8.5 }],
    criadoEm: '2026-03-14T18:05:00.000Z',
    tentativas: 0,
    ...change,
  };
}

beforeEach(() => localStorage.clear());

describe('order queue storage', () => {
  it('keeps one entry per client id and answers that it is stored', () => {
    expect(keepOrder(queuedOrder('abc-1'))).toBe(true);
    expect(keepOrder(queuedOrder('abc-1', { tentativas: 3 }))).toBe(true);
    expect(readOrderQueue(TEAM)).toEqual([queuedOrder('abc-1')]);
  });

  it('answers false when the storage refuses the write, so nobody is told the order is kept', () => {
    const setItem = vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    try {
      expect(keepOrder(queuedOrder('abc-2'))).toBe(false);
    } finally {
      setItem.mockRestore();
    }
    expect(readOrderQueue(TEAM)).toEqual([]);
  });

  it.each([
    ['text that is not JSON', '{nope'],
    ['an object', '{"clientId":"x"}'],
    [
      'entries of the wrong shape',
      JSON.stringify([{ clientId: 'x', teamId: TEAM, itens: [] }, { teamId: TEAM }, 7]),
    ],
  ])('reads %s as an empty queue', (_name, stored) => {
    localStorage.setItem(orderQueueKey(TEAM), stored);
    expect(readOrderQueue(TEAM)).toEqual([]);
  });

  it('discarding removes the entry, drops the key with the last one and logs it', () => {
    keepOrder(queuedOrder('abc-3', { tentativas: 4, ultimoErro: 'duplicate key value' }));
    discardQueuedOrder(TEAM, 'abc-3');
    expect(localStorage.getItem(orderQueueKey(TEAM))).toBeNull();
    expect(readDiary().at(-1)).toMatchObject({
      nome: 'QUEUE_ORDER_DISCARDED',
      dados: { pedido: 'abc-3', tentativas: 4, motivo: 'duplicate key value' },
    });
  });
});

describe('status queue', () => {
  it('keeps one change per order, the newest last', () => {
    queueStatusChange(TEAM, { dbId: 'o1', status: 'Preparando', em: 't1', tentativas: 0 });
    queueStatusChange(TEAM, { dbId: 'o2', status: 'Pronto', em: 't2', tentativas: 0 });
    queueStatusChange(TEAM, { dbId: 'o1', status: 'Pronto', em: 't3', tentativas: 0 });
    expect(readStatusQueue(TEAM).map((entry) => [entry.dbId, entry.status])).toEqual([
      ['o2', 'Pronto'],
      ['o1', 'Pronto'],
    ]);
  });

  it.each([
    ['Novo', []],
    ['Preparando', ['Novo']],
    ['Pronto', ['Novo', 'Preparando']],
    ['Saiu para entrega', ['Novo', 'Preparando', 'Pronto']],
    ['Entregue', ['Novo', 'Preparando', 'Pronto', 'Saiu para entrega']],
    ['Cancelado', ['Novo', 'Preparando', 'Pronto', 'Saiu para entrega']],
    ['Desconhecido', []],
  ])('a queued "%s" may overwrite %j', (target, allowed) => {
    expect(overwritableBy(target)).toEqual(allowed);
  });
});

describe('write queue merge', () => {
  const write = (change: Partial<QueuedWrite>): QueuedWrite => ({
    alvo: 'p1',
    entidade: 'produto',
    operacao: 'atualizar',
    dados: { name: 'Pastel' },
    em: 't1',
    tentativas: 0,
    ...change,
  });

  it('two edits of a new product give one creation with the later fields, moved last', () => {
    const queue = withWrite(
      [
        write({ operacao: 'criar', dados: { name: 'Pastel', price: 8 }, tentativas: 2 }),
        write({ alvo: 'c1', entidade: 'cliente' }),
      ],
      write({ dados: { price: 9 }, em: 't2' }),
    );
    expect(queue).toEqual([
      write({ alvo: 'c1', entidade: 'cliente' }),
      write({ operacao: 'criar', dados: { name: 'Pastel', price: 9 }, em: 't2', tentativas: 2 }),
    ]);
  });

  it('toggling availability twice leaves one entry with the last value', () => {
    let queue: QueuedWrite[] = [];
    for (const available of [false, true]) {
      queue = withWrite(queue, write({ entidade: 'disponibilidade', dados: { available } }));
    }
    expect(queue).toEqual([write({ entidade: 'disponibilidade', dados: { available: true } })]);
  });

  it('the same row in another kind is another entry', () => {
    expect(
      withWrite([write({})], write({ entidade: 'disponibilidade', dados: { available: false } })),
    ).toHaveLength(2);
  });

  it('never queues sample products, and logs what it queues', () => {
    expect(queueWrite(TEAM, write({ alvo: 'demo-3' }))).toBe(false);
    expect(queueWrite(TEAM, write({}))).toBe(true);
    expect(readWriteQueue(TEAM).map((entry) => entry.alvo)).toEqual(['p1']);
    expect(readDiary().at(-1)).toMatchObject({
      nome: 'WRITE_QUEUED',
      dados: { entidade: 'produto', alvo: 'p1', operacao: 'atualizar' },
    });
  });
});

describe('queued order placeholder', () => {
  it.each([
    [{ orderType: 'Mesa', tableNumber: 4 }, 'Mesa 04'],
    [{ orderType: 'Mesa' }, 'Mesa'],
    [{ orderType: 'Delivery' }, 'Delivery'],
  ])('%o is shown for "%s"', (change, customer) => {
    const order = placeholderOrder(queuedOrder('3f2a9c', change));
    expect(order).toMatchObject({
      id: 'fila-3f2a',
      customer,
      status: 'Novo',
      total: 17,
      items: 2,
      naFila: true,
      createdAtISO: '2026-03-14T18:05:00.000Z',
    });
    expect(order.dbId).toBeUndefined();
  });

  it('takes the point-of-sale total when given one', () => {
    expect(placeholderOrder(queuedOrder('x'), 18.7).total).toBe(18.7);
  });
});

// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { beforeEach, describe, expect, it } from 'vitest';
import { readDiary } from '../../ui/core/diary/log';
import { QueueFlusher, STATUS_OVERTAKEN, type FlushSenders } from '../../ui/core/queue/flush';
import {
  keepOrder,
  readOrderQueue,
  removeQueuedOrder,
  type QueuedOrderEntry,
} from '../../ui/core/queue/order-queue';
import { queueStatusChange, readStatusQueue } from '../../ui/core/queue/status-queue';
import { queueWrite, readWriteQueue } from '../../ui/core/queue/write-queue';

const TEAM = 'loja-1';
const order = (clientId: string): QueuedOrderEntry => ({
  clientId,
  teamId: TEAM,
  orderType: 'Balcão',
  itens: [{ product_id: 'p1', quantity: 1, name: 'Pastel', price: 8 }],
  criadoEm: '2026-03-14T18:00:00.000Z',
  tentativas: 0,
});

const NETWORK = new TypeError('Failed to fetch');

/** Senders that answer from per-id scripts and record what reached them. */
function scriptedSenders(script: Record<string, unknown>) {
  const sent: string[] = [];
  const answer = async (id: string) => {
    sent.push(id);
    const outcome = script[id];
    if (outcome instanceof Error || typeof outcome === 'object') throw outcome;
    return outcome !== false;
  };
  const senders: FlushSenders = {
    sendOrder: async (entry) => {
      await answer(entry.clientId);
      removeQueuedOrder(TEAM, entry.clientId);
    },
    sendStatus: (dbId) => answer(dbId),
    sendWrite: async (entry) => void (await answer(entry.alvo)),
  };
  return { senders, sent };
}

function flusher(senders: FlushSenders) {
  const sending = signal(false);
  let changes = 0;
  const instance = new QueueFlusher({
    ...senders,
    teamId: () => TEAM,
    sending,
    queuesChanged: () => void changes++,
    now: () => Date.parse('2026-03-14T18:01:30.000Z'),
  });
  return { instance, sending, changes: () => changes };
}

const events = (name: string) => readDiary().filter((entry) => entry.nome === name);

beforeEach(() => localStorage.clear());

describe('queue flush', () => {
  it('sends the first order, stops at a network failure and keeps it and those after it', async () => {
    for (const id of ['a', 'b', 'c']) keepOrder(order(id));
    const { senders, sent } = scriptedSenders({ b: NETWORK });
    const { instance, sending } = flusher(senders);
    await instance.flush();
    expect(sent).toEqual(['a', 'b']);
    expect(readOrderQueue(TEAM).map((entry) => [entry.clientId, entry.tentativas])).toEqual([
      ['b', 1],
      ['c', 0],
    ]);
    expect(readOrderQueue(TEAM)[0]?.ultimoErro).toBe('Failed to fetch');
    expect(events('QUEUE_FLUSH_STARTED')[0]?.dados).toEqual({ pendentes: 3 });
    expect(events('QUEUE_ORDER_SENT')[0]?.dados).toEqual({
      pedido: 'a',
      tentativas: 0,
      esperouSegundos: 90,
    });
    expect(events('QUEUE_FLUSH_STOPPED')[0]?.dados).toEqual({
      pedido: 'b',
      motivo: 'Failed to fetch',
      restantes: 2,
    });
    expect(sending.value).toBe(false);
  });

  it.each([
    ['a rejection', { message: 'Produto indisponível: Pastel' }, 'ORDER_REJECTED'],
    [
      'an integrity error',
      { message: 'duplicate key value violates unique constraint "x"', code: '23505' },
      'QUEUE_ORDER_SET_ASIDE',
    ],
  ])(
    'keeps an order refused with %s and carries on with the next',
    async (_name, failure, event) => {
      keepOrder(order('a'));
      keepOrder(order('b'));
      const { senders, sent } = scriptedSenders({ a: failure });
      await flusher(senders).instance.flush();
      expect(sent).toEqual(['a', 'b']);
      expect(readOrderQueue(TEAM).map((entry) => [entry.clientId, entry.tentativas])).toEqual([
        ['a', 1],
      ]);
      expect(events(event)).toHaveLength(1);
      expect(events('QUEUE_FLUSH_STOPPED')).toHaveLength(0);
    },
  );

  it('sends status changes after the orders, dropping what another terminal overtook', async () => {
    queueStatusChange(TEAM, { dbId: 'moved', status: 'Preparando', em: 't1', tentativas: 0 });
    queueStatusChange(TEAM, { dbId: 'fresh', status: 'Pronto', em: 't2', tentativas: 0 });
    queueStatusChange(TEAM, { dbId: 'noop', status: 'Novo', em: 't3', tentativas: 0 });
    queueStatusChange(TEAM, { dbId: 'refused', status: 'Cancelado', em: 't4', tentativas: 0 });
    const { senders, sent } = scriptedSenders({
      moved: false,
      refused: new Error('Acesso negado'),
    });
    await flusher(senders).instance.flush();
    expect(sent).toEqual(['moved', 'fresh', 'refused']);
    expect(readStatusQueue(TEAM)).toEqual([]);
    expect(events('STATUS_DROPPED').map((entry) => entry.dados)).toEqual([
      { pedido: 'moved', para: 'Preparando', motivo: STATUS_OVERTAKEN },
      { pedido: 'refused', motivo: 'Acesso negado' },
    ]);
    expect(events('STATUS_SENT')[0]?.dados).toEqual({
      pedido: 'fresh',
      para: 'Pronto',
      tentativas: 0,
    });
  });

  it('a status change that cannot reach the server stops the status flush but not the writes', async () => {
    queueStatusChange(TEAM, { dbId: 's1', status: 'Pronto', em: 't1', tentativas: 0 });
    queueStatusChange(TEAM, { dbId: 's2', status: 'Pronto', em: 't2', tentativas: 0 });
    queueWrite(TEAM, {
      alvo: 'p1',
      entidade: 'disponibilidade',
      operacao: 'atualizar',
      dados: { available: false },
      em: 't',
      tentativas: 0,
    });
    const { senders, sent } = scriptedSenders({ s1: NETWORK });
    await flusher(senders).instance.flush();
    expect(sent).toEqual(['s1', 'p1']);
    expect(readStatusQueue(TEAM).map((entry) => [entry.dbId, entry.tentativas])).toEqual([
      ['s1', 1],
      ['s2', 0],
    ]);
    expect(readWriteQueue(TEAM)).toEqual([]);
  });

  it.each([
    ['an integrity error', { message: 'duplicate key value' }, []],
    ['a rejection', { message: 'Acesso negado' }, []],
    ['a network failure', NETWORK, ['p1', 'p2']],
  ])('a write failing with %s leaves %j queued', async (_name, failure, left) => {
    for (const alvo of ['p1', 'p2']) {
      queueWrite(TEAM, {
        alvo,
        entidade: 'produto',
        operacao: 'criar',
        dados: { name: alvo },
        em: 't',
        tentativas: 0,
      });
    }
    const { senders } = scriptedSenders({ p1: failure });
    await flusher(senders).instance.flush();
    expect(readWriteQueue(TEAM).map((entry) => entry.alvo)).toEqual(left);
  });

  it('a trigger during a running flush does nothing', async () => {
    keepOrder(order('a'));
    let release: () => void = () => undefined;
    const senders: FlushSenders = {
      sendOrder: (entry) =>
        new Promise<void>((done) => (release = done)).then(() =>
          removeQueuedOrder(TEAM, entry.clientId),
        ),
      sendStatus: async () => true,
      sendWrite: async () => undefined,
    };
    const { instance, sending } = flusher(senders);
    const first = instance.flush();
    expect(sending.value).toBe(true);
    await instance.flush();
    expect(readOrderQueue(TEAM)).toHaveLength(1);
    release();
    await first;
    expect(readOrderQueue(TEAM)).toEqual([]);
  });
});

import { describe, expect, it } from 'vitest';
import { fetchTracking } from '../../acompanhar/tracking-request';
import {
  isWellFormedCode,
  normaliseCode,
  orderView,
  type TrackingReply,
} from '../../acompanhar/tracking-view';

const reply = (canal: string, situacao: string): TrackingReply => ({
  numero: 42,
  loja: 'Lanchonete <b>da Praça</b>',
  canal,
  situacao,
  itens: [{ quantidade: 2, nome: 'Pastel' }],
  total: 17,
});

const doneSteps = (view: ReturnType<typeof orderView>) =>
  view.steps?.filter((step) => step.done).map((step) => step.name) ?? null;

describe('tracking view', () => {
  it.each([
    ['counter', 'new', 'Recebido', 'A cozinha já foi avisada.', ['Recebido'], 4],
    [
      'counter',
      'ready',
      'Pronto',
      'Pode retirar no balcão.',
      ['Recebido', 'Em preparo', 'Pronto'],
      4,
    ],
    [
      'delivery',
      'ready',
      'Pronto',
      'Já vai sair para entrega.',
      ['Recebido', 'Em preparo', 'Pronto'],
      5,
    ],
    [
      'counter',
      'out_for_delivery',
      'Saiu para entrega',
      'Está a caminho do seu endereço.',
      ['Recebido', 'Em preparo', 'Pronto', 'Saiu para entrega'],
      5,
    ],
    [
      'delivery',
      'delivered',
      'Entregue',
      'Bom apetite!',
      ['Recebido', 'Em preparo', 'Pronto', 'Saiu para entrega', 'Entregue'],
      5,
    ],
    ['counter', 'lost_in_space', 'Em andamento', 'Fale com a loja se precisar de detalhes.', [], 4],
  ])('%s order in %s reads %s', (canal, situacao, label, hint, done, length) => {
    const view = orderView(reply(canal, situacao));
    expect(view.label).toBe(label);
    expect(view.hint).toBe(hint);
    expect(doneSteps(view)).toEqual(done);
    expect(view.steps).toHaveLength(length);
  });

  it.each([
    ['delivered', true, false],
    ['cancelled', true, true],
    ['preparing', false, false],
    ['lost_in_space', false, false],
  ])('status %s: finished %s, cancelled %s', (situacao, finished, cancelled) => {
    const view = orderView(reply('counter', situacao));
    expect(view.finished).toBe(finished);
    expect(view.cancelled).toBe(cancelled);
    if (cancelled) expect(view.steps).toBeNull();
  });

  it('names the order, the store and the items as plain text', () => {
    const view = orderView(reply('delivery', 'preparing'));
    expect(view.title).toBe('Pedido #42 · Em preparo');
    expect(view.storeLine).toBe('Lanchonete <b>da Praça</b> · Delivery');
    expect(view.items).toEqual(['2x Pastel']);
    expect(orderView({ ...reply('counter', 'new'), total: null }).total).toBe(0);
  });

  it.each([
    [' abcd2345efgh ', 'ABCD2345EFGH', true],
    ['ABCD2345EFG', 'ABCD2345EFG', false],
    [null, '', false],
  ])('code %j reads %j (well formed: %s)', (typed, code, valid) => {
    expect(normaliseCode(typed)).toBe(code);
    expect(isWellFormedCode(normaliseCode(typed))).toBe(valid);
  });
});

describe('tracking request', () => {
  it('posts the code with the publishable key and reads the reply', async () => {
    const seen: { url: string; init: RequestInit }[] = [];
    const fetcher = (async (url: string, init: RequestInit) => {
      seen.push({ url, init });
      return new Response(JSON.stringify(reply('counter', 'new')), { status: 200 });
    }) as unknown as typeof fetch;
    const answer = await fetchTracking(
      { url: 'http://api.test/', key: 'sb_publishable_x' },
      'ABCD2345EFGH',
      fetcher,
    );
    expect(answer?.numero).toBe(42);
    expect(seen[0]?.url).toBe('http://api.test/rest/v1/rpc/acompanhar_pedido');
    expect(seen[0]?.init.headers).toEqual({
      'Content-Type': 'application/json',
      apikey: 'sb_publishable_x',
      Authorization: 'Bearer sb_publishable_x',
    });
    expect(seen[0]?.init.body).toBe('{"p_codigo":"ABCD2345EFGH"}');
  });

  it.each([
    [new Response('null', { status: 200 }), null],
    [new Response('{"message":"slow down"}', { status: 429 }), 'HTTP 429'],
  ])('answers %s', async (response, expected) => {
    const fetcher = (async () => response) as unknown as typeof fetch;
    const call = fetchTracking({ url: 'http://api.test', key: 'k' }, 'ABCD2345EFGH', fetcher);
    if (expected === null) await expect(call).resolves.toBeNull();
    else await expect(call).rejects.toThrow(expected);
  });
});

import { describe, expect, it } from 'vitest';
import { fetchTracking } from '../../acompanhar/tracking-request';
import {
  formatReais,
  isWellFormedCode,
  normaliseCode,
  orderView,
  type TrackingReply,
} from '../../acompanhar/tracking-view';
import type { LanguageCode } from '../../ui/core/i18n/languages';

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
    const view = orderView(reply(canal, situacao), 'pt-BR');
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
    const view = orderView(reply('counter', situacao), 'pt-BR');
    expect(view.finished).toBe(finished);
    expect(view.cancelled).toBe(cancelled);
    if (cancelled) expect(view.steps).toBeNull();
  });

  it('names the order, the store and the items as plain text', () => {
    const view = orderView(reply('delivery', 'preparing'), 'pt-BR');
    expect(view.title).toBe('Pedido #42 · Em preparo');
    expect(view.storeLine).toBe('Lanchonete <b>da Praça</b> · Delivery');
    expect(view.items).toEqual(['2x Pastel']);
    expect(view.total).toBe('R$\u00a017,00');
    expect(orderView({ ...reply('counter', 'new'), total: null }, 'pt-BR').total).toBe(
      'R$\u00a00,00',
    );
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

describe("tracking view in the reader's language", () => {
  it.each<[LanguageCode, string, string, string, string, string[]]>([
    [
      'en',
      'delivery',
      'ready',
      'Ready',
      'It is about to leave for delivery.',
      ['Received', 'Preparing', 'Ready', 'Out for delivery', 'Delivered'],
    ],
    [
      'es',
      'counter',
      'preparing',
      'Preparando',
      'Tu pedido se está haciendo ahora.',
      ['Recibido', 'Preparando', 'Listo', 'Entregado'],
    ],
    ['en', 'counter', 'cancelled', 'Cancelled', 'Ask the store for the reason.', []],
    ['es', 'delivery', 'cancelled', 'Cancelado', 'Pregunta en el local el motivo.', []],
  ])('%s: %s order in %s reads %s', (language, canal, situacao, label, hint, steps) => {
    const view = orderView(reply(canal, situacao), language);
    expect([view.label, view.hint]).toEqual([label, hint]);
    expect(view.steps?.map((step) => step.name) ?? []).toEqual(steps);
  });

  it.each<[LanguageCode, string, string]>([
    ['pt-BR', 'Em andamento', 'Fale com a loja se precisar de detalhes.'],
    ['en', 'In progress', 'Talk to the store if you need details.'],
    ['es', 'En curso', 'Habla con el local si necesitas detalles.'],
  ])('%s: an unknown status reads %s and lights no step', (language, label, hint) => {
    const view = orderView(reply('delivery', 'lost_in_space'), language);
    expect([view.label, view.hint]).toEqual([label, hint]);
    expect(view.steps).toHaveLength(5);
    expect(doneSteps(view)).toEqual([]);
    expect(view.finished).toBe(false);
  });

  it.each<[LanguageCode, string, string]>([
    ['pt-BR', 'Pedido #42 · Recebido', 'Lanchonete <b>da Praça</b> · Balcão'],
    ['en', 'Order #42 · Received', 'Lanchonete <b>da Praça</b> · Counter'],
    ['es', 'Pedido #42 · Recibido', 'Lanchonete <b>da Praça</b> · Mostrador'],
  ])('%s names the order %j', (language, title, storeLine) => {
    const view = orderView(reply('counter', 'new'), language);
    expect([view.title, view.storeLine]).toEqual([title, storeLine]);
  });

  // The store sells in reais whatever the reader's language: an English
  // reader must never see a dollar sign, a Spanish one never "BRL".
  it.each<[LanguageCode, number, string]>([
    ['pt-BR', 1234.5, 'R$\u00a01.234,50'],
    ['en', 30.5, 'R$30.50'],
    ['en', 1234.5, 'R$1,234.50'],
    ['es', 30.5, '30,50\u00a0R$'],
    ['es', 12345.5, '12.345,50\u00a0R$'],
  ])('%s writes %d reais as %j', (language, amount, written) => {
    expect(formatReais(amount, language)).toBe(written);
    expect(orderView({ ...reply('counter', 'new'), total: amount }, language).total).toBe(written);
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

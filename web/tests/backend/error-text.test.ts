import { describe, expect, it } from 'vitest';
import {
  backendErrorText,
  edgeFunctionFailure,
  GENERIC_BACKEND_ERROR,
} from '../../ui/core/backend/error-text';

describe('backend error text', () => {
  it.each([
    [
      'message, empty details, hint and code',
      { message: 'duplicate key', details: '', hint: 'use another name', code: '23505' },
      'duplicate key — use another name [23505]',
    ],
    ['all three parts without code', { message: 'a', details: 'b', hint: 'c' }, 'a — b — c'],
    ['details alone', { details: 'only details', code: 'P0001' }, 'only details [P0001]'],
    [
      'blank texts only',
      { message: '  ', details: null, hint: undefined, code: 'X' },
      GENERIC_BACKEND_ERROR,
    ],
    ['no texts at all', {}, GENERIC_BACKEND_ERROR],
    ['not an object', 'boom', GENERIC_BACKEND_ERROR],
    ['null', null, GENERIC_BACKEND_ERROR],
  ])('%s', (_case, error, expected) => {
    expect(backendErrorText(error)).toBe(expected);
  });
});

function httpError(
  status: number,
  body: string,
  message = 'Edge Function returned a non-2xx status code',
) {
  return { message, context: new Response(body, { status }) };
}

describe('edge-function failure text', () => {
  const fallback = 'Não foi possível enviar a solicitação. Tente novamente.';

  it.each([
    [
      '400 with a JSON error text',
      httpError(400, '{"error":"Código de convite inválido"}'),
      null,
      'Código de convite inválido',
    ],
    ['500 with a body that is not JSON', httpError(500, '<html>oops</html>'), null, fallback],
    ['JSON body whose error is not text', httpError(400, '{"error":{"x":1}}'), null, fallback],
    ['network error with its own message', { message: 'Failed to fetch' }, null, 'Failed to fetch'],
    ['non-2xx message in another case', { message: 'NON-2XX STATUS CODE' }, null, fallback],
    ['empty message', { message: '' }, null, fallback],
    [
      '200 whose data carries an error text',
      null,
      { error: 'Você já pertence a uma equipe' },
      'Você já pertence a uma equipe',
    ],
  ])('%s', async (_case, error, data, expected) => {
    expect(await edgeFunctionFailure(error, data, fallback)).toBe(expected);
  });

  it('is a success without an error and without an error text in the data', async () => {
    expect(await edgeFunctionFailure(null, { ok: true }, fallback)).toBeNull();
    expect(await edgeFunctionFailure(null, null, fallback)).toBeNull();
  });

  it('reads the body even when the response was already consumed by a clone', async () => {
    const error = httpError(403, '{"error":"Sem permissão"}');
    await error.context.clone().text();
    expect(await edgeFunctionFailure(error, null, fallback)).toBe('Sem permissão');
  });
});

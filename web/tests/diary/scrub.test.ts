import { describe, expect, it } from 'vitest';
import { scrub, scrubText } from '../../ui/core/diary/scrub';

const jwt =
  'eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.SflKxwRJSMeKKF2QT4fwpMeJf36POk6yJV_adQssw5c';

describe('scrubbing of logged texts', () => {
  it.each([
    [
      'an access token inside a failure text',
      `falhou com ${jwt} no fim`,
      'falhou com [jwt] no fim',
    ],
    ['a payment key', 'chave sk_live_abc123XYZ usada', 'chave [chave-stripe] usada'],
    ['a test publishable key', 'pk_test_00aa', '[chave-stripe]'],
    ['a webhook secret', 'whsec_Zz9 vazou', '[segredo-webhook] vazou'],
    [
      'a bearer header in any case',
      'Authorization: bearer   abc.def-ghi_1',
      'Authorization: Bearer [token]',
    ],
    [
      'a token parameter, keeping the parameters after it',
      'GET /x?token=abc123&page=2 HTTP',
      'GET /x?token=[oculto]&page=2 HTTP',
    ],
    [
      'a password parameter up to a quote',
      `{"url":"/r?Senha=segredo"}`,
      `{"url":"/r?Senha=[oculto]"}`,
    ],
    [
      'refresh_token without eating access_token',
      'access_token=a&refresh_token=b',
      'access_token=[oculto]&refresh_token=[oculto]',
    ],
    [
      'a stack trace, kept up to the first indented "at " line',
      'TypeError: x is undefined  \n    at load (shell.ts:10)\n    at run (a.ts:2)',
      'TypeError: x is undefined',
    ],
    ['an ordinary text, untouched', 'Pedido #12 enviado', 'Pedido #12 enviado'],
    ['"token" inside a word, untouched', 'mytoken=abc', 'mytoken=abc'],
  ])('%s', (_case, input, expected) => {
    expect(scrubText(input)).toBe(expected);
  });

  it('reaches texts at any depth and keeps keys and other values', () => {
    const cleaned = scrub({
      motivo: `Bearer ${jwt}`,
      tentativas: 3,
      ok: false,
      nada: null,
      lista: [{ url: '/a?apikey=k1' }, 7],
    });
    expect(cleaned).toEqual({
      // The token is replaced as a JWT first; the bearer rule then finds nothing to hide.
      motivo: 'Bearer [jwt]',
      tentativas: 3,
      ok: false,
      nada: null,
      lista: [{ url: '/a?apikey=[oculto]' }, 7],
    });
  });
});

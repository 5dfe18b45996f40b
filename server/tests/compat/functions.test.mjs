import assert from 'node:assert/strict';
import { test } from 'node:test';
import { anonClient, raw, userClient } from './support.mjs';

test('an edge function runs with the caller claims and answers JSON', async () => {
  const { client, claims } = userClient();
  const { data, error } = await client.functions.invoke('compat-echo', { body: { order_id: 17 } });
  assert.equal(error, null);
  assert.deepEqual(data, { echo: { order_id: 17 }, uid: claims.sub });
});

test('failures come back non-2xx with {"error": text} the page can read', async () => {
  const { client } = userClient();
  const cases = [
    ['compat-fail', 400, 'Código de convite inválido'],
    ['compat-soft-fail', 400, 'Pedido já aprovado'],
  ];
  for (const [name, status, text] of cases) {
    const { data, error } = await client.functions.invoke(name, { body: {} });
    assert.equal(data, null, name);
    assert.equal(error.name, 'FunctionsHttpError', name);
    assert.equal(error.context.status, status, name);
    assert.deepEqual(await error.context.json(), { error: text }, name);
  }
  const anonymous = await anonClient().functions.invoke('compat-echo', { body: {} });
  assert.equal(anonymous.error.context.status, 403);
  assert.match((await anonymous.error.context.json()).error, /permission denied/);
  const unknown = await client.functions.invoke('no-such-function', { body: {} });
  assert.equal(unknown.error.context.status, 404);
});

test('the CORS preflight is answered', async () => {
  const response = await raw('/functions/v1/compat-echo', {
    method: 'OPTIONS',
    headers: {
      Origin: 'gastrovia://localhost',
      'Access-Control-Request-Method': 'POST',
      'Access-Control-Request-Headers': 'authorization, apikey, content-type, x-client-info',
    },
  });
  assert.equal(response.status, 204);
  assert.equal(response.headers.get('access-control-allow-origin'), '*');
  assert.match(response.headers.get('access-control-allow-headers'), /apikey/);
});

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  anonClient,
  publishableKey,
  raw,
  serviceClient,
  signToken,
  tokenClient,
  userClaims,
  userClient,
} from './support.mjs';

describe('keys and tokens', () => {
  test('a missing or wrong apikey is refused with 401', async () => {
    for (const headers of [{ apikey: '' }, { apikey: 'sb_publishable_wrong' }]) {
      const response = await raw('/rest/v1/compat_items?select=id', { headers });
      assert.equal(response.status, 401, JSON.stringify(headers));
      const body = await response.json();
      assert.match(body.message, /API key/);
    }
  });

  test('forged, expired and wrongly signed tokens are refused with 401', async () => {
    const claims = userClaims();
    const now = Math.floor(Date.now() / 1000);
    const cases = [
      ['expired', signToken({ ...claims, exp: now - 10 }), 'PGRST303'],
      ['wrong secret', signToken(claims, 'another-secret-of-at-least-32-chars!!'), 'PGRST301'],
      ['unsigned', signToken(claims, undefined, { alg: 'none', typ: 'JWT' }), 'PGRST301'],
      ['altered claims', forgeRole(signToken(claims), 'service_role'), 'PGRST301'],
      ['not a token', 'abc.def', 'PGRST301'],
      ['unknown role', signToken({ ...claims, role: 'postgres' }), 'PGRST303'],
    ];
    for (const [name, token, code] of cases) {
      const { error, status } = await tokenClient(token).from('compat_items').select('id');
      assert.equal(status, 401, name);
      assert.equal(error.code, code, name);
    }
  });

  test('the bearer decides the role: publishable → anon, service key → service_role, user → its claims', async () => {
    const anonymous = await anonClient().rpc('compat_whoami');
    assert.deepEqual(anonymous.data, { role: 'anon', uid: null });
    const service = await serviceClient().rpc('compat_whoami');
    assert.equal(service.data.role, 'service_role');
    const { client, claims } = userClient();
    const user = await client.rpc('compat_whoami');
    assert.deepEqual(user.data, { role: 'authenticated', uid: claims.sub });
  });
});

describe('row-level security', () => {
  test('a member sees and writes only its own rows', async () => {
    const ana = userClient();
    const bia = userClient();
    const own = await ana.client.from('compat_owned').insert({ body: 'da Ana' }).select().single();
    assert.equal(own.status, 201);
    assert.equal(own.data.owner_id, ana.claims.sub);
    await bia.client.from('compat_owned').insert({ body: 'da Bia' });

    const seen = await bia.client.from('compat_owned').select('body');
    assert.deepEqual(seen.data, [{ body: 'da Bia' }]);

    const foreign = await bia.client
      .from('compat_owned')
      .insert({ body: 'intrusa', owner_id: ana.claims.sub });
    assert.equal(foreign.status, 403);
    assert.equal(foreign.error.code, '42501');
    assert.match(foreign.error.message, /row-level security/);

    const anonymous = await anonClient().from('compat_owned').select('body');
    assert.equal(anonymous.status, 401);
    assert.equal(anonymous.error.code, '42501');
  });
});

describe('injection attempts', () => {
  const attempts = [
    ['select', 'select=id,(select 1)'],
    ['select alias', 'select=id";drop table compat_injection_canary;--'],
    ['select cast', 'select=id::int;drop table compat_injection_canary'],
    ['filter column', 'id;drop table compat_injection_canary=eq.1'],
    ['filter operator', 'id=eq);drop table compat_injection_canary;--.1'],
    ['filter value', 'id=eq.1);drop table compat_injection_canary;--'],
    ['in list', 'id=in.(1);drop table compat_injection_canary;--)'],
    ['is value', 'deleted_at=is.null;drop table compat_injection_canary'],
    ['order', 'order=id;drop table compat_injection_canary'],
    ['order direction', 'order=id.desc;drop table compat_injection_canary'],
    ['json path', "select=meta->>a';drop table compat_injection_canary;--"],
    ['logic tree', 'or=(id.eq.1,id.eq.2);drop table compat_injection_canary'],
  ];

  test('every part of the URL refuses SQL with 400 and runs nothing', async () => {
    for (const [part, query] of attempts) {
      const response = await raw(`/rest/v1/compat_items?${encodeQuery(query)}`);
      assert.ok(
        response.status === 400,
        `${part}: expected 400, got ${response.status} ${await response.text()}`,
      );
    }
    const conflict = await serviceClient()
      .from('compat_stock')
      .upsert(
        { product_id: 1 },
        { onConflict: 'product_id);drop table compat_injection_canary;--' },
      );
    assert.equal(conflict.status, 400);
    const fn = await anonClient().rpc('compat_add";drop table compat_injection_canary;--', {});
    assert.equal(fn.status, 404);
    const table = await raw('/rest/v1/compat_items%3Bdrop%20table%20compat_injection_canary');
    assert.equal(table.status, 404);
    const edge = await raw(
      '/functions/v1/compat-echo%22()%3Bdrop%20table%20compat_injection_canary',
      {
        method: 'POST',
        headers: { Authorization: `Bearer ${signToken(userClaims())}` },
      },
    );
    assert.equal(edge.status, 404);

    const canary = await serviceClient().from('compat_injection_canary').select('id');
    assert.deepEqual(canary.data, [{ id: 1 }], 'the canary table is intact');
  });
});

function forgeRole(token, role) {
  const [head, payload, signature] = token.split('.');
  const claims = JSON.parse(Buffer.from(payload, 'base64url').toString());
  claims.role = role;
  return `${head}.${Buffer.from(JSON.stringify(claims)).toString('base64url')}.${signature}`;
}

function encodeQuery(query) {
  return query
    .split('&')
    .map((pair) => {
      const equals = pair.indexOf('=');
      return `${encodeURIComponent(pair.slice(0, equals))}=${encodeURIComponent(pair.slice(equals + 1))}`;
    })
    .join('&');
}

export { publishableKey };

// What an outsider or a careless client can send: JSON nested to crash the
// server, bodies without a key, tokens for other audiences, oversized
// metadata, passwords with a NUL and object names that are not text. Each
// must be refused with the status the official client understands, and the
// server must keep answering.
import assert from 'node:assert/strict';
import { connect as connectSocket } from 'node:net';
import { before, describe, test } from 'node:test';
import WebSocket from 'ws';
import { activateAccount, authClient, uniqueEmail } from './auth-harness.mjs';
import { publishableKey, raw, signToken, tokenClient, url } from './support.mjs';

const mailDir = process.env.GASTROVIA_TEST_MAIL_DIR;
const password = 'segredo-forte-1';
const deep = (levels) => '['.repeat(levels) + ']'.repeat(levels);

async function healthy() {
  const response = await fetch(`${url}/auth/v1/health`);
  assert.equal(response.status, 200, 'the server still answers');
}

// Sends only a request head announcing a body, and the start of the body;
// resolves with the status line the server answers before the rest.
function statusBeforeBody(head) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(url);
    const socket = connectSocket({ host: hostname, port: Number(port) }, () => {
      socket.write(head + '\r\n\r\n' + '{'.repeat(1024));
    });
    let answer = '';
    socket.on('data', (chunk) => {
      answer += chunk;
      if (answer.includes('\r\n')) {
        socket.destroy();
        resolve(answer.slice(0, answer.indexOf('\r\n')));
      }
    });
    socket.on('error', reject);
    socket.setTimeout(10000, () => reject(new Error('no answer before the body was sent')));
  });
}

describe('hostile input', () => {
  let account;
  before(async () => {
    account = await activateAccount(url, mailDir, 'hostile', { password });
  });

  test('JSON nested 70,000 levels deep is refused with 400 on every route that reads a body', async () => {
    const token = (await account.client.auth.getSession()).data.session.access_token;
    const nested = deep(70000);
    const cases = [
      ['POST', '/rest/v1/rpc/acompanhar_pedido', `{"p_codigo":${nested}}`, 'PGRST102'],
      ['POST', '/rest/v1/compat_items', nested, 'PGRST102'],
      ['PATCH', '/rest/v1/compat_items?id=eq.1', `{"name":${nested}}`, 'PGRST102'],
      ['POST', '/functions/v1/anything', nested, null],
      [
        'POST',
        '/auth/v1/signup',
        `{"email":"${uniqueEmail('deep')}","password":"${password}","data":${nested}}`,
        'bad_json',
      ],
      ['PUT', '/auth/v1/user', `{"data":${nested}}`, 'bad_json'],
    ];
    for (const [method, path, body, code] of cases) {
      const response = await raw(path, {
        method,
        body,
        headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
      });
      assert.equal(response.status, 400, `${method} ${path}`);
      const answer = await response.json();
      if (code) assert.equal(answer.code, code, `${method} ${path}`);
      assert.match(JSON.stringify(answer), /deeper than 64 levels/, `${method} ${path}`);
    }
    await healthy();
  });

  test('a change-feed frame nested 150,000 levels deep gets a channel error and the socket lives on', async () => {
    const socket = new WebSocket(
      `${url.replace('http', 'ws')}/realtime/v1/websocket?apikey=${publishableKey}&vsn=1.0.0`,
    );
    const messages = [];
    socket.on('message', (data) => messages.push(JSON.parse(data.toString())));
    await new Promise((resolve, reject) => {
      socket.once('open', resolve);
      socket.once('error', reject);
    });
    const waitFor = async (predicate, what) => {
      const deadline = Date.now() + 5000;
      while (!messages.some(predicate)) {
        if (Date.now() > deadline) throw new Error(`no ${what}`);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return messages.find(predicate);
    };
    socket.send(`{"topic":"phoenix","event":"heartbeat","payload":${deep(150000)},"ref":"1"}`);
    const refusal = await waitFor((m) => m.event === 'phx_error', 'channel error');
    assert.match(refusal.payload.reason, /deeper than 64 levels/);
    socket.send('{"topic":"phoenix","event":"heartbeat","payload":{},"ref":"2"}');
    const reply = await waitFor((m) => m.event === 'phx_reply' && m.ref === '2', 'heartbeat reply');
    assert.equal(reply.payload.status, 'ok');
    socket.close();
  });

  test('a body without a valid key is refused before it is read', async () => {
    for (const key of ['', 'apikey: sb_publishable_wrong\r\n']) {
      const status = await statusBeforeBody(
        `POST /rest/v1/compat_items HTTP/1.1\r\nHost: x\r\n${key}` +
          'Content-Type: application/json\r\nContent-Length: 15728640',
      );
      assert.equal(status, 'HTTP/1.1 401 Unauthorized', JSON.stringify(key));
    }
    const pages = await statusBeforeBody(
      'POST /index.html HTTP/1.1\r\nHost: x\r\nContent-Length: 15728640',
    );
    assert.equal(pages, 'HTTP/1.1 413 Payload Too Large');
  });

  test('a user token made for another audience is not a user', async () => {
    const session = (await account.client.auth.getSession()).data.session;
    const signedIn = JSON.parse(Buffer.from(session.access_token.split('.')[1], 'base64url'));
    for (const aud of ['storage', undefined, ['outro']]) {
      // The claims of a real session, only the audience changed.
      const token = signToken({ ...signedIn, aud });
      const { status, error } = await tokenClient(token).from('compat_items').select('id');
      assert.equal(status, 401, JSON.stringify(aud));
      assert.equal(error.code, 'PGRST303');
      const user = await raw('/auth/v1/user', { headers: { authorization: `Bearer ${token}` } });
      assert.equal(user.status, 403, JSON.stringify(aud));
      assert.match((await user.json()).message, /audience/);
    }
    const own = await raw('/auth/v1/user', {
      headers: { authorization: `Bearer ${session.access_token}` },
    });
    assert.equal(own.status, 200, 'the unchanged token still acts as the user');
  });

  test('metadata larger than 4 KB is refused with 400 and the account keeps working', async () => {
    const tooLarge = await account.client.auth.updateUser({ data: { nota: 'x'.repeat(6000) } });
    assert.equal(tooLarge.error?.status, 400);
    assert.match(tooLarge.error.message, /4096 bytes/);
    const small = await account.client.auth.updateUser({ data: { nota: 'curta' } });
    assert.equal(small.error, null, small.error?.message);
    assert.equal(small.data.user.user_metadata.nota, 'curta');

    const signUp = await authClient(url).client.auth.signUp({
      email: uniqueEmail('metadata'),
      password,
      options: { data: { nota: 'x'.repeat(6000) } },
    });
    assert.equal(signUp.error?.status, 400);
  });

  test('a password with a NUL is refused, and cannot stand in for the part before it', async () => {
    const signUp = await authClient(url).client.auth.signUp({
      email: uniqueEmail('nul'),
      password: 'segredo-forte\u0000o-resto',
    });
    assert.equal(signUp.error?.status, 422);
    assert.match(signUp.error.message, /NUL/);

    const signIn = await authClient(url).client.auth.signInWithPassword({
      email: account.email,
      password: `${password}\u0000qualquer-coisa`,
    });
    assert.equal(signIn.error?.status, 400);
    assert.equal(signIn.data.session, null);
  });

  test('an object name that is not UTF-8 text is refused with 400', async () => {
    for (const name of ['..%c0%af..', 'atualizacoes/%c0%af%c0%af/latest.json', 'a/%ff']) {
      const response = await raw(`/storage/v1/object/public/${name}`);
      assert.equal(response.status, 400, name);
    }
    await healthy();
  });
});

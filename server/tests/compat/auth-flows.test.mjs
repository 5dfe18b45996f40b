// The account flows through the official client against the suite's server,
// which asks new accounts to confirm their address with a mailed code.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import {
  activateAccount,
  authClient,
  mailedCode,
  mailsTo,
  tokenClaims,
  uniqueEmail,
} from './auth-harness.mjs';

const url = process.env.GASTROVIA_TEST_URL;
const mailDir = process.env.GASTROVIA_TEST_MAIL_DIR;
const password = 'segredo-forte-1';

const activatedAccount = (label, extra = {}) =>
  activateAccount(url, mailDir, label, { password, ...extra });

async function signedIn(email, secret = password) {
  const session = authClient(url);
  const { data, error } = await session.client.auth.signInWithPassword({
    email,
    password: secret,
  });
  assert.equal(error, null, error?.message);
  return { ...session, session: data.session };
}

describe('sign-up with e-mail confirmation', () => {
  test('answers a user without a session and mails a six-digit code in Portuguese', async () => {
    const email = uniqueEmail('Cadastro').toUpperCase();
    const { client } = authClient(url);
    const { data, error } = await client.auth.signUp({
      email,
      password,
      options: {
        data: { first_name: 'Ana', last_name: '' },
        captchaToken: 'any',
      },
    });
    assert.equal(error, null);
    assert.equal(data.session, null);
    assert.equal(data.user.email, email.toLowerCase());
    assert.equal(data.user.identities.length, 1);
    assert.deepEqual(data.user.user_metadata, {
      first_name: 'Ana',
      last_name: '',
    });
    assert.ok(data.user.confirmation_sent_at);
    assert.equal(data.user.email_confirmed_at, undefined);
    const [mail] = mailsTo(mailDir, email.toLowerCase());
    assert.match(mail, /^Subject: =\?UTF-8\?B\?/m);
    assert.match(mail, /ativar sua conta no Gastrovia/);
    assert.match(await mailedCode(mailDir, email.toLowerCase()), /^\d{6}$/);
  });

  test('refuses sign-in until the code is verified, then signs in', async () => {
    const email = uniqueEmail('ativar');
    const { client, events } = authClient(url);
    await client.auth.signUp({ email, password });
    const early = await authClient(url).client.auth.signInWithPassword({
      email,
      password,
    });
    assert.equal(early.error.status, 400);
    assert.equal(early.error.code, 'email_not_confirmed');
    assert.equal(early.error.message, 'Email not confirmed');

    const token = await mailedCode(mailDir, email);
    const { data, error } = await client.auth.verifyOtp({
      email,
      token,
      type: 'email',
    });
    assert.equal(error, null);
    assert.ok(data.session.access_token);
    assert.ok(data.user.email_confirmed_at);
    assert.ok(events.includes('SIGNED_IN'));
    const again = await client.auth.verifyOtp({ email, token, type: 'email' });
    assert.equal(again.error.code, 'otp_expired', 'a code works only once');
    assert.equal((await signedIn(email)).session.user.email, email);
  });

  test('answers a user without identities when the address already has an account', async () => {
    const { email } = await activatedAccount('repetido');
    const { data, error } = await authClient(url).client.auth.signUp({
      email,
      password: 'outra-1',
    });
    assert.equal(error, null);
    assert.equal(data.session, null);
    assert.deepEqual(data.user.identities, []);
    const still = await signedIn(email);
    assert.ok(still.session, 'the first password still works');
  });

  test('refuses weak passwords and malformed addresses with the platform errors', async () => {
    const { client } = authClient(url);
    const weak = await client.auth.signUp({
      email: uniqueEmail('fraca'),
      password: '12345',
    });
    assert.equal(weak.error.name, 'AuthWeakPasswordError');
    assert.equal(weak.error.status, 422);
    assert.deepEqual(weak.error.reasons, ['length']);
    assert.equal(weak.error.message, 'Password should be at least 6 characters.');

    for (const email of [
      'sem-arroba.example.com',
      'a@b',
      'a b@example.com',
      'a@example.com\r\nBcc: x@y.z',
    ]) {
      const bad = await client.auth.signUp({ email, password });
      assert.equal(bad.error?.status, 400, email);
      assert.equal(bad.error.code, 'validation_failed', email);
    }
  });

  test('resends a fresh code that replaces the old one; unknown addresses get the same answer', async () => {
    const email = uniqueEmail('reenvio');
    const { client } = authClient(url);
    await client.auth.signUp({ email, password });
    const first = await mailedCode(mailDir, email);
    const resent = await client.auth.resend({ type: 'signup', email });
    assert.equal(resent.error, null);
    const second = await mailedCode(mailDir, email, { after: 1 });
    const unknown = await client.auth.resend({
      type: 'signup',
      email: uniqueEmail('ninguem'),
    });
    assert.equal(unknown.error, null);

    if (first !== second) {
      const stale = await client.auth.verifyOtp({
        email,
        token: first,
        type: 'signup',
      });
      assert.equal(stale.error.code, 'otp_expired');
    }
    const { error } = await client.auth.verifyOtp({
      email,
      token: second,
      type: 'signup',
    });
    assert.equal(error, null);
  });

  test('gives up on a code after five wrong guesses', async () => {
    const email = uniqueEmail('tentativas');
    const { client } = authClient(url);
    await client.auth.signUp({ email, password });
    const token = await mailedCode(mailDir, email);
    const wrong = token === '000000' ? '111111' : '000000';
    for (let attempt = 0; attempt < 5; attempt += 1) {
      const guess = await client.auth.verifyOtp({
        email,
        token: wrong,
        type: 'email',
      });
      assert.equal(guess.error.status, 403);
      assert.equal(guess.error.code, 'otp_expired');
      assert.equal(guess.error.message, 'Token has expired or is invalid');
    }
    const right = await client.auth.verifyOtp({ email, token, type: 'email' });
    assert.equal(right.error?.code, 'otp_expired');
  });
});

describe('password sign-in and tokens', () => {
  test('refuses a wrong password and an unknown address alike', async () => {
    const { email } = await activatedAccount('credenciais');
    for (const attempt of [
      { email, password: 'errada-123' },
      { email: uniqueEmail('desconhecido'), password },
    ]) {
      const { data, error } = await authClient(url).client.auth.signInWithPassword(attempt);
      assert.equal(data.session, null);
      assert.equal(error.status, 400);
      assert.equal(error.code, 'invalid_credentials');
      assert.equal(error.message, 'Invalid login credentials');
    }
  });

  test('stores the session and issues an access token with the claims row security reads', async () => {
    const { email } = await activatedAccount('claims');
    const { session, storage, events } = await signedIn(email);
    assert.equal(session.token_type, 'bearer');
    assert.equal(session.expires_in, 3600);
    assert.ok(events.includes('SIGNED_IN'));
    const stored = JSON.parse(storage.get('sb-127-auth-token'));
    assert.equal(stored.refresh_token, session.refresh_token);

    const claims = tokenClaims(session.access_token);
    assert.equal(claims.sub, session.user.id);
    assert.equal(claims.role, 'authenticated');
    assert.equal(claims.aud, 'authenticated');
    assert.equal(claims.email, email);
    assert.equal(claims.exp - claims.iat, 3600);
    assert.equal(claims.exp, session.expires_at);
    assert.match(claims.session_id, /^[0-9a-f-]{36}$/);
    assert.equal(claims.user_metadata.first_name, 'Ana');
    assert.deepEqual(claims.app_metadata, {
      provider: 'email',
      providers: ['email'],
    });
    assert.equal(claims.is_anonymous, false);
    assert.equal(claims.amr[0].method, 'password');
  });

  test('rotates refresh tokens; the previous one still works briefly for a racing window', async () => {
    const { email } = await activatedAccount('rotacao');
    const { client, session } = await signedIn(email);
    const { data, error } = await client.auth.refreshSession();
    assert.equal(error, null);
    assert.notEqual(data.session.refresh_token, session.refresh_token);
    assert.equal(
      tokenClaims(data.session.access_token).session_id,
      tokenClaims(session.access_token).session_id,
    );

    const racing = authClient(url).client;
    const raced = await racing.auth.refreshSession({
      refresh_token: session.refresh_token,
    });
    assert.equal(raced.error, null);
    assert.equal(
      tokenClaims(raced.data.session.access_token).session_id,
      tokenClaims(session.access_token).session_id,
    );
    const unknown = await authClient(url).client.auth.refreshSession({
      refresh_token: 'nao-existe',
    });
    assert.equal(unknown.error.code, 'refresh_token_not_found');
    assert.equal(unknown.error.message, 'Invalid Refresh Token: Refresh Token Not Found');
  });

  test('reads the user and changes password and metadata', async () => {
    const { email } = await activatedAccount('perfil');
    const { client } = await signedIn(email);
    const { data: fetched } = await client.auth.getUser();
    assert.equal(fetched.user.email, email);

    const same = await client.auth.updateUser({ password });
    assert.equal(same.error.code, 'same_password');
    assert.equal(same.error.status, 422);
    const weak = await client.auth.updateUser({ password: 'abc' });
    assert.equal(weak.error.code, 'weak_password');

    const { data, error } = await client.auth.updateUser({
      password: 'nova-senha-2',
      data: { last_name: 'Souza', apelido: 'Aninha' },
    });
    assert.equal(error, null);
    assert.deepEqual(data.user.user_metadata, {
      first_name: 'Ana',
      last_name: 'Souza',
      apelido: 'Aninha',
    });
    const removed = await client.auth.updateUser({ data: { apelido: null } });
    assert.equal(removed.data.user.user_metadata.apelido, undefined);

    const old = await authClient(url).client.auth.signInWithPassword({
      email,
      password,
    });
    assert.equal(old.error.code, 'invalid_credentials');
    assert.ok((await signedIn(email, 'nova-senha-2')).session);
  });

  test('refuses user calls without a valid token', async () => {
    const { client } = authClient(url);
    const missing = await client.auth.getUser();
    assert.equal(missing.error.name, 'AuthSessionMissingError');
    const forged = await client.auth.getUser('eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJ4In0.c2lnbmF0dXJl');
    assert.equal(forged.error.status, 403);
    assert.equal(forged.error.code, 'bad_jwt');
  });
});

describe('password recovery', () => {
  test('mails a recovery code that signs in and allows a new password', async () => {
    const { email } = await activatedAccount('recuperar');
    const { client, events } = authClient(url);
    const before = mailsTo(mailDir, email).length;
    const asked = await client.auth.resetPasswordForEmail(email, {
      redirectTo: 'http://127.0.0.1/auth/reset-password',
      captchaToken: 'any',
    });
    assert.equal(asked.error, null);
    const token = await mailedCode(mailDir, email, { after: before });
    assert.match(mailsTo(mailDir, email).at(-1), /redefinir a senha/);

    const wrong = await client.auth.verifyOtp({
      email,
      token: token === '999999' ? '000000' : '999999',
      type: 'recovery',
    });
    assert.equal(wrong.error.code, 'otp_expired');
    const { error } = await client.auth.verifyOtp({
      email,
      token,
      type: 'recovery',
    });
    assert.equal(error, null);
    assert.ok(events.includes('PASSWORD_RECOVERY'));
    assert.equal((await client.auth.updateUser({ password: 'recuperada-9' })).error, null);
    assert.ok((await signedIn(email, 'recuperada-9')).session);
  });

  test('answers the same for an address without an account and mails nothing', async () => {
    const email = uniqueEmail('sem-conta');
    const { error } = await authClient(url).client.auth.resetPasswordForEmail(email);
    assert.equal(error, null);
    assert.equal(mailsTo(mailDir, email).length, 0);
  });
});

describe('sign-out scopes', () => {
  test('others, local and global end exactly the sessions they name', async () => {
    const { email } = await activatedAccount('saida');
    const first = await signedIn(email);
    const second = await signedIn(email);
    const third = await signedIn(email);

    assert.equal((await first.client.auth.signOut({ scope: 'others' })).error, null);
    assert.ok(first.storage.get('sb-127-auth-token'), 'others keeps this device signed in');
    assert.equal((await first.client.auth.getUser()).error, null);
    const ended = await second.client.auth.refreshSession();
    assert.equal(ended.error.code, 'refresh_token_not_found');
    const endedUser = await third.client.auth.getUser();
    assert.equal(endedUser.error.name, 'AuthSessionMissingError');

    const fourth = await signedIn(email);
    assert.equal((await first.client.auth.signOut({ scope: 'local' })).error, null);
    assert.equal(first.storage.get('sb-127-auth-token'), undefined);
    assert.equal(
      (await fourth.client.auth.getUser()).error,
      null,
      'local leaves other devices alone',
    );
    const stale = await authClient(url).client.auth.refreshSession({
      refresh_token: first.session.refresh_token,
    });
    assert.equal(stale.error.code, 'refresh_token_not_found');

    const fifth = await signedIn(email);
    assert.equal((await fourth.client.auth.signOut()).error, null);
    assert.equal(fourth.storage.get('sb-127-auth-token'), undefined);
    const gone = await fifth.client.auth.refreshSession();
    assert.equal(gone.error.code, 'refresh_token_not_found');
    assert.equal((await fifth.client.auth.signOut()).error, null, 'signing out twice is quiet');
  });
});

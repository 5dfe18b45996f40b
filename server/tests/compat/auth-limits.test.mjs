// Settings the suite's shared server does not use: sign-up without e-mail
// confirmation, a captcha service, low rate limits, and stored rows moved
// back in time (stale refresh tokens, expired codes). One server of its own.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, before, describe, test } from 'node:test';
import {
  AuthServer,
  authClient,
  mailedCode,
  mailsTo,
  tokenClaims,
  uniqueEmail,
} from './auth-harness.mjs';

const password = 'segredo-forte-1';
const goodCaptcha = 'resolvido';
const captchaRequests = [];
let captchaService;
let server;
let url;

before(async () => {
  // Stands in for the captcha provider: a form POST answered with {success}.
  captchaService = createServer((request, response) => {
    let body = '';
    request.on('data', (chunk) => (body += chunk));
    request.on('end', () => {
      const form = new URLSearchParams(body);
      captchaRequests.push(form);
      response.setHeader('Content-Type', 'application/json');
      response.end(JSON.stringify({ success: form.get('response') === goodCaptcha }));
    });
  });
  await new Promise((resolve) => captchaService.listen(0, '127.0.0.1', resolve));
  server = new AuthServer({
    GASTROVIA_AUTOCONFIRM: '1',
    GASTROVIA_CAPTCHA_SECRET: 'segredo-do-captcha',
    GASTROVIA_CAPTCHA_VERIFY_URL: `http://127.0.0.1:${captchaService.address().port}/siteverify`,
    GASTROVIA_RATE_LIMIT_SIGN_IN: '8',
    GASTROVIA_RATE_LIMIT_MAILS_PER_ADDRESS: '2',
  });
  url = await server.start();
});

after(async () => {
  await server?.dispose();
  captchaService?.close();
});

async function account(label) {
  const email = uniqueEmail(label);
  const session = authClient(url);
  const { data, error } = await session.client.auth.signUp({
    email,
    password,
    options: { data: { first_name: 'Bia' }, captchaToken: goodCaptcha },
  });
  assert.equal(error, null, error?.message);
  return { ...session, email, session: data.session };
}

describe('sign-up without e-mail confirmation', () => {
  test('answers a signed-in session at once and refuses a second account for the address', async () => {
    const { email, session, storage } = await account('direto');
    assert.ok(session.access_token);
    assert.ok(session.user.email_confirmed_at);
    assert.ok(storage.get('sb-127-auth-token'));
    assert.equal(mailsTo(server.mailDir, email).length, 0);

    const again = await authClient(url).client.auth.signUp({
      email,
      password,
      options: { captchaToken: goodCaptcha },
    });
    assert.equal(again.error.status, 422);
    assert.equal(again.error.code, 'user_already_exists');
    assert.equal(again.error.message, 'User already registered');
  });
});

describe('captcha', () => {
  test('refuses requests without a token or with one the service rejects', async () => {
    const { email } = await account('captcha');
    const { client } = authClient(url);
    captchaRequests.length = 0;
    const missing = await client.auth.signInWithPassword({ email, password });
    assert.equal(missing.error.status, 400);
    assert.equal(missing.error.code, 'captcha_failed');
    assert.equal(captchaRequests.length, 0, 'nothing to ask the service about');

    const rejected = await client.auth.signInWithPassword({
      email,
      password,
      options: { captchaToken: 'robo' },
    });
    assert.equal(rejected.error.code, 'captcha_failed');
    const recover = await client.auth.resetPasswordForEmail(email, {
      captchaToken: 'robo',
    });
    assert.equal(recover.error.code, 'captcha_failed');

    const accepted = await client.auth.signInWithPassword({
      email,
      password,
      options: { captchaToken: goodCaptcha },
    });
    assert.equal(accepted.error, null);
    const asked = captchaRequests.at(-1);
    assert.equal(asked.get('secret'), 'segredo-do-captcha');
    assert.equal(asked.get('response'), goodCaptcha);
    assert.equal(asked.get('remoteip'), '127.0.0.1');
  });
});

describe('stored rows past their time', () => {
  test('a rotated refresh token presented after the reuse window ends the whole session', async () => {
    const { client, session } = await account('reuso');
    const rotated = await client.auth.refreshSession();
    assert.equal(rotated.error, null);
    server.sql(
      `update auth.refresh_tokens set updated_at = now() - interval '1 minute' where revoked`,
    );
    const reused = await authClient(url).client.auth.refreshSession({
      refresh_token: session.refresh_token,
    });
    assert.equal(reused.error.status, 400);
    assert.equal(reused.error.code, 'refresh_token_already_used');
    assert.equal(reused.error.message, 'Invalid Refresh Token: Already Used');

    const current = await authClient(url).client.auth.refreshSession({
      refresh_token: rotated.data.session.refresh_token,
    });
    assert.equal(
      current.error.code,
      'refresh_token_not_found',
      'the thief and the owner are both out',
    );
    assert.equal(
      server.sql(
        `select count(*) from auth.sessions where id = '${tokenClaims(session.access_token).session_id}'`,
      ),
      '0',
    );
  });

  test('an expired code is refused even when it is right', async () => {
    const { client, email } = await account('expirado');
    assert.equal(
      (
        await client.auth.resetPasswordForEmail(email, {
          captchaToken: goodCaptcha,
        })
      ).error,
      null,
    );
    const token = await mailedCode(server.mailDir, email);
    server.sql(`update auth.one_time_tokens set expires_at = now() - interval '1 second'`);
    const late = await client.auth.verifyOtp({
      email,
      token,
      type: 'recovery',
    });
    assert.equal(late.error.status, 403);
    assert.equal(late.error.code, 'otp_expired');
  });

  test('codes are stored only as hashes', async () => {
    const { client, email } = await account('hash');
    await client.auth.resetPasswordForEmail(email, {
      captchaToken: goodCaptcha,
    });
    const token = await mailedCode(server.mailDir, email);
    const stored = server.sql(
      `select token_hash from auth.one_time_tokens t join auth.users u on u.id = t.user_id where u.email = '${email}'`,
    );
    assert.match(stored, /^[0-9a-f]{64}$/);
    assert.ok(!stored.includes(token));
  });
});

describe('rate limits', () => {
  test('mails to one address stop at the hourly limit', async () => {
    const { client, email } = await account('limite-mail');
    const answers = [];
    for (let attempt = 0; attempt < 3; attempt += 1) {
      answers.push(
        await client.auth.resetPasswordForEmail(email, {
          captchaToken: goodCaptcha,
        }),
      );
    }
    assert.deepEqual(
      answers.slice(0, 2).map((answer) => answer.error),
      [null, null],
    );
    assert.equal(answers[2].error.status, 429);
    assert.equal(answers[2].error.code, 'over_email_send_rate_limit');
    assert.equal(answers[2].error.message, 'email rate limit exceeded');
    assert.equal(mailsTo(server.mailDir, email).length, 2);
  });

  test('sign-ins from one address stop at the limit with 429', async () => {
    const { email } = await account('limite');
    let refused;
    let attempts = 0;
    while (!refused && attempts < 12) {
      attempts += 1;
      const { error } = await authClient(url).client.auth.signInWithPassword({
        email,
        password,
        options: { captchaToken: goodCaptcha },
      });
      if (error) refused = error;
    }
    assert.ok(refused, 'no request was refused');
    assert.ok(attempts <= 9, `refused only after ${attempts} sign-ins`);
    assert.equal(refused.status, 429);
    assert.equal(refused.code, 'over_request_rate_limit');
    assert.equal(refused.message, 'Request rate limit reached');
  });
});

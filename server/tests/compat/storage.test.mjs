import assert from 'node:assert/strict';
import { test } from 'node:test';
import { anonClient, url } from './support.mjs';

const storage = anonClient().storage;

test('a public object is served with its type, size and cache headers', async () => {
  const { data } = storage.from('atualizacoes').getPublicUrl('latest.json');
  assert.equal(data.publicUrl, `${url}/storage/v1/object/public/atualizacoes/latest.json`);
  const response = await fetch(data.publicUrl);
  assert.equal(response.status, 200);
  assert.match(response.headers.get('content-type'), /^application\/json/);
  assert.equal(response.headers.get('cache-control'), 'max-age=3600');
  assert.deepEqual(await response.json(), { version: '1.2.3', notes: 'Correções' });
  const etag = response.headers.get('etag');
  const again = await fetch(data.publicUrl, { headers: { 'If-None-Match': etag } });
  assert.equal(again.status, 304);
});

test('names with spaces and accents, and downloads as attachments', async () => {
  const { data } = storage
    .from('menu images')
    .getPublicUrl('dishes/pão 1.txt', { download: 'receita.txt' });
  const response = await fetch(data.publicUrl);
  assert.equal(response.status, 200);
  assert.equal(await response.text(), 'pão de queijo\n');
  assert.equal(response.headers.get('content-disposition'), 'attachment; filename="receita.txt"');
});

test('missing objects and paths leaving the bucket answer 404', async () => {
  for (const path of [
    '/storage/v1/object/public/atualizacoes/nothing.json',
    '/storage/v1/object/public/atualizacoes/..%2F..%2Fetc%2Fpasswd',
    '/storage/v1/object/public/..%2Fatualizacoes/latest.json',
    '/storage/v1/object/public/nobucket/latest.json',
  ]) {
    const response = await fetch(`${url}${path}`);
    assert.equal(response.status, 404, path);
    assert.deepEqual(await response.json(), {
      statusCode: '404',
      error: 'not_found',
      message: 'Object not found',
    });
  }
});

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { anonClient } from './support.mjs';

const bucket = anonClient().storage.from('menu images');

test('a public name with spaces and accents serves its bytes and type, as a download when asked', async () => {
  const cases = [
    ['shown in place', undefined, null],
    ['download without a name', true, /^attachment/],
    ['download under another name', 'receita.txt', /^attachment; filename="receita\.txt"$/],
  ];
  for (const [name, download, disposition] of cases) {
    const { data } = bucket.getPublicUrl('dishes/pão 1.txt', download ? { download } : {});
    assert.match(data.publicUrl, /\/menu%20images\/dishes\/p%C3%A3o%201\.txt/, name);
    const response = await fetch(data.publicUrl);
    assert.equal(response.status, 200, name);
    assert.match(response.headers.get('content-type'), /^text\/plain/, name);
    assert.equal(await response.text(), 'pão de queijo\n', name);
    const header = response.headers.get('content-disposition');
    if (disposition) {
      assert.match(header ?? '', disposition, name);
    } else {
      assert.equal(header, null, name);
    }
  }
});

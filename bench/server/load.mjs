// Sends one request over and over from `concurrency` parallel loops for a
// number of seconds; prints the requests per second. usage:
// node load.mjs URL METHOD BODY|- CONCURRENCY SECONDS KEY
const [url, method, body, concurrency, seconds, key] = process.argv.slice(2);
const headers = { apikey: key, 'content-type': 'application/json' };
const until = Date.now() + Number(seconds) * 1000;
let done = 0;
let failed = 0;

async function loop(worker) {
  while (Date.now() < until) {
    const target = url.replace('{n}', String(((done + worker) % 2000) + 1));
    const response = await fetch(target, {
      method,
      headers,
      body: body === '-' ? undefined : body.replace('{n}', String((done % 2000) + 1)),
    });
    await response.arrayBuffer();
    if (response.ok) done += 1;
    else failed += 1;
  }
}

await Promise.all(Array.from({ length: Number(concurrency) }, (_, i) => loop(i)));
if (failed > 0) {
  console.error(`${failed} requests failed`);
  process.exit(1);
}
console.log((done / Number(seconds)).toFixed(1));

// Usage (from web/): node ../bench/numbers/first-render.mjs
// Starts the platform server, fills two stores (500 and 50 orders of the last
// 30 days), signs in to each in Chromium and measures the script time of the
// first render of "Visão geral" and "Relatórios": the median of many renders,
// and the ratio of the large store to the small one (the baseline).
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const require = createRequire(join(process.cwd(), 'package.json'));
const { chromium } = require('playwright-core');
const { createClient } = require('@supabase/supabase-js');
// Node 20 has no global WebSocket.
const WebSocket = require('ws');

const SAMPLES = 15;
const KEY =
  process.env.GASTROVIA_PUBLISHABLE_KEY ??
  JSON.parse(readFileSync(new URL('../../common/development.json', import.meta.url), 'utf8'))
    .publishableKey;
const serverBinary = join(process.env.GASTROVIA_BUILD_DIR, 'server', 'gastrovia-server');
const dataDir = mkdtempSync(join(tmpdir(), 'gastrovia-bench-numbers-'));

async function startServer() {
  const child = spawn(
    serverBinary,
    ['--port', '0', '--data', dataDir, '--web', join(process.cwd(), 'dist')],
    {
      env: {
        ...process.env,
        GASTROVIA_AUTOCONFIRM: '1',
        GASTROVIA_DATABASE_URL: '',
        GASTROVIA_MAIL_DIR: join(dataDir, 'mail'),
      },
      stdio: ['ignore', 'pipe', 'inherit'],
    },
  );
  const url = await new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).on('line', (line) => {
      const match = /^ready (http:\/\/\S+)/.exec(line);
      if (match) resolve(match[1]);
    });
    child.once('exit', (code) => reject(new Error(`server exited with ${code}`)));
  });
  return {
    url,
    stop: () => new Promise((done) => (child.once('exit', done), child.kill('SIGTERM'))),
  };
}

/** SQL straight to the server's database through its socket folder. */
function sql(statement) {
  const owner = execFileSync('stat', ['-c', '%U', join(dataDir, 'pg')], {
    encoding: 'utf8',
  }).trim();
  const psql = [
    'psql',
    '-X',
    '-q',
    '-At',
    '-v',
    'ON_ERROR_STOP=1',
    '-h',
    join(dataDir, 'pg'),
    '-U',
    'postgres',
    '-d',
    'postgres',
    '-c',
    statement,
  ];
  const [command, ...args] =
    process.getuid?.() === 0 && owner !== 'root' ? ['runuser', '-u', owner, '--', ...psql] : psql;
  return execFileSync(command, args, { encoding: 'utf8' }).trim();
}

async function storeWithOrders(url, count) {
  const client = createClient(url, KEY, {
    auth: { persistSession: false, autoRefreshToken: false },
    realtime: { transport: WebSocket },
  });
  const email = `bench.${count}.${Date.now().toString(36)}@loja.test`;
  const password = 'senha-forte-123';
  const signUp = await client.auth.signUp({
    email,
    password,
    options: { data: { first_name: 'Bench', last_name: String(count) } },
  });
  if (signUp.error) throw signUp.error;
  const created = await client.rpc('create_restaurant_team', { p_name: `Loja ${count}` });
  if (created.error) throw created.error;
  const team = (await client.from('team_members').select('team_id').single()).data.team_id;
  const seeded = await client.rpc('seed_restaurant_demo', { p_team_id: team });
  if (seeded.error) throw seeded.error;
  // Orders spread over 30 days, every status, channel and payment, two lines each.
  sql(`
    with made as (
      insert into public.restaurant_orders (team_id, order_number, channel, status, total, payment_status, payment_method, origem, customer_name, created_at)
      select '${team}', n, (array['table','counter','delivery'])[1 + n % 3],
             (array['new','preparing','ready','delivered','delivered','cancelled'])[1 + n % 6],
             10 + (n * 37) % 90, (array['paid','pending'])[1 + n % 2], (array['Pix','Dinheiro',null])[1 + n % 3],
             (array[null,'ifood','rappi'])[1 + n % 3], 'Cliente ' || n,
             now() - (n * interval '30 days') / ${count}
      from generate_series(1, ${count}) n
      returning id, order_number
    )
    insert into public.restaurant_order_items (team_id, order_id, line, product_name, quantity, unit_price)
    select '${team}', m.id, l, (array['X-Burger Artesanal','Pizza Calabresa','Suco Natural','Porção de Fritas'])[1 + (m.order_number + l) % 4], 1 + l, 10
    from made m, generate_series(1, 2) l`);
  return { email, password };
}

async function scriptTime(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'ScriptDuration').value * 1000;
}

const nextFrame = (page) =>
  page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0))));

/**
 * Script milliseconds of each screen's first render, `SAMPLES` times per
 * screen in one signed-in terminal: every switch of tab mounts the screen
 * afresh, so each sample is a first render over the orders the shell holds.
 * Between samples the terminal rests on "Configurações", which shares
 * nothing with the screens measured.
 */
async function firstRenders(browser, url, account) {
  const context = await browser.newContext({ locale: 'pt-BR', timezoneId: 'America/Sao_Paulo' });
  const page = await context.newPage();
  await page.goto(`${url}/auth`);
  await page.fill('#email', account.email);
  await page.fill('#password', account.password);
  await page.click('button[type=submit]');
  await page.locator('.shell[data-connection="connected"]').waitFor({ timeout: 60_000 });
  await page.locator('.open-order').first().waitFor({ timeout: 60_000 });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const nav = (name) => page.locator('.side-nav').getByRole('button', { name });
  const measure = async (tab, ready) => {
    await nav(/Configurações/).click();
    await page.locator('.settings-screen').waitFor();
    await nextFrame(page);
    const before = await scriptTime(cdp);
    await nav(tab).click();
    await page.locator(ready).first().waitFor();
    await nextFrame(page);
    return (await scriptTime(cdp)) - before;
  };
  const times = { overview: [], reports: [] };
  // The first visit of each screen loads its code and fills caches: not counted.
  await measure(/Visão geral/, '.open-order');
  await measure(/Relatórios/, '.ring');
  for (let sample = 0; sample < SAMPLES; sample++) {
    times.overview.push(await measure(/Visão geral/, '.open-order'));
    times.reports.push(await measure(/Relatórios/, '.ring'));
  }
  await context.close();
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await startServer();
try {
  const stores = {
    500: await storeWithOrders(server.url, 500),
    50: await storeWithOrders(server.url, 50),
  };
  const headlessFlags = JSON.parse(
    readFileSync(new URL('../../web/e2e/support/chromium-flags.json', import.meta.url), 'utf8'),
  );
  const browser = await chromium.launch({
    executablePath: process.env.GASTROVIA_CHROMIUM ?? '/usr/bin/chromium',
    args: headlessFlags,
  });
  const times = {
    500: await firstRenders(browser, server.url, stores[500]),
    50: await firstRenders(browser, server.url, stores[50]),
  };
  await browser.close();
  for (const screen of ['overview', 'reports']) {
    const large = median(times[500][screen]);
    const small = median(times[50][screen]);
    console.log(
      `${screen} first render, script time (median of ${SAMPLES}): 500 orders ${large.toFixed(1)} ms, 50 orders ${small.toFixed(1)} ms, ratio ${(large / small).toFixed(2)}`,
    );
  }
} finally {
  await server.stop();
  rmSync(dataDir, { recursive: true, force: true });
}

import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { orderFromRow, type Row } from '../../ui/core/shell/records';
import { BACKEND_KEYS, readBackendMetrics } from '../../ui/management/metrics/backend-metrics';
import { computeMetrics } from '../../ui/management/metrics/metrics';
import { isInPeriod, periodBounds, type Period } from '../../ui/management/metrics/periods';
import { startThrowawayDatabase, type ThrowawayDatabase } from '../support/throwaway-database';

// One fixture of orders through both the page's metrics and the database's
// metricas_de_pedidos: every key the backend answers must agree, so the
// reports show the same figures whether or not the backend answered.

const ZONE = 'America/New_York';
const statuses = ['new', 'preparing', 'ready', 'out_for_delivery', 'delivered', 'cancelled'];
const channels = ['table', 'counter', 'delivery'];
const origins = [null, 'casa', '', 'ifood', 'rappi', 'keeta'];
const methods = ['Pix', 'Dinheiro', 'Cartão de crédito', 'Cartão de débito', null];
const paymentStatuses = ['paid', 'paid', 'pending', 'refunded'];

/** 240 orders over three weeks around New York's spring change (8 March 2026), a few cents apart. */
function fixtureRows(): Row[] {
  const start = Date.parse('2026-02-26T03:17:00Z');
  return Array.from({ length: 240 }, (_, index) => ({
    order_number: index + 1,
    status: statuses[(index * 7) % statuses.length],
    channel: channels[(index * 5) % channels.length],
    origem: origins[(index * 11) % origins.length],
    payment_method: methods[(index * 3) % methods.length],
    payment_status: paymentStatuses[(index * 13) % paymentStatuses.length],
    // Amounts like 12.35 and 0.1 that floating point adds badly.
    total:
      index % 17 === 0 ? 0.1 : Number((7 + ((index * 37) % 91) + (index % 20) * 0.05).toFixed(2)),
    // Every 2 h 7 min, so orders fall near every midnight, in both offsets.
    created_at: new Date(start + index * 127 * 60_000).toISOString(),
  }));
}

const literal = (value: unknown) =>
  value === null || value === undefined ? 'null' : `'${String(value).replaceAll("'", "''")}'`;

describe('the page metrics and metricas_de_pedidos agree', () => {
  let database: ThrowawayDatabase;
  let teamId: string;
  let ownerId: string;
  const rows = fixtureRows();

  beforeAll(() => {
    database = startThrowawayDatabase();
    ownerId = database.sql(`select tests.create_user('paridade@loja.test')`);
    teamId = database.sql(`select tests.create_store('${ownerId}', 'Loja Paridade')`);
    const values = rows
      .map(
        (row) =>
          `('${teamId}', ${row.order_number}, ${row.total}, ${literal(row.status)}, ${literal(row.channel)}, ` +
          `${literal(row.origem)}, ${literal(row.payment_status)}, ${literal(row.payment_method)}, ${literal(row.created_at)})`,
      )
      .join(',\n');
    database.sql(
      `insert into restaurant_orders (team_id, order_number, total, status, channel, origem, payment_status, payment_method, created_at) values ${values}`,
    );
  }, 180_000);

  afterAll(() => database?.stop());

  function backendFigures(period: Period) {
    const query = `select metricas_de_pedidos('${teamId}', ${literal(period.inicio?.toISOString())}, ${literal(period.fim?.toISOString())}, '${ZONE}')`;
    const answer = database.sql(`select tests.value_as('${ownerId}', ${literal(query)})`);
    return readBackendMetrics(JSON.parse(answer) as Record<string, unknown>);
  }

  function pageFigures(period: Period, now: Date) {
    const orders = rows
      .map(orderFromRow)
      .filter((order) => isInPeriod(order.createdAtISO, period, now));
    return computeMetrics({ orders, products: [], stockItems: [], customers: [] }, ZONE);
  }

  // "Now" is the morning after the last order.
  const now = new Date('2026-03-18T14:00:00Z');
  it.each<[string, Period]>([
    ['the whole history', periodBounds('tudo', now, ZONE)],
    ['the last 7 days', periodBounds('7dias', now, ZONE)],
    ['this month, across the change to summer time', periodBounds('mes', now, ZONE)],
    [
      'a custom week around the change',
      periodBounds('custom', now, ZONE, { start: '2026-03-05', end: '2026-03-11' }),
    ],
  ])('over %s', (_name, period) => {
    const backend = backendFigures(period);
    const page = pageFigures(period, now);
    expect(Object.keys(backend).sort()).toEqual([...BACKEND_KEYS].sort());
    expect(page.pedidos).toBeGreaterThan(0);
    for (const key of BACKEND_KEYS) {
      // The database rounds the average ticket and the rate to cents.
      const local =
        key === 'ticketMedio' || key === 'taxaDeCancelamento'
          ? Math.round(page[key] * 100) / 100
          : page[key];
      expect(local, key).toEqual(backend[key]);
    }
  });
});

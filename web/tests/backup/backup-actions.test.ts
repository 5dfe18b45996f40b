// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { beforeEach, describe, expect, it } from 'vitest';
import { buildBackupFile, type BackupFile } from '../../ui/core/backup/backup-file';
import { exportBackup, type ExportShell } from '../../ui/core/backup/export-backup';
import { restoreBackup, type RestoreShell } from '../../ui/core/backup/restore-backup';
import { readDiary } from '../../ui/core/diary/log';
import type { ConnectionState } from '../../ui/core/shell/connection';
import { emptyStoreData } from '../../ui/core/shell/store-state';
import type { Order, Product } from '../../ui/core/shell/records';

const TEAM = '7d1f0000-0000-4000-8000-000000000001';

/** An order row as the backend answers the order select. */
const orderRow = (n: number) => ({
  id: `00000000-0000-4000-8000-${String(n).padStart(12, '0')}`,
  order_number: n,
  channel: 'counter',
  status: 'delivered',
  total: 10,
  payment_status: 'paid',
  created_at: '2026-12-01T12:00:00Z',
  restaurant_order_items: [],
});

/**
 * A client whose order reads answer `total` rows in pages, or fail from page
 * `failAt`; `arrivingAfterFirstPage` new orders are taken at the counter while
 * the first page travels, so every later row stands that many places further.
 */
function orderClient(total: number, failAt?: number, arrivingAfterFirstPage = 0) {
  const ranges: [number, number][] = [];
  const query = {
    select: () => query,
    eq: () => query,
    order: () => query,
    range: async (from: number, to: number) => {
      ranges.push([from, to]);
      if (failAt !== undefined && from >= failAt) {
        return { data: null, error: { message: 'Tempo esgotado ao ler pedidos.' } };
      }
      const shift = from === 0 ? 0 : arrivingAfterFirstPage;
      const rows = [];
      for (let n = from; n <= Math.min(to, total - 1 + shift); n += 1) {
        rows.push(orderRow(n + 1 - shift));
      }
      return { data: rows, error: null };
    },
  };
  return { client: { from: () => query } as unknown as SupabaseClient, ranges };
}

function exportShell(client: SupabaseClient, connection: ConnectionState, orders: Order[] = []) {
  const data = emptyStoreData();
  return {
    client,
    connection: signal(connection),
    teamId: signal<string | null>(TEAM),
    unitSettings: signal({ ...data.unitSettings, tradeName: 'Cantina' }),
    products: signal(data.products),
    tables: signal(data.tables),
    stockItems: signal(data.stockItems),
    customers: signal(data.customers),
    orders: signal(orders),
  } satisfies ExportShell;
}

beforeEach(() => localStorage.clear());

describe('exporting', () => {
  it('reads 2500 orders in pages of 1000 and calls the history complete', async () => {
    const { client, ranges } = orderClient(2500);
    const progress: number[] = [];
    const backup = await exportBackup(exportShell(client, 'connected'), '1.2.0', (n) =>
      progress.push(n),
    );
    expect(ranges).toEqual([
      [0, 999],
      [1000, 1999],
      [2000, 2999],
    ]);
    expect(progress).toEqual([1000, 2000, 2500]);
    expect(backup.resumo.pedidos).toBe(2500);
    expect(backup.conteudo.pedidos[0]?.id).toBe('#1');
    expect(backup.historicoCompleto).toBe(true);
    expect(readDiary().at(-1)).toMatchObject({
      nome: 'BACKUP_EXPORTED',
      dados: {
        produtos: 0,
        mesas: 0,
        insumos: 0,
        clientes: 0,
        pedidos: 2500,
        historicoCompleto: true,
      },
    });
  });

  it('counts each order once when new orders arrive while the pages are read', async () => {
    const { client } = orderClient(2500, undefined, 3);
    const backup = await exportBackup(exportShell(client, 'connected'), null);
    const ids = backup.conteudo.pedidos.map((order) => order.id);
    expect(new Set(ids).size).toBe(ids.length);
    expect(backup.resumo.pedidos).toBe(2500);
  });

  it('stops after 20 full pages and says the history is incomplete', async () => {
    const { client, ranges } = orderClient(25_000);
    const backup = await exportBackup(exportShell(client, 'connected'), null);
    expect(ranges).toHaveLength(20);
    expect(backup.resumo.pedidos).toBe(20_000);
    expect(backup.historicoCompleto).toBe(false);
  });

  it('fails on a page that cannot be read, and logs no export', async () => {
    const { client } = orderClient(2500, 1000);
    await expect(exportBackup(exportShell(client, 'connected'), null)).rejects.toThrow(
      'Tempo esgotado ao ler pedidos.',
    );
    expect(readDiary()).toEqual([]);
  });

  it('offline, exports the orders on this device without reading', async () => {
    const { client, ranges } = orderClient(2500);
    const inMemory = [{ id: '#7' } as Order];
    const backup = await exportBackup(exportShell(client, 'sem-rede', inMemory), null);
    expect(ranges).toEqual([]);
    expect(backup.conteudo.pedidos).toEqual(inMemory);
    expect(backup.historicoCompleto).toBe(false);
  });
});

describe('restoring', () => {
  let backup: BackupFile;
  beforeEach(async () => {
    const data = emptyStoreData();
    backup = await buildBackupFile({
      teamId: 'another-store',
      unitSettings: data.unitSettings,
      products: [{ id: 'p1', name: 'Pastel', price: 8 } as Product],
      tables: [],
      stockItems: [],
      customers: [],
      orders: [{ id: '#1' } as Order],
      completeHistory: true,
      programVersion: null,
    });
  });

  function restoreShell(connection: ConnectionState, products: Product[] = []) {
    const calls: { name: string; args: Record<string, unknown> }[] = [];
    let refreshed = 0;
    const client = {
      rpc: async (name: string, args: Record<string, unknown>) => {
        calls.push({ name, args: JSON.parse(JSON.stringify(args)) as Record<string, unknown> });
        return { data: { produtos: 1, mesas: 0, insumos: 0, clientes: 0 }, error: null };
      },
    } as unknown as SupabaseClient;
    const shell: RestoreShell = {
      client,
      connection: signal(connection),
      teamId: signal<string | null>(TEAM),
      products: signal(products),
      customers: signal([]),
      orders: signal([]),
      refresh: async () => {
        refreshed += 1;
      },
    };
    return { shell, calls, refreshed: () => refreshed };
  }

  it('sends the content without orders in one call, reloads and logs the counts', async () => {
    const { shell, calls, refreshed } = restoreShell('connected');
    expect(await restoreBackup(shell, backup)).toEqual({
      produtos: 1,
      mesas: 0,
      insumos: 0,
      clientes: 0,
    });
    expect(calls).toHaveLength(1);
    expect(calls[0]?.name).toBe('restaurar_backup');
    expect(calls[0]?.args).toMatchObject({ p_team_id: TEAM, p_loja_do_arquivo: 'another-store' });
    expect(calls[0]?.args.p_conteudo).not.toHaveProperty('pedidos');
    expect(calls[0]?.args.p_conteudo).toHaveProperty('produtos', [
      { id: 'p1', name: 'Pastel', price: 8 },
    ]);
    expect(refreshed()).toBe(1);
    expect(readDiary().at(-1)).toMatchObject({
      nome: 'BACKUP_RESTORED',
      dados: { produtos: 1, mesas: 0, insumos: 0, clientes: 0 },
    });
  });

  it.each<[string, ConnectionState, Product[], string]>([
    [
      'offline',
      'sem-rede',
      [],
      'Restaurar exige conexão com o servidor: é ele que guarda o resultado.',
    ],
    [
      'into a store with products',
      'connected',
      [{ id: 'x' } as Product],
      'Esta loja já tem dados. Restaurar só é possível numa loja vazia, para não sobrescrever o que existe.',
    ],
  ])('refuses %s without calling the backend', async (_case, connection, products, message) => {
    const { shell, calls } = restoreShell(connection, products);
    await expect(restoreBackup(shell, backup)).rejects.toThrow(message);
    expect(calls).toEqual([]);
  });
});

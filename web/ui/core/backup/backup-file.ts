import { datedFileName } from '../diary/save-diary';
import type {
  Customer,
  DiningTable,
  Order,
  Product,
  StockItem,
  UnitSettings,
} from '../shell/records';
import { fingerprintOf, type Digest, type Fingerprint, deviceDigest } from './fingerprint';

export const BACKUP_FORMAT = 'gastrovia-backup';
export const BACKUP_VERSION = 1;

/** Products and customers as the screens hold them, without the device's pending mark. */
export type BackupProduct = Omit<Product, 'pendente'>;
export type BackupCustomer = Omit<Customer, 'pendente'>;

export interface BackupContent {
  unidade: UnitSettings;
  produtos: BackupProduct[];
  mesas: DiningTable[];
  insumos: StockItem[];
  clientes: BackupCustomer[];
  pedidos: Order[];
}

export interface BackupCounts {
  produtos: number;
  mesas: number;
  insumos: number;
  clientes: number;
}

/** The file's fields keep their names: they are the format other devices read. */
export interface BackupFile {
  formato: typeof BACKUP_FORMAT;
  versao: number;
  loja: { id: string; nome: string };
  geradoEm: string;
  programa: string;
  historicoCompleto: boolean;
  resumo: BackupCounts & { pedidos: number };
  conteudo: BackupContent;
  verificacao: Fingerprint;
}

export interface BackupSource {
  /** The store's id, null for local data. */
  teamId: string | null;
  unitSettings: UnitSettings;
  products: readonly Product[];
  tables: readonly DiningTable[];
  stockItems: readonly StockItem[];
  customers: readonly Customer[];
  orders: readonly Order[];
  completeHistory: boolean;
  /** The desktop program's version, null when unknown. */
  programVersion: string | null;
}

function withoutPendingMark<Row extends { pendente?: boolean }>(row: Row): Omit<Row, 'pendente'> {
  const copy: Row = { ...row };
  delete copy.pendente;
  return copy;
}

export async function buildBackupFile(
  source: BackupSource,
  now: Date = new Date(),
  digest: Digest = deviceDigest(),
): Promise<BackupFile> {
  const conteudo: BackupContent = {
    unidade: source.unitSettings,
    produtos: source.products.map(withoutPendingMark),
    mesas: [...source.tables],
    insumos: [...source.stockItems],
    clientes: source.customers.map(withoutPendingMark),
    pedidos: [...source.orders],
  };
  return {
    formato: BACKUP_FORMAT,
    versao: BACKUP_VERSION,
    loja: { id: source.teamId ?? 'local', nome: source.unitSettings.tradeName },
    geradoEm: now.toISOString(),
    programa: source.programVersion ?? 'desconhecida',
    historicoCompleto: source.completeHistory,
    resumo: {
      produtos: conteudo.produtos.length,
      mesas: conteudo.mesas.length,
      insumos: conteudo.insumos.length,
      clientes: conteudo.clientes.length,
      pedidos: conteudo.pedidos.length,
    },
    conteudo,
    verificacao: await fingerprintOf(conteudo, digest),
  };
}

/** The file as saved: readable JSON, two spaces of indentation. */
export function backupText(backup: BackupFile): string {
  return JSON.stringify(backup, null, 2);
}

export function backupFileName(now: Date = new Date()): string {
  return datedFileName('gastrovia-backup', 'json', now);
}

import { readJson } from '../storage';

// The device queues hold what could not reach the backend. Reading them is
// shared by the shell (banners, overlays, snapshot restore); sending them
// belongs to the synchronisation code.

export interface QueuedOrderLine {
  product_id: string;
  quantity: number;
  name: string;
  price: number;
}

export interface QueuedOrder {
  clientId: string;
  teamId: string;
  orderType: string;
  tableNumber?: number;
  itens: QueuedOrderLine[];
  paymentMethod?: string;
  criadoEm: string;
  tentativas: number;
  ultimoErro?: string;
}

export interface QueuedStatus {
  dbId: string;
  status: string;
  em: string;
  tentativas: number;
  ultimoErro?: string;
}

export interface QueuedWrite {
  alvo: string;
  entidade: 'produto' | 'disponibilidade' | 'cliente' | 'unidade';
  operacao: 'criar' | 'atualizar';
  dados: Record<string, unknown>;
  em: string;
  tentativas: number;
  ultimoErro?: string;
}

export interface StoreQueues {
  orders: QueuedOrder[];
  statuses: QueuedStatus[];
  writes: QueuedWrite[];
}

const isText = (value: unknown): value is string => typeof value === 'string';
const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function readArray(key: string): Record<string, unknown>[] {
  const stored = readJson(key);
  return Array.isArray(stored) ? stored.filter(isRecord) : [];
}

export function readStoreQueues(teamId: string): StoreQueues {
  return {
    orders: readArray(`gastrovia-fila-${teamId}`).filter(
      (entry) =>
        isText(entry.clientId) &&
        isText(entry.teamId) &&
        Array.isArray(entry.itens) &&
        entry.itens.length > 0,
    ) as unknown as QueuedOrder[],
    statuses: readArray(`gastrovia-status-${teamId}`).filter(
      (entry) => isText(entry.dbId) && isText(entry.status),
    ) as unknown as QueuedStatus[],
    writes: readArray(`gastrovia-escritas-${teamId}`).filter(
      (entry) =>
        isText(entry.alvo) &&
        isText(entry.entidade) &&
        isRecord(entry.dados) &&
        Object.keys(entry.dados).length > 0,
    ) as unknown as QueuedWrite[],
  };
}

export const EMPTY_QUEUES: StoreQueues = { orders: [], statuses: [], writes: [] };

import { logEvent } from '../../../core/diary/log';
import type { ShellCore } from '../../../core/dashboard/shell-data';
import { t } from '../../../core/i18n';
import { failureText } from '../../../core/queue/failure-text';
import { isRejection } from '../../../core/queue/failure-class';
import { queueStatusChange } from '../../../core/queue/status-queue';
import type { Order } from '../../../core/shell/records';
import type { OrderStatus } from '../../../core/shell/vocabulary';
import { statusChangeFields, writeOrderStatus } from '../write-order-status';

export type AdvanceOrderShell = Pick<
  ShellCore,
  | 'client'
  | 'teamId'
  | 'connection'
  | 'orders'
  | 'rememberOwnWrite'
  | 'refresh'
  | 'queuesChanged'
  | 'enterNoNetwork'
>;

/**
 * Moves an order to `status` ("Começar a preparar", "Marcar pronto", the
 * cancel button...). Connected, the change is written at once; without
 * network it waits in this device's queue and shows as pending. A refusal
 * changes nothing; an order another terminal already moved on is reloaded.
 */
export async function advanceOrder(
  shell: AdvanceOrderShell,
  id: string,
  status: OrderStatus,
  courierId: string | null,
  now: () => Date = () => new Date(),
): Promise<void> {
  const order = shell.orders.value.find((candidate) => candidate.id === id);
  const dbId = order?.dbId;
  const teamId = shell.teamId.value;
  let queued = false;
  if (order && dbId && teamId) {
    if (shell.connection.value === 'sem-rede') {
      queueStatus(shell, teamId, dbId, status, now);
      queued = true;
    } else if (shell.connection.value === 'connected') {
      queued = !(await writeStatus(shell, teamId, { ...order, dbId }, status, courierId, now));
    }
  }
  shell.orders.value = shell.orders.value.map((candidate) =>
    candidate.id === id
      ? { ...candidate, status, ...(queued ? { statusPendente: true } : {}) }
      : candidate,
  );
}

/** Writes the change; false when it could not reach the backend and was queued instead. */
async function writeStatus(
  shell: AdvanceOrderShell,
  teamId: string,
  order: Order & { dbId: string },
  status: OrderStatus,
  courierId: string | null,
  now: () => Date,
): Promise<boolean> {
  let changed: boolean;
  try {
    changed = await writeOrderStatus(shell.client, order.dbId, status, courierId);
  } catch (failure) {
    const motivo = failureText(failure);
    if (isRejection(motivo)) throw new Error(motivo, { cause: failure });
    queueStatus(shell, teamId, order.dbId, status, now, motivo);
    shell.enterNoNetwork();
    return false;
  }
  if (!changed) {
    void shell.refresh();
    throw new Error(t('erro.pedido.jaAdiante'));
  }
  shell.rememberOwnWrite('order', order.dbId, statusChangeFields(status, courierId));
  const settlesTable =
    order.table !== undefined && (status === 'Entregue' || status === 'Cancelado');
  if (settlesTable || courierId) await shell.refresh();
  return true;
}

function queueStatus(
  shell: AdvanceOrderShell,
  teamId: string,
  dbId: string,
  status: OrderStatus,
  now: () => Date,
  motivo?: string,
): void {
  const entry = { dbId, status, em: now().toISOString(), tentativas: 0 };
  queueStatusChange(teamId, motivo ? { ...entry, ultimoErro: motivo } : entry);
  logEvent(
    'STATUS_QUEUED',
    motivo ? { pedido: dbId, para: status, motivo } : { pedido: dbId, para: status },
  );
  shell.queuesChanged();
}

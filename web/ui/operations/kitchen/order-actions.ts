import type { ShellData } from '../../core/dashboard/shell-data';
import { t } from '../../core/i18n';
import { askToConfirm } from '../../core/confirm/ask-to-confirm';
import { discardQueuedOrderIfConfirmed } from '../../core/queue/discard-queued-order';
import { messageOr } from '../../core/queue/failure-text';
import { placeholderOrder } from '../../core/queue/order-placeholder';
import type { Order } from '../../core/shell/records';
import type { OrderStatus } from '../../core/shell/vocabulary';

// What the in-progress panel and the kitchen wall do to an order: the same
// questions before anything is lost and the same toasts after.

export type OrderActionsShell = Pick<ShellData, 'operations' | 'toast' | 'queue' | 'queuedOrders'>;

/** What a row or a ticket offers for its order. */
export interface OrderActions {
  /** The courier chosen in the order's select ('' for none). */
  courier: string;
  chooseCourier: (courierId: string) => void;
  advance: (order: Order, courierId: string | null) => void;
  cancel: (order: Order) => void;
  discard: (order: Order) => void;
}

/** Moves the order on to `to`; a failure is toasted, never thrown. */
export function sendAdvance(
  shell: OrderActionsShell,
  order: Order,
  to: OrderStatus,
  courierId: string | null,
): Promise<void> {
  return shell.operations.orders
    .advanceOrder(order.id, to, courierId)
    .catch((failure: unknown) =>
      shell.toast(messageOr(failure, t('erro.pedido.atualizar')), 'falha'),
    );
}

/** Cancelling stops the kitchen and cannot be taken back: true once the person said yes. */
export function confirmCancel(order: Order): Promise<boolean> {
  return askToConfirm({
    question: t('kds.cancelarPergunta', { id: order.id }),
    confirmLabel: t('kds.cancelarPedido', { id: order.id }),
  });
}

/** Cancels the order, toasting how it went; ask with `confirmCancel` first. */
export function sendCancel(shell: OrderActionsShell, order: Order): Promise<void> {
  return shell.operations.orders
    .advanceOrder(order.id, 'Cancelado', null)
    .then(() => shell.toast(t('dash.pedidoCancelado', { id: order.id })))
    .catch((failure: unknown) =>
      shell.toast(messageOr(failure, t('erro.pedido.cancelar')), 'falha'),
    );
}

/** Asks, and cancels the order on a yes. */
export async function cancelIfConfirmed(shell: OrderActionsShell, order: Order): Promise<void> {
  if (await confirmCancel(order)) await sendCancel(shell, order);
}

/** Drops the queued order behind a placeholder row, once the person said yes. */
export function discardQueued(shell: OrderActionsShell, order: Order): void {
  const entry = shell.queuedOrders.value.find((queued) => order.id === placeholderOrder(queued).id);
  if (entry) void discardQueuedOrderIfConfirmed(shell.queue, entry.clientId, order.id);
}

import type { QueueOperations } from '../dashboard/shell-data';

/**
 * Discards a queued order, only after the person said yes to what that
 * means: a queued order is never dropped on its own. `label` names it in the
 * question ("o pedido fila-3f2a"); true when it was discarded.
 */
export function discardQueuedOrderIfConfirmed(
  queue: Pick<QueueOperations, 'discardOrder'>,
  clientId: string,
  label: string,
): boolean {
  const question = `Descartar ${label}? Ele nunca chegou à cozinha e será apagado deste terminal.`;
  if (!globalThis.confirm(question)) return false;
  queue.discardOrder(clientId);
  return true;
}

import type { QueueOperations } from '../dashboard/shell-data';
import { t } from '../i18n';

/**
 * Discards a queued order, only after the person said yes to what that
 * means: a queued order is never dropped on its own. `label` names it in the
 * question ("fila-3f2a"); true when it was discarded.
 */
export function discardQueuedOrderIfConfirmed(
  queue: Pick<QueueOperations, 'discardOrder'>,
  clientId: string,
  label: string,
): boolean {
  if (!globalThis.confirm(t('pedido.descartarPergunta', { pedido: label }))) return false;
  queue.discardOrder(clientId);
  return true;
}

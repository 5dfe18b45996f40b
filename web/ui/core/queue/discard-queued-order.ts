import { askToConfirm } from '../confirm/ask-to-confirm';
import type { QueueOperations } from '../dashboard/shell-data';
import { t } from '../i18n';

/**
 * Discards a queued order, only after the person said yes to what that
 * means: a queued order is never dropped on its own. `label` names it in the
 * question ("fila-3f2a"); true when it was discarded.
 */
export async function discardQueuedOrderIfConfirmed(
  queue: Pick<QueueOperations, 'discardOrder'>,
  clientId: string,
  label: string,
): Promise<boolean> {
  const yes = await askToConfirm({
    question: t('pedido.descartarPergunta', { pedido: label }),
    confirmLabel: t('kds.descartar'),
  });
  if (yes) queue.discardOrder(clientId);
  return yes;
}

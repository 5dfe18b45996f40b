import { t } from '../../core/i18n';
import type { CreatedOrder } from '../orders/actions/create-order';

/**
 * The toast after sending. A queued order is not with the kitchen yet, so it
 * is announced as kept on this terminal, never as sent.
 */
export function saleMessage(created: CreatedOrder, paymentMethod: string | undefined): string {
  if (created.naFila) return t('pedido.guardado', { id: created.id });
  return paymentMethod
    ? t('pedido.enviadoPago', { id: created.id, forma: paymentMethod })
    : t('pedido.enviado', { id: created.id });
}

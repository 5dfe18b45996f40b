import type { CreatedOrder } from '../orders/actions/create-order';

/**
 * The toast after sending. A queued order is not with the kitchen yet, so it
 * is announced as kept on this terminal, never as sent.
 */
export function saleMessage(created: CreatedOrder, paymentMethod: string | undefined): string {
  if (created.naFila) {
    return `Sem conexão: o pedido ${created.id} ficou guardado neste terminal e será enviado à cozinha quando a conexão voltar.`;
  }
  return paymentMethod
    ? `Pedido ${created.id} enviado — pago em ${paymentMethod}.`
    : `Pedido ${created.id} enviado para a cozinha.`;
}

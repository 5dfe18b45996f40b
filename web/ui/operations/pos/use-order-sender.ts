import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import type { CreatedOrder } from '../orders/actions/create-order';
import type { OrderInput } from '../orders/order-input';
import { kitchenTicketFor } from '../orders/kitchen-copy';
import { receiptForSent } from '../orders/receipts';
import { posState } from './pos-state';
import { saleMessage } from './sale-message';
import type { PosTotals } from './totals';

/** The fields of one sale that leave the form together and come back together on a failure. */
function takeSaleFields() {
  const { cart, bairro, endereco, phone, customerId, paymentMethod } = posState;
  const taken = {
    cart: cart.value,
    bairro: bairro.value,
    endereco: endereco.value,
    phone: phone.value,
    customerId: customerId.value,
    paymentMethod: paymentMethod.value,
  };
  cart.value = [];
  bairro.value = '';
  endereco.value = '';
  phone.value = '';
  customerId.value = '';
  // Each sale chooses its payment: the next customer is not silently "paid in cash" too.
  paymentMethod.value = '';
  return () => {
    cart.value = taken.cart;
    bairro.value = taken.bairro;
    endereco.value = taken.endereco;
    phone.value = taken.phone;
    customerId.value = taken.customerId;
    paymentMethod.value = taken.paymentMethod;
  };
}

/** Sends the order being built; `sending` while the backend has not answered. */
export function useOrderSender(totals: PosTotals) {
  const shell = useShell();
  const [sending, setSending] = useState(false);
  const { cart, channel, table, phone, bairro, endereco, customerId, paymentMethod } = posState;

  const send = async () => {
    const input: OrderInput = {
      items: cart.value,
      orderType: channel.value,
      subtotal: totals.subtotal,
      serviceFee: totals.serviceFee,
      total: totals.total,
    };
    if (channel.value === 'Mesa') input.tableNumber = table.value;
    if (paymentMethod.value) input.paymentMethod = paymentMethod.value;
    if (channel.value === 'Delivery' && bairro.value.trim()) input.bairro = bairro.value;
    if (channel.value === 'Delivery' && endereco.value.trim()) input.endereco = endereco.value;
    if (customerId.value) input.customerId = customerId.value;
    if (channel.value !== 'Mesa' && phone.value.trim()) input.telefone = phone.value;
    // The order leaves the form at once, so the next customer can be served
    // while it travels; a failure puts it back unless a new order was begun.
    const putBack = takeSaleFields();
    posState.orderOpen.value = false;
    setSending(true);
    let created: CreatedOrder;
    try {
      created = await shell.operations.orders.createOrder(input);
    } catch (failure) {
      if (cart.value.length === 0) putBack();
      shell.toast(messageOr(failure, t('erro.pedido.criar')), 'falha');
      setSending(false);
      return;
    }
    // The order exists from here on: a failing receipt or kitchen copy must
    // not put it back in the form, where a second tap would sell it twice.
    shell.toast(saleMessage(created, input.paymentMethod));
    try {
      const now = new Date();
      posState.lastReceipt.value = receiptForSent(input, created, shell.unitSettings.value, now);
      const kitchenFailure = await shell.operations.orders.printKitchenCopy(
        kitchenTicketFor(input, created, shell.products.value, now),
      );
      if (kitchenFailure) shell.toast(kitchenFailure, 'falha');
    } catch (failure) {
      shell.toast(
        t('impressao.falhou', { motivo: messageOr(failure, t('impressao.cozinhaConfira')) }),
        'falha',
      );
    } finally {
      setSending(false);
    }
  };

  return { send, sending };
}

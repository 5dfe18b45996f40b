import { defineFeature } from '../../core/dashboard/shell-feature';
import { hostBridge } from '../../core/host-bridge';
import type { Order } from '../../core/shell/records';
import type { OrderStatus } from '../../core/shell/vocabulary';
import { PrintClient } from '../../printing/print-client';
import type { KitchenTicket } from '../../printing/kitchen-ticket';
import type { ReceiptData } from '../../printing/receipt-data';
import { printKitchenCopy } from './kitchen-copy';
import { advanceOrder } from './actions/advance-order';
import { createOrder } from './actions/create-order';
import type { OrderInput } from './order-input';
import { printLast } from './actions/print-last';
import { reprintOrder } from './actions/reprint-order';
import { sendOrder } from './send-order';
import { writeOrderStatus } from './write-order-status';

/**
 * The "Pedidos & PDV" tab's operations, and how its queued orders and status
 * changes are sent once the network is back.
 */
export const ordersFeature = defineFeature('orders', (shell) => {
  const printer = new PrintClient(hostBridge);
  return {
    operations: {
      createOrder: (input: OrderInput) => createOrder(shell, input),
      advanceOrder: (id: string, status: OrderStatus, courierId: string | null) =>
        advanceOrder(shell, id, status, courierId),
      /** Prints the session's last receipt; answers the toast to show. */
      printLast: (last: ReceiptData | null) => printLast(printer, last),
      /** Prints the kitchen's copy of a sent order when the store asks for it; answers a failure notice or null. */
      printKitchenCopy: (ticket: KitchenTicket) =>
        printKitchenCopy(printer, shell.unitSettings.value, ticket),
      /** Reprints a stored order; answers the toast to show. */
      reprintOrder: (order: Order) =>
        reprintOrder(printer, shell.client, order, shell.unitSettings.value),
    },
    senders: {
      order: async (entry) => void (await sendOrder(shell, entry)),
      status: (dbId, status) => writeOrderStatus(shell.client, dbId, status),
    },
  };
});

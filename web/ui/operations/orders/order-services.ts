import { computed } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { backend } from '../../core/backend/client';
import type { ShellData } from '../../core/dashboard/shell-data';
import { hostBridge } from '../../core/host-bridge';
import { QueueFlusher } from '../../core/queue/flush';
import { discardQueuedOrder } from '../../core/queue/order-queue';
import { startQueueSync } from '../../core/queue/queue-sync';
import { sendQueuedWrite } from '../../core/queue/write-senders';
import { readStoreQueues } from '../../core/queues/read';
import { PrintClient } from '../../printing/print-client';
import { statusKeyOf } from '../vocabulary/order-flow';
import { OrderOperations } from './order-operations';
import { sendOrder } from './send-order';

export interface OrderServices {
  operations: OrderOperations;
  flusher: QueueFlusher;
  printer: PrintClient;
  client: SupabaseClient;
  discard: (clientId: string) => void;
  stop: () => void;
}

/** Builds the order operations, the queue flush and its triggers for one shell. */
export function createOrderServices(shell: ShellData, client: SupabaseClient): OrderServices {
  const reload = () => shell.refresh();
  const operations = new OrderOperations({
    client,
    rememberOwnWrite: shell.rememberOwnWrite,
    reload,
    teamId: shell.teamId,
    connection: shell.connection,
    orders: shell.orders,
    fila: shell.fila,
    mudancas: shell.mudancas,
    enterSemRede: shell.enterSemRede,
  });
  const queuesChanged = () => {
    operations.queuesChanged();
    const teamId = shell.teamId.value;
    if (teamId) shell.escritas.value = readStoreQueues(teamId).escritas;
  };
  const flusher = new QueueFlusher({
    teamId: () => shell.teamId.value,
    enviandoFila: shell.enviandoFila,
    queuesChanged,
    sendOrder: async (entry) =>
      void (await sendOrder({ client, rememberOwnWrite: shell.rememberOwnWrite, reload }, entry)),
    sendStatus: async (dbId, status, allowed) => {
      const { data, error } = await client
        .from('restaurant_orders')
        .update({ status: statusKeyOf(status) })
        .eq('id', dbId)
        .in('status', allowed.map(statusKeyOf))
        .select('id');
      if (error) throw error;
      return Array.isArray(data) && data.length > 0;
    },
    sendWrite: (entry) => sendQueuedWrite(client, entry),
  });
  const hasQueued = computed(
    () =>
      shell.teamId.value !== null &&
      shell.fila.value.length + shell.mudancas.value.length + shell.escritas.value.length > 0,
  );
  const stopSync = startQueueSync(hasQueued, () => flusher.flush());
  return {
    operations,
    flusher,
    printer: new PrintClient(hostBridge),
    client,
    discard: (clientId) => {
      const teamId = shell.teamId.value;
      if (!teamId) return;
      discardQueuedOrder(teamId, clientId);
      queuesChanged();
    },
    stop: stopSync,
  };
}

const byShell = new WeakMap<ShellData, OrderServices>();

/**
 * The order services of a shell, made on first use (the shell starts them
 * with itself, so queues are sent whichever screen is open).
 */
export function orderServicesFor(shell: ShellData): OrderServices {
  let services = byShell.get(shell);
  if (!services) {
    services = createOrderServices(shell, backend);
    shell.enviarFila = () => services?.flusher.flush() ?? Promise.resolve();
    shell.descartarDaFila = (clientId) => services?.discard(clientId);
    byShell.set(shell, services);
  }
  return services;
}

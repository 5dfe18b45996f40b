import { signal } from '@preact/signals';
import { readOrderQueue } from '../../ui/core/queue/order-queue';
import type { ConnectionState } from '../../ui/core/shell/connection';
import type { EchoKind, WrittenFields } from '../../ui/core/shell/echo-memory';
import type { Order } from '../../ui/core/shell/records';
import { fakeBackend, type Route } from '../support/fake-backend';

export const TEAM = 'team-1';

/**
 * The part of the shell the order actions use, over canned backend answers:
 * counts reloads and network losses, and records the writes it was told to
 * remember.
 */
export function orderShell(
  routes: Record<string, Route>,
  connection: ConnectionState = 'connected',
) {
  const backend = fakeBackend(routes);
  const state = {
    connection: signal<ConnectionState>(connection),
    orders: signal<Order[]>([]),
    queuedOrders: signal(readOrderQueue(TEAM)),
    remembered: [] as { kind: EchoKind; id: string; fields: WrittenFields }[],
    semRede: 0,
    reloads: 0,
  };
  const shell = {
    client: backend.client,
    rememberOwnWrite: (kind: EchoKind, id: string, fields: WrittenFields) =>
      void state.remembered.push({ kind, id, fields }),
    refresh: async () => void state.reloads++,
    teamId: signal<string | null>(TEAM),
    connection: state.connection,
    orders: state.orders,
    queuesChanged: () => void (state.queuedOrders.value = readOrderQueue(TEAM)),
    enterNoNetwork: () => void state.semRede++,
  };
  return { shell, state, backend };
}

import { computed, signal } from '@preact/signals';
import type { QueueOperations, ShellCore } from '../dashboard/shell-data';
import { QueueFlusher, type FlushSenders } from './flush';
import { discardQueuedOrder } from './order-queue';
import { startQueueSync } from './queue-sync';

/**
 * Sends this device's queues for as long as the shell runs, whichever screen
 * is open: at once, when the browser is back online and every 30 s while
 * something waits. Returns the banner's operations and the stop function.
 */
export function startQueueService(
  shell: ShellCore,
  senders: FlushSenders,
): { operations: QueueOperations; stop: () => void } {
  const sending = signal(false);
  const flusher = new QueueFlusher({
    ...senders,
    teamId: () => shell.teamId.value,
    sending,
    queuesChanged: shell.queuesChanged,
  });
  const hasQueued = computed(
    () =>
      shell.teamId.value !== null &&
      shell.queuedOrders.value.length +
        shell.queuedStatuses.value.length +
        shell.queuedWrites.value.length >
        0,
  );
  const stop = startQueueSync(hasQueued, () => flusher.flush());
  return {
    operations: {
      sending,
      sendNow: () => flusher.flush(),
      discardOrder: (clientId) => {
        const teamId = shell.teamId.value;
        if (!teamId) return;
        discardQueuedOrder(teamId, clientId);
        shell.queuesChanged();
      },
    },
    stop,
  };
}

import { effect, signal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { startQueueService } from '../queue/queue-service';
import { readStoreQueues } from '../queue/stored-queues';
import { isDemoMode } from '../demo-flag';
import { DEFAULT_CURRENCY, moedaDaLoja } from '../format';
import { ShellSession } from '../shell/session';
import { EchoMemory } from '../shell/echo-memory';
import { startLiveUpdates } from '../shell/live-updates';
import { showQueues } from '../shell/store-state';
import { fetchJoinRequests, pollJoinRequests, type JoinRequest } from '../store/join-requests';
import { isManager } from '../store/roles';
import { SHELL_FEATURES } from './features';
import type { ShellCore, ShellData } from './shell-data';
import { showShellToast } from './ShellToast';
import { startFeatures } from './start-features';

export interface RunningShell {
  data: ShellData;
  stop: () => void;
}

/**
 * Builds the shell data around one backend client: starts the session, its
 * live updates, the join-request polling, every feature of `features.ts` and
 * the sending of this device's queues.
 */
export function createShell(client: SupabaseClient, configured: boolean): RunningShell {
  const session = new ShellSession({
    client,
    configured,
    navigate: (path) => location.replace(path),
    online: () => (typeof navigator.onLine === 'boolean' ? navigator.onLine : null),
    localAtStart: !configured || isDemoMode(),
  });
  const echoes = new EchoMemory();
  const joinRequests = signal<JoinRequest[]>([]);

  const stopJoinRequests = effect(() => {
    const teamId = session.teamId.value;
    if (session.connection.value !== 'connected' || !isManager(session.role.value) || !teamId) {
      joinRequests.value = [];
      return;
    }
    return pollJoinRequests(
      () => fetchJoinRequests(client, teamId),
      (requests) => (joinRequests.value = requests),
    );
  });

  // Every amount follows the store's currency from the moment its settings are in memory.
  const stopCurrency = effect(() => {
    moedaDaLoja.value = session.store.unitSettings.value.currency ?? DEFAULT_CURRENCY;
  });

  const stopTeamRoute = effect(() => {
    if (!session.needsTeam.value) return;
    location.replace(session.awaitsApproval.value ? '/auth/waiting-approval' : '/team/create');
  });

  const stopSession = session.start();
  const stopLive = startLiveUpdates(session, client, echoes);

  const core: ShellCore = {
    ...session.store,
    client,
    connection: session.connection,
    userEmail: session.userEmail,
    userName: session.userName,
    role: session.role,
    visibleTabs: session.visibleTabs,
    teamId: session.teamId,
    needsTeam: session.needsTeam,
    error: session.error,
    isSyncing: session.isSyncing,
    joinRequests,
    refresh: () => session.refresh(),
    signOut: (scope) => session.signOut(scope),
    enterNoNetwork: () => session.enterNoNetwork(),
    toast: showShellToast,
    rememberOwnWrite: (kind, id, fields) => echoes.remember(kind, id, fields),
    queuesChanged: () => {
      const teamId = session.teamId.value;
      if (teamId) showQueues(session.store, readStoreQueues(teamId));
    },
  };
  const features = startFeatures(core, SHELL_FEATURES);
  const queue = startQueueService(core, features.senders);

  return {
    data: { ...core, queue: queue.operations, operations: features.operations },
    stop: () => {
      queue.stop();
      features.stop();
      stopSession();
      stopLive();
      stopJoinRequests();
      stopTeamRoute();
      stopCurrency();
    },
  };
}

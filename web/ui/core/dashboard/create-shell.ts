import { effect, signal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { ShellSession } from '../shell/session';
import { EchoMemory } from '../shell/echo-memory';
import { startLiveUpdates } from '../shell/live-updates';
import { fetchJoinRequests, pollJoinRequests, type JoinRequest } from '../store/join-requests';
import { isManager } from '../store/roles';
import type { ShellData } from './shell-data';
import { showShellToast } from './ShellToast';
import { SHELL_FEATURES } from './features';

export interface RunningShell {
  data: ShellData;
  stop: () => void;
}

/** Builds the shell data, starts the session, its live updates and the join-request polling. */
export function createShell(client: SupabaseClient, configured: boolean): RunningShell {
  const session = new ShellSession({
    client,
    configured,
    navigate: (path) => location.replace(path),
    online: () => (typeof navigator.onLine === 'boolean' ? navigator.onLine : null),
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

  const stopTeamRoute = effect(() => {
    if (session.needsTeam.value) location.replace('/team/create');
  });

  const stopSession = session.start();
  const stopLive = startLiveUpdates(session, client, echoes);

  const data: ShellData = {
    ...session.store,
    connection: session.connection,
    userEmail: session.userEmail,
    userName: session.userName,
    role: session.role,
    visibleTabs: session.visibleTabs,
    teamId: session.teamId,
    needsTeam: session.needsTeam,
    error: session.error,
    isSyncing: session.isSyncing,
    enviandoFila: signal(false),
    joinRequests,
    refresh: () => session.refresh(),
    signOut: () => session.signOut(),
    enterSemRede: () => session.enterSemRede(),
    toast: showShellToast,
    rememberOwnWrite: (kind, id) => echoes.remember(kind, id),
    queues: () => ({
      fila: session.store.fila.value,
      mudancas: session.store.mudancas.value,
      escritas: session.store.escritas.value,
    }),
  };

  const stopFeatures = SHELL_FEATURES.map((start) => start(data));

  return {
    data,
    stop: () => {
      for (const stopFeature of stopFeatures) stopFeature();
      stopSession();
      stopLive();
      stopJoinRequests();
      stopTeamRoute();
    },
  };
}

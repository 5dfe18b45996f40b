import { batch, computed, signal } from '@preact/signals';
import { isAuthSessionMissingError, type SupabaseClient, type User } from '@supabase/supabase-js';
import { backendErrorText } from '../backend/error-text';
import { errorStatus, isAuthorisationFailure } from '../backend/client';
import { setDemoMode } from '../demo-flag';
import { logEvent, logStart } from '../diary/log';
import { t } from '../i18n';
import { readStoreQueues } from '../queue/stored-queues';
import { visibleTabs, type Permissions } from '../store/roles';
import { buildStore, withDeviceQueues } from './build-store';
import type { ConnectionState } from './connection';
import { displayName } from './derive';
import { fetchStoreRows } from './fetch-store';
import {
  forgetSnapshot,
  keptCollections,
  readRememberedStore,
  restoredCollections,
  saveSnapshot,
  type StoreSnapshot,
} from './snapshot';
import { SerialRunner } from './serial-runner';
import { createStoreState, replaceStore } from './store-state';
import { keepLocalDataSaved, localStoreData, sampleStoreData } from '../demo/local-data';
import type { Row } from './records';

export interface SessionDependencies {
  client: SupabaseClient;
  configured: boolean;
  /** Full-page navigation (replace), e.g. to "/auth". */
  navigate: (path: string) => void;
  online: () => boolean | null;
  /**
   * Start on this device's local data (demo mode, or no backend): the sample
   * store with the visitor's saved changes, on screen from the first paint.
   */
  localAtStart?: boolean;
}

/** Where a sign-out applies: this device, or every device of the account. */
export type SignOutScope = 'local' | 'global';

/** Identity, connection and store of the signed-in member, and the load that fills them. */
export class ShellSession {
  readonly connection = signal<ConnectionState>('checking');
  readonly userEmail = signal<string | null>(null);
  readonly userName = signal<string | null>(null);
  readonly role = signal<string | null>(null);
  readonly permissions = signal<Permissions | null>(null);
  readonly teamId = signal<string | null>(null);
  readonly needsTeam = signal(false);
  /** Without a store, whether the user asked to join one and waits for a manager's answer. */
  readonly awaitsApproval = signal(false);
  readonly error = signal<string | null>(null);
  readonly isSyncing = signal(false);
  readonly store = createStoreState();
  readonly visibleTabs = computed(() => visibleTabs(this.role.value, this.permissions.value));

  /**
   * True while the collections are this device's local data (the sample store
   * as the visitor changed it): only then are they saved as demo state. A
   * store loaded from the server or its snapshot, the sample shown to a member
   * without a store and a store being signed out of are never saved there.
   */
  readonly showsLocalData = signal(false);

  /** The store whose data is in memory (loaded or restored from the snapshot). */
  knownStore: string | null = null;

  private readonly runner = new SerialRunner(() => this.loadOnce());

  constructor(private readonly deps: SessionDependencies) {
    if (deps.localAtStart) this.showLocalData();
  }

  /** Starts the session: logs the start and follows the backend client's auth events. */
  start(): () => void {
    logStart({ online: this.deps.online() });
    const stopSaving = keepLocalDataSaved(this);
    if (!this.deps.configured) {
      void this.refresh();
      return stopSaving;
    }
    const { data } = this.deps.client.auth.onAuthStateChange((event) => {
      if (event === 'TOKEN_REFRESHED') return;
      // Auth events arrive while the client holds its session lock: react on the next turn.
      setTimeout(() => void this.refresh(), 0);
    });
    return () => {
      data.subscription.unsubscribe();
      stopSaving();
    };
  }

  /** Runs the load; loads never overlap, and one asked for meanwhile runs after. */
  refresh(): Promise<void> {
    return this.runner.request();
  }

  private async loadOnce(): Promise<void> {
    if (!this.deps.configured) {
      this.connection.value = 'offline';
      return;
    }
    batch(() => {
      this.isSyncing.value = true;
      this.error.value = null;
    });
    try {
      await this.loadSteps();
    } finally {
      this.isSyncing.value = false;
    }
  }

  private async loadSteps(): Promise<void> {
    const answer = await this.deps.client.auth.getUser();
    // No stored session is not a failure: the visitor is simply not signed in.
    const error = isAuthSessionMissingError(answer.error) ? null : answer.error;
    const data = answer.data;
    if (error && isAuthorisationFailure(error) && this.knownStore) {
      // The stored session is refused: a terminal with a store must not fall back to
      // local data, where new orders would live in memory only.
      await this.deps.client.auth.signOut({ scope: 'local' });
      this.forgetStore();
      this.deps.navigate('/auth');
      return;
    }
    if (error && !isAuthorisationFailure(error)) {
      if (this.knownStore) {
        logEvent('SYNC_FAILED', {
          fase: 'getUser',
          status: errorStatus(error),
          motivo: error.message,
        });
        this.connection.value = 'sem-rede';
        return;
      }
      if (this.restoreSnapshot()) return;
    }
    const user = error ? null : data.user;
    if (!user) {
      this.resetToLocalData();
      return;
    }
    try {
      await this.loadStoreOf(user);
    } catch (failure) {
      const motivo = backendErrorText(failure);
      logEvent('SYNC_FAILED', {
        fase: 'consultas',
        motivo,
        lojaConhecida: this.knownStore !== null,
      });
      batch(() => {
        this.error.value = motivo;
        this.connection.value = this.knownStore ? 'sem-rede' : 'available';
      });
    }
  }

  /**
   * A member who asked to join a store and reopens the program goes back to
   * the waiting page, not to creating a store of their own. A failed read
   * counts as no request: creating a store is still offered.
   */
  private async hasPendingRequest(userId: string): Promise<boolean> {
    const { data, error } = await this.deps.client
      .from('team_join_requests')
      .select('id')
      .eq('user_id', userId)
      .eq('status', 'pending')
      .limit(1)
      .maybeSingle();
    return !error && data !== null;
  }

  private async loadStoreOf(user: User): Promise<void> {
    const client = this.deps.client;
    const [profile, membership] = await Promise.all([
      client.from('profiles').select('first_name,last_name').eq('id', user.id).maybeSingle(),
      client
        .from('team_members')
        .select('team_id,role,permissions')
        .eq('user_id', user.id)
        .limit(1)
        .maybeSingle(),
    ]);
    if (membership.error) throw membership.error;
    const member = membership.data as Row | null;
    const teamId = typeof member?.team_id === 'string' ? member.team_id : null;
    const identity = {
      email: user.email || null,
      name: displayName(profile.data as Row | null, user.user_metadata as Row),
      role: typeof member?.role === 'string' && member.role ? member.role : 'owner',
      permissions: (member?.permissions ?? null) as Permissions | null,
    };
    if (!teamId) {
      const waiting = await this.hasPendingRequest(user.id);
      batch(() => {
        this.awaitsApproval.value = waiting;
        this.setIdentity(identity);
        this.teamId.value = null;
        this.needsTeam.value = true;
        replaceStore(this.store, sampleStoreData());
        this.showsLocalData.value = false;
        this.connection.value = 'connected';
      });
      return;
    }
    this.awaitsApproval.value = false;
    const rows = await fetchStoreRows(client, teamId);
    const queues = readStoreQueues(teamId);
    const loaded = buildStore(rows, queues);
    batch(() => {
      this.setIdentity(identity);
      replaceStore(this.store, loaded.data);
      this.teamId.value = teamId;
      this.needsTeam.value = false;
      this.showsLocalData.value = false;
      this.connection.value = 'connected';
    });
    this.knownStore = teamId;
    saveSnapshot({
      teamId,
      gravadoEm: new Date().toISOString(),
      ...keptCollections(loaded.loaded),
      role: identity.role,
      permissions: identity.permissions,
      userEmail: identity.email,
      userName: identity.name,
    });
    logEvent('SYNC_OK', {
      loja: teamId,
      produtos: loaded.data.products.length,
      pedidos: loaded.data.orders.length,
      mesas: loaded.data.tables.length,
      naFila: queues.orders.length,
    });
  }

  private restoreSnapshot(): boolean {
    const remembered = readRememberedStore();
    if (!remembered.snapshot) {
      logEvent('OFFLINE_NO_SNAPSHOT', { lembrada: remembered.teamId !== null });
      return false;
    }
    const snapshot: StoreSnapshot = remembered.snapshot;
    const queues = readStoreQueues(snapshot.teamId);
    batch(() => {
      this.setIdentity({
        email: snapshot.userEmail,
        name: snapshot.userName,
        role: snapshot.role,
        permissions: snapshot.permissions,
      });
      replaceStore(this.store, withDeviceQueues(restoredCollections(snapshot), queues));
      this.teamId.value = snapshot.teamId;
      this.needsTeam.value = false;
      this.showsLocalData.value = false;
      this.connection.value = 'sem-rede';
    });
    this.knownStore = snapshot.teamId;
    logEvent('OFFLINE_RESTORED', {
      loja: snapshot.teamId,
      gravadoEm: snapshot.gravadoEm,
      produtos: snapshot.products.length,
      pedidos: snapshot.orders.length,
      naFila: queues.orders.length,
    });
    return true;
  }

  /**
   * No signed-in store: the local data is shown. Local data already on screen
   * stays as it is, so the visitor's changes restored at start (or made since)
   * survive the first load instead of being replaced by the bare sample.
   */
  private resetToLocalData(): void {
    batch(() => {
      this.setIdentity({ email: null, name: null, role: null, permissions: null });
      this.teamId.value = null;
      this.needsTeam.value = false;
      this.showLocalData();
      this.connection.value = 'available';
    });
    this.knownStore = null;
  }

  private showLocalData(): void {
    if (this.showsLocalData.value) return;
    batch(() => {
      replaceStore(this.store, localStoreData());
      this.showsLocalData.value = true;
    });
  }

  private setIdentity(identity: {
    email: string | null;
    name: string | null;
    role: string | null;
    permissions: Permissions | null;
  }): void {
    this.userEmail.value = identity.email;
    this.userName.value = identity.name;
    this.role.value = identity.role;
    this.permissions.value = identity.permissions;
  }

  private forgetStore(): void {
    if (this.knownStore) forgetSnapshot(this.knownStore);
    this.knownStore = null;
  }

  /** A write failed for lack of network: the store stays on screen as last synchronised. */
  enterNoNetwork(): void {
    if (this.knownStore) this.connection.value = 'sem-rede';
  }

  /**
   * Signs out, by default on this device only: the account's other terminals
   * (the kitchen screen among them) keep working. "global" ends every session
   * of the account. Drops this store's snapshot but keeps its queues, leaves
   * demo mode and opens "/auth".
   */
  async signOut(scope: SignOutScope = 'local'): Promise<void> {
    const { error } = await this.deps.client.auth.signOut({ scope });
    // Ending every device's session needs the server. When it did not answer,
    // nothing ended anywhere and this device keeps its session: say so rather
    // than leave the user thinking the other terminals are signed out.
    if (error && scope === 'global') throw new Error(t('conta.sairDeTodosFalhou'));
    const known = this.knownStore;
    if (known) forgetSnapshot(known);
    logEvent('SIGNED_OUT', { naFila: known ? readStoreQueues(known).orders.length : 0 });
    batch(() => {
      this.setIdentity({ email: null, name: null, role: null, permissions: null });
      this.teamId.value = null;
      this.needsTeam.value = false;
      // The signed-out store stays on screen until the page leaves; it is not local data.
      this.showsLocalData.value = false;
      this.connection.value = this.deps.configured ? 'available' : 'offline';
    });
    this.knownStore = null;
    setDemoMode(false);
    this.deps.navigate('/auth');
  }
}

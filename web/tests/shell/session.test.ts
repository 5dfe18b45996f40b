// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ShellSession } from '../../ui/core/shell/session';
import { readRememberedStore, LAST_STORE_KEY } from '../../ui/core/shell/snapshot';
import { readDiary } from '../../ui/core/diary/log';
import { fakeBackend, json, user, type Route } from '../support/fake-backend';

beforeEach(() => localStorage.clear());

function session(routes: Record<string, Route>) {
  const backend = fakeBackend(routes);
  const navigate = vi.fn();
  const shell = new ShellSession({
    client: backend.client,
    configured: true,
    navigate,
    online: () => true,
  });
  return { shell, navigate, backend };
}

const member = { team_id: 'team-1', role: 'kitchen', permissions: null };
const signedIn: Record<string, Route> = {
  '/auth/v1/user': () => json(user),
  '/rest/v1/team_members': () => json([member]),
  '/rest/v1/teams': () => json([{ name: 'Cantina', metadata: { serviceFee: 12 } }]),
  '/rest/v1/restaurant_products': () => json([{ id: 'p1', name: 'Suco', price: 7 }]),
};
const networkDown: Route = () => {
  throw new TypeError('Failed to fetch');
};

describe('shell load', () => {
  it('loads the store, becomes connected and writes the snapshot', async () => {
    const { shell, backend } = session(signedIn);
    await shell.refresh();
    expect(shell.connection.value).toBe('connected');
    expect(shell.teamId.value).toBe('team-1');
    expect(shell.role.value).toBe('kitchen');
    expect(shell.visibleTabs.value).toEqual(['orders', 'tables', 'menu']);
    expect(shell.userName.value).toBe('Ana');
    expect(shell.store.unitSettings.value.tradeName).toBe('Cantina');
    expect(shell.store.products.value.map((product) => product.id)).toEqual(['p1']);
    expect(readRememberedStore().snapshot?.teamId).toBe('team-1');
    expect(readDiary().map((entry) => entry.nome)).toContain('SYNC_OK');
    const storeReads = backend.requests.filter((path) => /restaurant_|teams|saldos/.test(path));
    expect(storeReads).toHaveLength(13);
  });

  it('treats a user without a membership row as an owner without a store', async () => {
    const { shell } = session({ ...signedIn, '/rest/v1/team_members': () => json([]) });
    await shell.refresh();
    expect([
      shell.connection.value,
      shell.role.value,
      shell.needsTeam.value,
      shell.teamId.value,
    ]).toEqual(['connected', 'owner', true, null]);
    expect(shell.awaitsApproval.value).toBe(false);
  });

  it('knows a user without a store who asked to join one is waiting for approval', async () => {
    const asked: string[] = [];
    const { shell } = session({
      ...signedIn,
      '/rest/v1/team_members': () => json([]),
      '/rest/v1/team_join_requests': (url) => {
        asked.push(url.search);
        return json([{ id: 'request-1' }]);
      },
    });
    await shell.refresh();
    expect([shell.needsTeam.value, shell.awaitsApproval.value]).toEqual([true, true]);
    expect(decodeURIComponent(asked[0] ?? '')).toContain('status=eq.pending');
  });

  it('fails the load on a membership error but not on loyalty or point errors', async () => {
    const refused = () => json({ message: 'permission denied for table', code: '42501' }, 403);
    const membershipFails = session({ ...signedIn, '/rest/v1/team_members': refused });
    await membershipFails.shell.refresh();
    expect(membershipFails.shell.error.value).toBe('permission denied for table [42501]');
    expect(membershipFails.shell.connection.value).toBe('available');

    const optionalFails = session({
      ...signedIn,
      '/rest/v1/restaurant_loyalty_settings': refused,
      '/rest/v1/rpc/saldos_de_pontos': refused,
    });
    await optionalFails.shell.refresh();
    expect(optionalFails.shell.error.value).toBeNull();
    expect(optionalFails.shell.connection.value).toBe('connected');
  });

  it('restores the remembered store in sem-rede when the network is down at start', async () => {
    const first = session(signedIn);
    await first.shell.refresh();
    const offline = session({ '/auth/v1/user': networkDown });
    await offline.shell.refresh();
    expect(offline.shell.connection.value).toBe('sem-rede');
    expect(offline.shell.teamId.value).toBe('team-1');
    expect(offline.shell.store.products.value.map((product) => product.id)).toEqual(['p1']);
    expect(readDiary().at(-1)?.nome).toBe('OFFLINE_RESTORED');
  });

  it('shows local data in available on a device that never synchronised', async () => {
    const { shell } = session({ '/auth/v1/user': networkDown });
    await shell.refresh();
    expect(shell.connection.value).toBe('available');
    expect(readDiary().at(-1)).toMatchObject({
      nome: 'OFFLINE_NO_SNAPSHOT',
      dados: { lembrada: false },
    });
  });

  it('keeps the store in sem-rede when the network drops after a load', async () => {
    let down = false;
    const { shell } = session({
      ...signedIn,
      '/auth/v1/user': () => (down ? networkDown(new URL('http://x'), {}) : json(user)),
    });
    await shell.refresh();
    down = true;
    await shell.refresh();
    expect(shell.connection.value).toBe('sem-rede');
    expect(shell.store.products.value).toHaveLength(1);
    expect(readDiary().at(-1)).toMatchObject({ nome: 'SYNC_FAILED', dados: { fase: 'getUser' } });
  });

  it('signs out locally and opens the sign-in page when the session is refused while a store is known', async () => {
    let refused = false;
    const { shell, navigate } = session({
      ...signedIn,
      '/auth/v1/user': () => (refused ? json({ message: 'invalid JWT' }, 401) : json(user)),
    });
    await shell.refresh();
    refused = true;
    await shell.refresh();
    expect(navigate).toHaveBeenCalledWith('/auth');
    expect(localStorage.getItem(LAST_STORE_KEY)).toBeNull();
  });

  it('signs out this device only: drops the snapshot, keeps the queues and logs how many orders wait', async () => {
    const scopes: (string | null)[] = [];
    const { shell, navigate } = session({
      ...signedIn,
      '/auth/v1/logout': (url) => {
        scopes.push(url.searchParams.get('scope'));
        return new Response(null, { status: 204 });
      },
    });
    await shell.refresh();
    const queue = [
      {
        clientId: 'c1',
        teamId: 'team-1',
        orderType: 'Balcão',
        itens: [{ product_id: 'p1', quantity: 1, name: 'Suco', price: 7 }],
        criadoEm: '',
        tentativas: 0,
      },
    ];
    localStorage.setItem('gastrovia-fila-team-1', JSON.stringify(queue));
    await shell.signOut();
    // The kitchen screen signed in with the same account stays signed in.
    expect(scopes).toEqual(['local']);
    expect(localStorage.getItem('gastrovia-loja-team-1')).toBeNull();
    expect(localStorage.getItem('gastrovia-fila-team-1')).not.toBeNull();
    expect(readDiary().at(-1)).toMatchObject({ nome: 'SIGNED_OUT', dados: { naFila: 1 } });
    expect(shell.connection.value).toBe('available');
    expect(navigate).toHaveBeenCalledWith('/auth');
  });

  it('signs out every device only when the server ends the sessions, else stays signed in', async () => {
    let serverAnswers = false;
    const scopes: (string | null)[] = [];
    const { shell, navigate } = session({
      ...signedIn,
      '/auth/v1/logout': (url) => {
        if (!serverAnswers) throw new TypeError('Failed to fetch');
        scopes.push(url.searchParams.get('scope'));
        return new Response(null, { status: 204 });
      },
    });
    await shell.refresh();

    await expect(shell.signOut('global')).rejects.toThrow(
      'Não foi possível sair dos outros aparelhos agora. Verifique a conexão e tente de novo.',
    );
    expect(shell.connection.value).toBe('connected');
    expect(localStorage.getItem('gastrovia-loja-team-1')).not.toBeNull();
    expect(navigate).not.toHaveBeenCalled();

    serverAnswers = true;
    await shell.signOut('global');
    expect(scopes).toEqual(['global']);
    expect(shell.connection.value).toBe('available');
    expect(navigate).toHaveBeenCalledWith('/auth');
  });
});

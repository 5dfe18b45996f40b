// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { fakeBackend, json, user, type Route } from '../../../tests/support/fake-backend';
import { setDemoMode } from '../demo-flag';
import { ShellSession } from '../shell/session';
import { DEMO_STATE_KEY, saveDemoState } from './demo-state';
import { sampleStore } from './sample-store';

const stops: (() => void)[] = [];
beforeEach(() => localStorage.clear());
afterEach(() => stops.splice(0).forEach((stop) => stop()));

const noUser: Record<string, Route> = {
  '/auth/v1/user': () => json({ message: 'invalid JWT' }, 401),
};
const signedIn: Record<string, Route> = {
  '/auth/v1/user': () => json(user),
  '/rest/v1/team_members': () => json([{ team_id: 'team-1', role: 'owner', permissions: null }]),
  '/rest/v1/restaurant_products': () => json([{ id: 'p1', name: 'Suco', price: 7 }]),
  '/auth/v1/logout': () => new Response(null, { status: 204 }),
};

function startedSession(
  routes: Record<string, Route>,
  options: { configured?: boolean; localAtStart?: boolean } = {},
) {
  const session = new ShellSession({
    client: fakeBackend(routes).client,
    configured: options.configured ?? true,
    navigate: () => undefined,
    online: () => true,
    localAtStart: options.localAtStart ?? true,
  });
  stops.push(session.start());
  return session;
}

const savedOrderIds = () =>
  (
    JSON.parse(localStorage.getItem(DEMO_STATE_KEY) ?? '{"orders":[]}') as {
      orders: { id: string }[];
    }
  ).orders.map((order) => order.id);

const sample = sampleStore();
const [, , counterOrder] = sample.orders;
if (!counterOrder) throw new Error('the sample has a counter order');
const visitorsOrder = { ...counterOrder, id: '#1049', status: 'Novo' as const };

describe('local data across reloads', () => {
  it("keeps the visitor's saved orders through the first load without a user", async () => {
    saveDemoState({ ...sample, orders: [visitorsOrder, ...sample.orders] });
    const session = startedSession(noUser);
    await session.refresh();
    expect(session.connection.value).toBe('available');
    expect(session.store.orders.value.map((order) => order.id)[0]).toBe('#1049');

    session.store.orders.value = [{ ...visitorsOrder, id: '#1050' }, ...session.store.orders.value];
    expect(savedOrderIds().slice(0, 2)).toEqual(['#1050', '#1049']);
  });

  it('keeps a change made while the first load was still running', async () => {
    const session = startedSession(noUser);
    const load = session.refresh();
    session.store.orders.value = [visitorsOrder, ...session.store.orders.value];
    await load;
    expect(session.store.orders.value[0]?.id).toBe('#1049');
    expect(savedOrderIds()[0]).toBe('#1049');
  });

  it('saves the local data of a program without a backend', async () => {
    const session = startedSession({}, { configured: false });
    await session.refresh();
    expect(session.connection.value).toBe('offline');
    session.store.orders.value = [visitorsOrder];
    expect(savedOrderIds()).toEqual(['#1049']);
  });

  it("never saves a signed-in member's store as local data, nor on signing out", async () => {
    const session = startedSession(signedIn, { localAtStart: false });
    await session.refresh();
    expect(session.connection.value).toBe('connected');
    setDemoMode(true);
    await session.signOut();
    expect(localStorage.getItem('gastrovia-modo-demonstracao')).toBeNull();
    session.store.products.value = [...session.store.products.value];
    expect(session.connection.value).toBe('available');
    expect(localStorage.getItem(DEMO_STATE_KEY)).toBeNull();
  });

  it('shows the bare sample to a member without a store and saves nothing', async () => {
    saveDemoState({ ...sample, orders: [visitorsOrder] });
    const session = startedSession(
      { ...signedIn, '/rest/v1/team_members': () => json([]) },
      { localAtStart: false },
    );
    await session.refresh();
    expect(session.needsTeam.value).toBe(true);
    expect(session.store.orders.value.map((order) => order.id)).toEqual(
      sample.orders.map((order) => order.id),
    );
    expect(savedOrderIds()).toEqual(['#1049']);
  });
});

describe('leaving demo mode', () => {
  it.each([
    ['ends a visit: the saved changes go', true, null],
    ['without a visit (no backend) keeps the local data', false, ['#1049']],
  ])('%s', (_case, visiting, left) => {
    saveDemoState({ ...sample, orders: [visitorsOrder] });
    if (visiting) setDemoMode(true);
    setDemoMode(false);
    expect(localStorage.getItem('gastrovia-modo-demonstracao')).toBeNull();
    expect(localStorage.getItem(DEMO_STATE_KEY) === null ? null : savedOrderIds()).toEqual(left);
  });
});

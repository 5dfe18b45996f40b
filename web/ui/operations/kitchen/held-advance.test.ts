import { describe, expect, it } from 'vitest';
import { loadedOrder } from '../../../tests/operations/order-fixture';
import { AdvanceHold, type HeldAdvance, type Timers } from './held-advance';

/** Timers that run only when the test says the time has come. */
function manualTimers() {
  const due = new Map<number, () => void>();
  let next = 0;
  const timers: Timers = {
    set: (run) => {
      due.set(++next, run);
      return next;
    },
    clear: (handle) => void due.delete(handle as number),
  };
  const elapse = () => {
    const runs = [...due.values()];
    due.clear();
    runs.forEach((run) => run());
  };
  return { timers, elapse, pending: () => due.size };
}

function hold() {
  const sent: string[] = [];
  const shown: (string | null)[] = [];
  const clock = manualTimers();
  const describeHeld = (held: HeldAdvance) =>
    `${held.order.id}→${held.to}${held.courierId ? ` com ${held.courierId}` : ''}`;
  const advances = new AdvanceHold(
    (held) => sent.push(describeHeld(held)),
    (held) => shown.push(held ? describeHeld(held) : null),
    10_000,
    clock.timers,
  );
  return { advances, sent, shown, clock };
}

describe('the kitchen holding its last advance', () => {
  it('sends the advance when the window closes, not before', () => {
    const { advances, sent, clock } = hold();
    advances.hold(loadedOrder('#1'), 'Preparando', null);
    expect(sent).toEqual([]);
    expect(advances.current?.to).toBe('Preparando');
    clock.elapse();
    expect(sent).toEqual(['#1→Preparando']);
    expect(advances.current).toBeNull();
  });

  it('"Desfazer" sends nothing, and a later flush has nothing left to send', () => {
    const { advances, sent, shown, clock } = hold();
    advances.hold(loadedOrder('#1'), 'Pronto', null);
    advances.undo();
    clock.elapse();
    advances.flush();
    expect(sent).toEqual([]);
    expect(shown).toEqual(['#1→Pronto', null]);
    expect(clock.pending()).toBe(0);
  });

  it('a new advance sends the one held before it: only the last can be undone', () => {
    const { advances, sent, clock } = hold();
    advances.hold(loadedOrder('#1'), 'Preparando', null);
    advances.hold(loadedOrder('#1', { status: 'Preparando' }), 'Pronto', null);
    expect(sent).toEqual(['#1→Preparando']);
    expect(clock.pending()).toBe(1);
    advances.undo();
    expect(sent).toEqual(['#1→Preparando']);
  });

  it('the courier chosen for a delivery goes out with its advance, and only with it', () => {
    const { advances, sent, clock } = hold();
    const ready = { channel: 'Delivery', status: 'Pronto' } as const;
    advances.hold(loadedOrder('#3', ready), 'Saiu para entrega', 'carlos');
    advances.hold(loadedOrder('#4', ready), 'Saiu para entrega', null);
    clock.elapse();
    expect(sent).toEqual(['#3→Saiu para entrega com carlos', '#4→Saiu para entrega']);
  });

  it('closing the wall sends what is held at once', () => {
    const { advances, sent, clock } = hold();
    advances.hold(loadedOrder('#2'), 'Preparando', null);
    advances.flush();
    expect(sent).toEqual(['#2→Preparando']);
    expect(clock.pending()).toBe(0);
  });
});

import { useEffect, useMemo, useState } from 'preact/hooks';
import type { Order } from '../../core/shell/records';
import { nextStatus } from '../vocabulary/order-flow';
import { AdvanceHold, type HeldAdvance } from './held-advance';
import { confirmCancel, sendAdvance, sendCancel, type OrderActionsShell } from './order-actions';

/** How long the last advance can be taken back. */
export const UNDO_MS = 10_000;

/**
 * The kitchen wall's moves: an advance is held for "Desfazer" before it is
 * sent; a cancel asks first, as on the panel. Changes reach the store one at
 * a time, in the order they were made.
 */
export function useWallActions(shell: OrderActionsShell) {
  const [held, setHeld] = useState<HeldAdvance | null>(null);
  const wall = useMemo(() => {
    // A second advance of the same ticket, or its cancel, must not reach the
    // store before the first.
    let sending = Promise.resolve();
    const inTurn = (change: () => Promise<void>) => {
      sending = sending.then(change);
    };
    const hold = new AdvanceHold(
      (advance) => inTurn(() => sendAdvance(shell, advance.order, advance.to, advance.courierId)),
      setHeld,
      UNDO_MS,
    );
    return {
      hold,
      advance: (order: Order, courierId: string | null) =>
        hold.hold(order, nextStatus(order.status, order.channel), courierId),
      cancel: async (order: Order) => {
        if (!(await confirmCancel(order))) return;
        // Its held advance would only be refused once the order is cancelled.
        if (hold.current?.order.id === order.id) hold.undo();
        inTurn(() => sendCancel(shell, order));
      },
    };
  }, []);
  useEffect(() => {
    // Leaving the wall, or the page, sends what is held: it was meant.
    const flush = () => wall.hold.flush();
    window.addEventListener('pagehide', flush);
    return () => {
      window.removeEventListener('pagehide', flush);
      flush();
    };
  }, [wall]);
  return { held, undo: () => wall.hold.undo(), advance: wall.advance, cancel: wall.cancel };
}

import type { Order } from '../../core/shell/records';
import type { OrderStatus } from '../../core/shell/vocabulary';

/** An advance shown at once but sent only when its "Desfazer" window closes. */
export interface HeldAdvance {
  order: Order;
  to: OrderStatus;
  /** Who takes a delivery order out; null for no one. */
  courierId: string | null;
}

export interface Timers {
  set: (run: () => void, ms: number) => unknown;
  clear: (handle: unknown) => void;
}

const realTimers: Timers = {
  set: (run, ms) => setTimeout(run, ms),
  clear: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/**
 * Holds the kitchen's last advance for a while so it can be taken back: the
 * store never lets an order move backwards, so the change is sent only when
 * the window closes, when another advance replaces it, or when the wall closes.
 */
export class AdvanceHold {
  private held: HeldAdvance | null = null;
  private timer: unknown;

  constructor(
    private readonly send: (held: HeldAdvance) => void,
    private readonly onChange: (held: HeldAdvance | null) => void,
    private readonly ms: number,
    private readonly timers: Timers = realTimers,
  ) {}

  get current(): HeldAdvance | null {
    return this.held;
  }

  /** Holds a new advance; the one held before is sent now, only the last can be undone. */
  hold(order: Order, to: OrderStatus, courierId: string | null): void {
    this.flush();
    this.held = { order, to, courierId };
    this.timer = this.timers.set(() => this.flush(), this.ms);
    this.onChange(this.held);
  }

  /** Takes the held advance back: nothing is sent. */
  undo(): void {
    if (!this.held) return;
    this.timers.clear(this.timer);
    this.held = null;
    this.onChange(null);
  }

  /** Sends the held advance now. */
  flush(): void {
    const held = this.held;
    if (!held) return;
    this.timers.clear(this.timer);
    this.held = null;
    this.onChange(null);
    this.send(held);
  }
}

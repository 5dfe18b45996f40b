import { useEffect, useRef } from 'preact/hooks';
import type { Order } from '../../core/shell/records';
import { soundOn } from '../../management/settings/operation-switches';

/** Ids of orders that were not among the ones seen before. */
export function arrivedOrders(seen: ReadonlySet<string>, orders: readonly Order[]): string[] {
  return orders
    .filter((order) => order.status === 'Novo' && !seen.has(order.dbId ?? order.id))
    .map((order) => order.dbId ?? order.id);
}

/** Two short tones, made on the spot: no sound file to ship or to fail loading. */
function playChime(): void {
  const Context = globalThis.AudioContext;
  if (!Context) return;
  try {
    const audio = new Context();
    [880, 1320].forEach((frequency, index) => {
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      const start = audio.currentTime + index * 0.18;
      tone.frequency.value = frequency;
      volume.gain.setValueAtTime(0.2, start);
      volume.gain.exponentialRampToValueAtTime(0.001, start + 0.16);
      tone.connect(volume).connect(audio.destination);
      tone.start(start);
      tone.stop(start + 0.17);
    });
    setTimeout(() => void audio.close(), 800);
  } catch {
    // A device without sound output still shows the order.
  }
}

/**
 * Plays a short chime when a new order arrives while the panel is open, on
 * devices where "Notificações sonoras" is on. The orders present when the
 * panel opens are not announced.
 */
export function useNewOrderChime(orders: readonly Order[]): void {
  const seen = useRef<Set<string> | null>(null);
  useEffect(() => {
    if (seen.current === null) {
      seen.current = new Set(orders.map((order) => order.dbId ?? order.id));
      return;
    }
    const arrived = arrivedOrders(seen.current, orders);
    for (const id of arrived) seen.current.add(id);
    if (arrived.length > 0 && soundOn()) playChime();
  }, [orders]);
}

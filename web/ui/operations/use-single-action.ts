import { useRef, useState } from 'preact/hooks';
import { messageOr } from '../core/queue/failure-text';

/**
 * Runs one action at a time for a card or screen: a second click while one
 * runs does nothing (the ref stops it before the re-render disables the
 * button), and a failure shows its own text, else the fallback.
 */
export function useSingleAction(fallback: () => string) {
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const running = useRef(false);
  const run = async (action: () => Promise<void>): Promise<void> => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    setFailure(null);
    try {
      await action();
    } catch (error) {
      setFailure(messageOr(error, fallback()));
    } finally {
      running.current = false;
      setBusy(false);
    }
  };
  return { busy, failure, setFailure, run };
}

import { useEffect, useRef, useState } from 'preact/hooks';

/**
 * A destructive tap that can be taken back for a while instead of asking
 * "are you sure?" first: `offer` starts the window with the way back,
 * `undo` runs it once, and after `ms` the way back is forgotten.
 */
export function useUndoWindow(ms: number) {
  const [restore, setRestore] = useState<(() => void) | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(timer.current), []);

  const offer = (wayBack: () => void) => {
    clearTimeout(timer.current);
    setRestore(() => wayBack);
    timer.current = setTimeout(() => setRestore(null), ms);
  };
  const undo = () => {
    clearTimeout(timer.current);
    restore?.();
    setRestore(null);
  };
  const forget = () => {
    clearTimeout(timer.current);
    setRestore(null);
  };
  return { pending: restore !== null, offer, undo, forget };
}

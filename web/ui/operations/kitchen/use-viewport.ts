import { useEffect, useState } from 'preact/hooks';
import type { Viewport } from './panel-rows';

const current = (): Viewport => ({ width: window.innerWidth, height: window.innerHeight });

/** The window's size, followed as it is resized or the tablet is turned. */
export function useViewport(): Viewport {
  const [viewport, setViewport] = useState(current);
  useEffect(() => {
    const follow = () => setViewport(current());
    window.addEventListener('resize', follow);
    return () => window.removeEventListener('resize', follow);
  }, []);
  return viewport;
}

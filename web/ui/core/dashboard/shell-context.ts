import { createContext } from 'preact';
import { useContext } from 'preact/hooks';
import type { ShellData } from './shell-data';

export const ShellContext = createContext<ShellData | null>(null);

/** The shell data of the dashboard; a screen rendered outside the shell is a programming error. */
export function useShell(): ShellData {
  const shell = useContext(ShellContext);
  if (!shell) throw new Error('useShell() called outside the dashboard shell.');
  return shell;
}

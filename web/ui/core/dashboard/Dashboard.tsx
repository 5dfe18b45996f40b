import { useEffect, useState } from 'preact/hooks';
import type { SupabaseClient } from '@supabase/supabase-js';
import { createShell, type RunningShell } from './create-shell';
import { DashboardFrame } from './DashboardFrame';
import { ShellContext } from './shell-context';

/** The shell: starts the session once and hands its data to every screen. */
export function Dashboard({ client, configured }: { client: SupabaseClient; configured: boolean }) {
  const [shell] = useState<RunningShell>(() => createShell(client, configured));
  useEffect(() => shell.stop, [shell]);
  return (
    <ShellContext.Provider value={shell.data}>
      <DashboardFrame />
    </ShellContext.Provider>
  );
}

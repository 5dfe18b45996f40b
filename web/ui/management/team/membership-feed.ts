import type { RealtimeChannel } from '@supabase/supabase-js';
import { effect } from '@preact/signals';
import type { ShellCore } from '../../core/dashboard/shell-data';

/**
 * Loads the store again when a member's role or tabs change, or when the
 * store row (its data and switches) changes on another device: a person set
 * to "Cozinha" sees the kitchen's tabs without signing in again. Returns the
 * function that stops following.
 */
export function followMembership(shell: ShellCore): () => void {
  return effect(() => {
    const teamId = shell.teamId.value;
    if (shell.connection.value !== 'connected' || !teamId) return;
    const reload = () => void shell.refresh();
    const channel: RealtimeChannel = shell.client
      .channel(`gastrovia-equipe-${teamId}`)
      .on(
        'postgres_changes',
        { event: '*', schema: 'public', table: 'team_members', filter: `team_id=eq.${teamId}` },
        reload,
      )
      .on(
        'postgres_changes',
        { event: 'UPDATE', schema: 'public', table: 'teams', filter: `id=eq.${teamId}` },
        reload,
      )
      .subscribe();
    return () => void shell.client.removeChannel(channel);
  });
}

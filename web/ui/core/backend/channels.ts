import type { RealtimeChannel, SupabaseClient } from '@supabase/supabase-js';

type RowAction = (row: Record<string, unknown>) => void;

export interface TableSubscription {
  table: string;
  /** Column, "=eq." and value, e.g. "team_id=eq.<id>". */
  filter: string;
  onInsert?: RowAction;
  onUpdate?: RowAction;
  onDelete?: RowAction;
}

/**
 * Opens one change-feed channel per entry ("realtime_<table>_<position>") and
 * returns the function that removes them all. Callers that change the list
 * close the old set first and subscribe the new one.
 */
export function subscribeTables(
  client: SupabaseClient,
  entries: readonly TableSubscription[],
): () => void {
  const channels: RealtimeChannel[] = entries.map((entry, position) =>
    client
      .channel(`realtime_${entry.table}_${position}`)
      .on(
        'postgres_changes',
        { event: '*', schema: 'public', table: entry.table, filter: entry.filter },
        (change) => {
          const action =
            change.eventType === 'INSERT'
              ? entry.onInsert
              : change.eventType === 'UPDATE'
                ? entry.onUpdate
                : entry.onDelete;
          const row = change.eventType === 'DELETE' ? change.old : change.new;
          action?.(row as Record<string, unknown>);
        },
      )
      .subscribe(),
  );
  return () => {
    for (const channel of channels) void client.removeChannel(channel);
  };
}

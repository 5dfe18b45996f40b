import type { SupabaseClient } from '@supabase/supabase-js';
import { defineFeature } from '../dashboard/shell-feature';
import type { QueueSenders } from './queue-senders';

async function unwrap(call: PromiseLike<{ error: unknown }>): Promise<void> {
  const { error } = await call;
  if (error) throw error;
}

/**
 * The store's own data was queued before its screen existed; the settings
 * screen moves this sender into its own feature.
 */
export function storeWriteSenders(client: SupabaseClient): QueueSenders['writes'] {
  return {
    unidade: (entry) =>
      unwrap(client.from('teams').update({ metadata: entry.dados }).eq('id', entry.alvo)),
  };
}

/** The sender above, until the settings screen takes it over. */
export const storeWritesFeature = defineFeature('storeWrites', (shell) => ({
  operations: {},
  senders: { writes: storeWriteSenders(shell.client) },
}));

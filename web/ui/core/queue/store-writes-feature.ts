import type { SupabaseClient } from '@supabase/supabase-js';
import { defineFeature } from '../dashboard/shell-feature';
import type { QueueSenders } from './queue-senders';

async function unwrap(call: PromiseLike<{ error: unknown }>): Promise<void> {
  const { error } = await call;
  if (error) throw error;
}

/**
 * Product availability and the store's own data were queued before their
 * screens existed; the screen that comes to own one of them moves its entry
 * into its own feature.
 */
export function storeWriteSenders(client: SupabaseClient): QueueSenders['writes'] {
  return {
    disponibilidade: (entry) =>
      unwrap(
        client.rpc('set_product_availability', {
          p_product_id: entry.alvo,
          p_available: entry.dados.available === true,
        }),
      ),
    unidade: (entry) =>
      unwrap(client.from('teams').update({ metadata: entry.dados }).eq('id', entry.alvo)),
  };
}

/** The senders above, until the catalogue and settings screens take them over. */
export const storeWritesFeature = defineFeature('storeWrites', (shell) => ({
  operations: {},
  senders: { writes: storeWriteSenders(shell.client) },
}));

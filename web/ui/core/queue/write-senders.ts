import type { SupabaseClient } from '@supabase/supabase-js';
import type { QueuedWrite } from '../queues/read';

export type WriteSender = (client: SupabaseClient, entry: QueuedWrite) => Promise<void>;

/** A write whose screen has not registered how it is sent waits in the queue. */
export const WRITE_SENDER_MISSING =
  'Este tipo de cadastro ainda não pode ser enviado deste aparelho.';

async function unwrap(call: PromiseLike<{ error: unknown }>): Promise<void> {
  const { error } = await call;
  if (error) throw error;
}

const senders = new Map<QueuedWrite['entidade'], WriteSender>([
  [
    'disponibilidade',
    (client, entry) =>
      unwrap(
        client.rpc('set_product_availability', {
          p_product_id: entry.alvo,
          p_available: entry.dados.available === true,
        }),
      ),
  ],
  [
    'unidade',
    (client, entry) =>
      unwrap(client.from('teams').update({ metadata: entry.dados }).eq('id', entry.alvo)),
  ],
]);

/** The catalogue and customer screens register how their saves are replayed. */
export function registerWriteSender(entidade: QueuedWrite['entidade'], sender: WriteSender): void {
  senders.set(entidade, sender);
}

export function sendQueuedWrite(client: SupabaseClient, entry: QueuedWrite): Promise<void> {
  const sender = senders.get(entry.entidade);
  return sender ? sender(client, entry) : Promise.reject(new Error(WRITE_SENDER_MISSING));
}

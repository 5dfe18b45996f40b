import type { SupabaseClient } from '@supabase/supabase-js';
import { unwrap } from '../store-writes';
import type { CustomerData } from './customers-shell';

/** The customer save of the form and of the offline queue (empty e-mail and notes stored as none). */
export async function saveCustomer(
  client: SupabaseClient,
  teamId: string,
  id: string,
  data: CustomerData,
): Promise<void> {
  await unwrap(
    client.from('restaurant_customers').upsert({
      id,
      team_id: teamId,
      name: data.name,
      phone: data.phone || null,
      email: data.email || null,
      notes: data.notes || null,
    }),
  );
}

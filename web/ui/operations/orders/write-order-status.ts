import type { SupabaseClient } from '@supabase/supabase-js';
import { overwritableBy } from '../../core/queue/status-guard';
import type { Row } from '../../core/shell/records';
import { statusKeyOf } from '../vocabulary/order-flow';

/** The columns a status change sets, under the backend's names. */
export function statusChangeFields(status: string, courierId: string | null): Row {
  const fields: Row = { status: statusKeyOf(status) };
  if (courierId) fields.courier_id = courierId;
  return fields;
}

/**
 * The one place an order's status is written: only where the row still has
 * a status the new one may overwrite, so neither a change that waited on this
 * device nor a screen that is behind moves an order back or reopens a
 * finished one. True when the row changed; throws the backend's error.
 */
export async function writeOrderStatus(
  client: SupabaseClient,
  dbId: string,
  status: string,
  courierId: string | null = null,
): Promise<boolean> {
  const allowed = overwritableBy(status);
  if (allowed.length === 0) return false;
  const { data, error } = await client
    .from('restaurant_orders')
    .update(statusChangeFields(status, courierId))
    .eq('id', dbId)
    .in('status', allowed.map(statusKeyOf))
    .select('id');
  if (error) throw error;
  return Array.isArray(data) && data.length > 0;
}

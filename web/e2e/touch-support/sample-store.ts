import { ownerWithStore } from '../support/accounts';
import { sharedMailDir } from '../support/session';

export type SampleStore = Awaited<ReturnType<typeof ownerWithStore>>;

/** A new owner whose store holds the sample menu. */
export async function sampleStore(serverUrl: string, storeName: string): Promise<SampleStore> {
  const owner = await ownerWithStore(serverUrl, sharedMailDir(), storeName);
  const seeded = await owner.client.rpc('seed_restaurant_demo', { p_team_id: owner.teamId });
  if (seeded.error) throw seeded.error;
  return owner;
}

/**
 * Places an unpaid order of sample products, each [name, quantity], through
 * the store's procedure; a table order names its `table`, a loyalty
 * customer's order its `customerId` (the customer earns its points).
 */
export async function placeOrder(
  owner: SampleStore,
  channel: 'counter' | 'delivery' | 'table',
  customer: string | null,
  items: readonly (readonly [string, number])[],
  table: number | null = null,
  customerId: string | null = null,
): Promise<void> {
  const { data: products, error } = await owner.client
    .from('restaurant_products')
    .select('id, name')
    .eq('team_id', owner.teamId);
  if (error) throw error;
  const idOf = (name: string) => products.find((product) => product.name === name)?.id;
  const created = await owner.client.rpc('create_restaurant_order', {
    p_team_id: owner.teamId,
    p_channel: channel,
    p_items: items.map(([name, quantity]) => ({ product_id: idOf(name), quantity })),
    p_table_number: table,
    p_customer_name: customer,
    p_customer_id: customerId,
    p_payment_method: null,
    p_payment_status: 'pending',
  });
  if (created.error) throw created.error;
}

/** Moves every order of the channel straight to a status, as another terminal would. */
export async function setChannelStatus(
  owner: SampleStore,
  channel: 'counter' | 'delivery' | 'table',
  status: string,
): Promise<void> {
  const moved = await owner.client
    .from('restaurant_orders')
    .update({ status })
    .eq('team_id', owner.teamId)
    .eq('channel', channel);
  if (moved.error) throw moved.error;
}

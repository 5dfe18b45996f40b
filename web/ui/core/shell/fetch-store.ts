import type { SupabaseClient } from '@supabase/supabase-js';
import { ORDER_SELECT, type Row } from './records';

export const ORDER_LOAD_LIMIT = 500;

export interface StoreRows {
  products: Row[];
  orders: Row[];
  tables: Row[];
  stockItems: Row[];
  customers: Row[];
  team: Row | null;
  ingredients: Row[];
  costs: Row[];
  payments: Row[];
  deliveryAreas: Row[];
  couriers: Row[];
  loyalty: Row | null;
  pointBalances: Row[];
}

interface Answer {
  data: unknown;
  error: unknown;
}

/**
 * Reads the whole store in thirteen requests issued together. The first
 * failure among the first eleven (in this order) fails the load; loyalty
 * settings and point balances are optional and simply absent on error.
 */
export async function fetchStoreRows(client: SupabaseClient, teamId: string): Promise<StoreRows> {
  const byTeam = (table: string, columns = '*') =>
    client.from(table).select(columns).eq('team_id', teamId);
  const answers: Answer[] = await Promise.all([
    byTeam(
      'restaurant_products',
      'id,name,description,price,prep_time,emoji,is_available,cost_price,sku,barcode,setor,restaurant_categories(name)',
    )
      // Removed products stay for past orders but are no longer on the menu.
      .is('removido_em', null)
      .order('name'),
    byTeam('restaurant_orders', ORDER_SELECT)
      .order('created_at', { ascending: false })
      .limit(ORDER_LOAD_LIMIT),
    byTeam('restaurant_tables').order('table_number'),
    byTeam('restaurant_stock_items').order('name'),
    byTeam('restaurant_customers').order('name'),
    client.from('teams').select('name,metadata').eq('id', teamId).maybeSingle(),
    byTeam('restaurant_product_ingredients', 'id,product_id,stock_item_id,quantity'),
    byTeam('restaurant_product_costs'),
    byTeam('restaurant_bill_payments'),
    byTeam('restaurant_delivery_areas').order('bairro'),
    byTeam('restaurant_couriers').order('nome'),
    byTeam('restaurant_loyalty_settings').maybeSingle(),
    client.rpc('saldos_de_pontos', { p_team_id: teamId }),
  ]);
  const failed = answers.slice(0, 11).find((answer) => answer.error);
  if (failed) throw failed.error;
  const rows = (index: number) => {
    const answer = answers[index];
    return Array.isArray(answer?.data) ? (answer.data as Row[]) : [];
  };
  const single = (index: number) => {
    const answer = answers[index];
    return answer && !answer.error && answer.data ? (answer.data as Row) : null;
  };
  return {
    products: rows(0),
    orders: rows(1),
    tables: rows(2),
    stockItems: rows(3),
    customers: rows(4),
    team: single(5),
    ingredients: rows(6),
    costs: rows(7),
    payments: rows(8),
    deliveryAreas: rows(9),
    couriers: rows(10),
    loyalty: single(11),
    pointBalances: answers[12]?.error ? [] : rows(12),
  };
}

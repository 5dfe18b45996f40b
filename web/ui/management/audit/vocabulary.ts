// What the audit log's raw names are called on screen. Every label is a
// dictionary key, so the log reads in the member's language.

export const ENTITY_KEYS: Record<string, string> = {
  restaurant_products: 'auditoria.entidade.restaurant_products',
  restaurant_orders: 'auditoria.entidade.restaurant_orders',
  restaurant_stock_items: 'auditoria.entidade.restaurant_stock_items',
  restaurant_tables: 'auditoria.entidade.restaurant_tables',
  restaurant_customers: 'auditoria.entidade.restaurant_customers',
  team_members: 'auditoria.entidade.team_members',
};

export const FIELDS_WITH_LABELS = [
  'name',
  'price',
  'prep_time',
  'emoji',
  'description',
  'is_available',
  'category_id',
  'status',
  'total',
  'subtotal',
  'service_fee',
  'quantity',
  'minimum',
  'maximum',
  'cost_price',
  'unit',
  'category',
  'role',
  'permissions',
  'guests',
  'table_number',
  'payment_status',
  'payment_method',
  'customer_name',
  'table_id',
  'created_by',
  'channel',
  'user_id',
  'joined_at',
  'invited_at',
  'opened_at',
  'reserved_for',
  'client_order_id',
  'team_id',
] as const;

/** Columns that say nothing to a reader: never shown, never counted. */
export const HIDDEN_FIELDS: ReadonlySet<string> = new Set(['team_id', 'client_order_id']);

export const MONEY_FIELDS: ReadonlySet<string> = new Set([
  'price',
  'total',
  'subtotal',
  'service_fee',
  'cost_price',
  'discount',
]);

export const VALUES_WITH_LABELS = [
  'new',
  'preparing',
  'ready',
  'out_for_delivery',
  'delivered',
  'cancelled',
  'pending',
  'paid',
  'refunded',
  'free',
  'occupied',
  'reserved',
  'table',
  'counter',
  'delivery',
] as const;

export type Tone = 'sucesso' | 'aviso' | 'perigo';

export const ACTION_TONES: Record<string, Tone> = {
  insert: 'sucesso',
  update: 'aviso',
  delete: 'perigo',
};

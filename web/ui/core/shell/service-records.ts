import { toNumber, type Row } from './records';

// The store's service settings as the screens read them: who delivers, where,
// loyalty and the recipes behind product costs. The backend's column names
// are read here only.

export interface Courier {
  id: string;
  name: string;
  phone: string | null;
  active: boolean;
}

export interface DeliveryArea {
  id: string;
  name: string;
  fee: number;
  minutes: number;
  active: boolean;
}

export interface LoyaltySettings {
  active: boolean;
  pointsPerReal: number;
  realsPerPoint: number;
  minimumToRedeem: number;
}

export interface PointBalance {
  customerId: string;
  points: number;
}

/** One line of a product's recipe: how much of a stock item one unit uses. */
export interface ProductIngredient {
  id: string;
  productId: string;
  stockItemId: string;
  quantity: number;
}

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export function courierFromRow(row: Row): Courier {
  return {
    id: text(row.id),
    name: text(row.nome),
    phone: typeof row.telefone === 'string' && row.telefone !== '' ? row.telefone : null,
    active: row.ativo !== false,
  };
}

export function deliveryAreaFromRow(row: Row): DeliveryArea {
  return {
    id: text(row.id),
    name: text(row.bairro),
    fee: toNumber(row.taxa),
    minutes: toNumber(row.minutos),
    active: row.ativo !== false,
  };
}

export function loyaltyFromRow(row: Row | null): LoyaltySettings | null {
  if (!row) return null;
  return {
    active: row.ativo === true,
    pointsPerReal: toNumber(row.pontos_por_real),
    realsPerPoint: toNumber(row.reais_por_ponto),
    minimumToRedeem: toNumber(row.minimo_para_resgatar),
  };
}

export function pointBalanceFromRow(row: Row): PointBalance {
  return { customerId: text(row.customer_id), points: toNumber(row.pontos) };
}

export function ingredientFromRow(row: Row): ProductIngredient {
  return {
    id: text(row.id),
    productId: text(row.product_id),
    stockItemId: text(row.stock_item_id),
    quantity: toNumber(row.quantity),
  };
}

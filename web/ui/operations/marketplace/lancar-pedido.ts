import type { ReadonlySignal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { isDemoMode } from '../../core/demo-flag';
import { t } from '../../core/i18n';
import type { EchoKind } from '../../core/shell/echo-memory';
import { callProcedure } from '../floor-access';
import type { MarketplaceItem } from './parse-items';

export interface MarketplaceOrder {
  origem: string;
  origemPedidoId: string;
  canal: 'delivery' | 'counter';
  cliente: string;
  telefone: string;
  endereco: string;
  itens: MarketplaceItem[];
  taxaEntrega: number;
  desconto: number;
  total: number;
}

export interface MarketplaceDependencies {
  client: SupabaseClient;
  teamId: ReadonlySignal<string | null>;
  rememberOwnWrite: (kind: EchoKind, id: string) => void;
  reload: () => Promise<void>;
}

const orNull = (text: string) => (text === '' ? null : text);

/**
 * Puts an order taken on a marketplace into the store's queue at the price
 * paid there. Never kept on the device: the marketplace already holds it, and
 * a failure leaves the dialog open to send again.
 */
export async function lancarPedidoDeFora(
  deps: MarketplaceDependencies,
  order: MarketplaceOrder,
): Promise<{ id: string }> {
  if (isDemoMode()) throw new Error(t('marketplace.erro.demo'));
  const teamId = deps.teamId.value;
  if (!teamId) throw new Error(t('erro.semLojaAtiva'));
  const reply = await callProcedure<{ id?: unknown } | null>(
    deps.client,
    'registrar_pedido_externo',
    {
      p_team_id: teamId,
      p_origem: order.origem,
      p_origem_pedido_id: order.origemPedidoId,
      p_items: order.itens,
      p_channel: order.canal,
      p_customer_name: orNull(order.cliente),
      p_customer_phone: orNull(order.telefone),
      p_endereco: orNull(order.endereco),
      p_delivery_fee: order.taxaEntrega,
      p_discount: order.desconto,
      p_total: order.total,
    },
  );
  const id = typeof reply?.id === 'string' ? reply.id : '';
  if (id) deps.rememberOwnWrite('pedido', id);
  await deps.reload();
  return { id };
}

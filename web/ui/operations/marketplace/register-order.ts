import type { ShellCore } from '../../core/dashboard/shell-data';
import { isDemoMode } from '../../core/demo-flag';
import { t } from '../../core/i18n';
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

export type MarketplaceShell = Pick<
  ShellCore,
  'client' | 'teamId' | 'rememberOwnWrite' | 'refresh'
>;

const orNull = (text: string) => (text === '' ? null : text);

/**
 * Puts an order taken on a marketplace into the store's queue at the price
 * paid there. Never kept on the device: the marketplace already holds it, and
 * a failure leaves the dialog open to send again.
 */
export async function registerMarketplaceOrder(
  shell: MarketplaceShell,
  order: MarketplaceOrder,
): Promise<{ id: string }> {
  if (isDemoMode()) throw new Error(t('marketplace.erro.demo'));
  const teamId = shell.teamId.value;
  if (!teamId) throw new Error(t('erro.semLojaAtiva'));
  const customer = orNull(order.cliente);
  const phone = orNull(order.telefone);
  const reply = await callProcedure<{ id?: unknown } | null>(
    shell.client,
    'registrar_pedido_externo',
    {
      p_team_id: teamId,
      p_origem: order.origem,
      p_origem_pedido_id: order.origemPedidoId,
      p_items: order.itens,
      p_channel: order.canal,
      p_customer_name: customer,
      p_customer_phone: phone,
      p_endereco: orNull(order.endereco),
      p_delivery_fee: order.taxaEntrega,
      p_discount: order.desconto,
      p_total: order.total,
    },
  );
  const id = typeof reply?.id === 'string' ? reply.id : '';
  // Its echo carries what this device set; the kitchen starting it differs.
  if (id) shell.rememberOwnWrite('order', id, { status: 'new', origem: order.origem });
  await shell.refresh();
  return { id };
}

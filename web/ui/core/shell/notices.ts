import { t } from '../i18n';
import type { JoinRequest } from '../store/join-requests';
import type { TabKey } from '../store/tabs';
import type { Order, StockItem } from './records';

export interface Notice {
  id: string;
  icone: 'equipe' | 'pedido' | 'estoque';
  titulo: string;
  detalhe: string;
  destino: TabKey;
}

export function isLowStock(item: StockItem): boolean {
  return item.quantity <= item.minimum;
}

export function buildNotices(input: {
  joinRequests: readonly JoinRequest[];
  orders: readonly Order[];
  stockItems: readonly StockItem[];
  /** Low stock is signalled only to members who see the inventory (or on local data). */
  showsLowStock: boolean;
}): Notice[] {
  const notices: Notice[] = input.joinRequests.map((request) => ({
    id: `entrada-${request.id}`,
    icone: 'equipe',
    titulo: t('avisos.querEntrar', { nome: request.nome }),
    detalhe:
      request.email && request.email !== request.nome ? request.email : t('toque.aceitarRecusar'),
    destino: 'settings',
  }));
  const ready = input.orders.filter((order) => order.status === 'Pronto');
  if (ready.length > 0) {
    notices.push({
      id: 'prontos',
      icone: 'pedido',
      titulo: t('avisos.prontos', { n: ready.length }),
      detalhe: ready
        .slice(0, 3)
        .map((order) => order.id)
        .join(', '),
      destino: 'orders',
    });
  }
  const low = input.stockItems.filter(isLowStock).length;
  if (low > 0 && input.showsLowStock) {
    notices.push({
      id: 'estoque',
      icone: 'estoque',
      titulo: t('avisos.estoqueBaixo', { n: low }),
      detalhe: t('toque.verEstoque'),
      destino: 'inventory',
    });
  }
  return notices;
}

/** The bell's badge: the count, written "9+" above nine. */
export function bellBadge(count: number): string {
  return count > 9 ? '9+' : String(count);
}

export function bellLabel(count: number): string {
  return t('avisos.rotulo', { n: count });
}

import { t } from '../core/i18n';
import { useShell } from '../core/dashboard/shell-context';
import { isInProgress } from '../core/shell/vocabulary';
import { KitchenPanel } from './kitchen/KitchenPanel';
import { CurrentOrder } from './pos/CurrentOrder';
import { ProductGrid } from './pos/ProductGrid';
import { posState, type OrdersView } from './pos/pos-state';
import './operations.css';

/**
 * The "Pedidos & PDV" tab. Selling and following the orders in progress are
 * two views of one tab, so a long queue never pushes the products out of
 * reach; the shell header already names the tab.
 */
export function OrdersScreen() {
  const shell = useShell();
  const view = posState.view.value;
  const inProgress =
    shell.queuedOrders.value.length +
    shell.orders.value.filter((order) => isInProgress(order.status)).length;
  const choose = (next: OrdersView) => (posState.view.value = next);
  return (
    <section class="orders-screen" aria-label={t('titulo.orders')}>
      <div class="orders-views" role="group" aria-label={t('pdv.vistas')}>
        <button
          type="button"
          class="botao"
          aria-pressed={view === 'venda'}
          onClick={() => choose('venda')}
        >
          {t('pdv.vender')}
        </button>
        <button
          type="button"
          class="botao"
          aria-pressed={view === 'andamento'}
          onClick={() => choose('andamento')}
        >
          {t('dash.emAndamento')}
          {inProgress > 0 && <span class="orders-views-count">{inProgress}</span>}
        </button>
      </div>
      {view === 'venda' ? (
        <div class="orders-layout">
          <ProductGrid />
          <CurrentOrder />
        </div>
      ) : (
        <KitchenPanel />
      )}
    </section>
  );
}

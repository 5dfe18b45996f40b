import { t } from '../core/i18n';
import { useShell } from '../core/dashboard/shell-context';
import { isInProgress } from '../core/shell/vocabulary';
import { KitchenPanel } from './kitchen/KitchenPanel';
import { CurrentOrder } from './pos/CurrentOrder';
import { ProductGrid } from './pos/ProductGrid';
import { KITCHEN_MODE, openPlace, samePlace, shellPlace } from '../core/dashboard/shell-place';
import { KitchenWall } from './kitchen/KitchenWall';
import './operations.css';

/** The orders tab's views; selling is the first, with no name in the address. */
type OrdersView = 'venda' | 'andamento';

function ordersView(addressed: string | null): OrdersView {
  return addressed === 'andamento' ? addressed : 'venda';
}

// Kitchen mode asks the browser for the whole screen too; a window that
// cannot go full screen still shows the wall across all of itself.
function enterKitchenMode() {
  openPlace(KITCHEN_MODE);
  document.documentElement.requestFullscreen?.().catch(() => undefined);
}
function leaveKitchenMode() {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => undefined);
  openPlace({ tab: 'orders', view: 'andamento' });
}

/**
 * The "Pedidos & PDV" tab. Selling and following the orders in progress are
 * two views of one tab, so a long queue never pushes the products out of
 * reach; the shell header already names the tab.
 */
export function OrdersScreen() {
  const shell = useShell();
  if (samePlace(shellPlace.value, KITCHEN_MODE)) return <KitchenWall onLeave={leaveKitchenMode} />;
  const view = ordersView(shellPlace.value.view);
  const inProgress =
    shell.queuedOrders.value.length +
    shell.orders.value.filter((order) => isInProgress(order.status)).length;
  const choose = (next: OrdersView) =>
    openPlace({ tab: 'orders', view: next === 'venda' ? null : next });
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
        <button type="button" class="botao orders-kitchen-mode" onClick={enterKitchenMode}>
          {t('kds.modoCozinha')}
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

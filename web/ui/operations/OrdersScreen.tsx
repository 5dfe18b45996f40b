import { t } from '../core/i18n';
import { KitchenPanel } from './kitchen/KitchenPanel';
import { CurrentOrder } from './pos/CurrentOrder';
import { ProductGrid } from './pos/ProductGrid';
import './operations.css';

/** The "Pedidos & PDV" tab: the in-progress panel and the point of sale beside the current order. */
export function OrdersScreen() {
  return (
    <section class="orders-screen" aria-labelledby="screen-title">
      <header class="screen-heading">
        <p>{t('titulo.orders.acima')}</p>
        <h2 id="screen-title">{t('titulo.orders')}</h2>
      </header>
      <div class="orders-layout">
        <div class="orders-main">
          <KitchenPanel />
          <ProductGrid />
        </div>
        <CurrentOrder />
      </div>
    </section>
  );
}

import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import { placeholderOrder } from '../../core/queue/order-placeholder';
import type { Order } from '../../core/shell/records';
import { nextStatus } from '../vocabulary/order-flow';
import { useCourierChoice } from './courier-choice';
import { cancelIfConfirmed, discardQueued, sendAdvance } from './order-actions';
import { OrderRow } from './OrderRow';
import { filterByStation, pageOf, panelLayout, panelRows } from './panel-rows';
import { QrDialog } from './QrDialog';
import { MarketplaceButton } from '../marketplace/MarketplaceButton';
import { useNewOrderChime } from './new-order-chime';
import { StationSelect, useStationChoice } from './station-choice';
import { useViewport } from './use-viewport';

/** "Pedidos em andamento": the store's order queue, oldest first, as many per page as fit. */
export function KitchenPanel() {
  const shell = useShell();
  const products = shell.products.value;
  const station = useStationChoice(products);
  const layout = panelLayout(useViewport());
  const [page, setPage] = useState(0);
  const couriers = useCourierChoice();
  const [qrFor, setQrFor] = useState<Order | null>(null);

  useNewOrderChime(shell.orders.value);

  const rows = panelRows(
    shell.orders.value,
    shell.queuedOrders.value.map((entry) => placeholderOrder(entry)),
  );
  const filtered = filterByStation(rows, station.active, products);
  const shown = pageOf(filtered, page, layout.perPage);
  if (shown.index !== page) setPage(shown.index);

  const advance = (order: Order, courierId: string | null) =>
    void sendAdvance(shell, order, nextStatus(order.status, order.channel), courierId);
  const cancel = (order: Order) => void cancelIfConfirmed(shell, order);
  const discard = (order: Order) => discardQueued(shell, order);

  return (
    <section class="kds" aria-labelledby="kds-title">
      <header class="kds-header">
        <div>
          <h3 id="kds-title">{t('dash.emAndamento')}</h3>
          <p>{rows.length === 0 ? t('vazio.preparo') : t('kds.emAberto', { n: rows.length })}</p>
        </div>
        <MarketplaceButton />
        <StationSelect choice={station} />
      </header>
      {shown.rows.length === 0 ? (
        <p class="kds-empty">
          {station.active !== null && rows.length > 0
            ? t('kds.nadaNoSetor', { setor: station.activeName })
            : t('vazio.pedidos')}
        </p>
      ) : (
        <ul class="kds-rows" style={{ '--kds-columns': layout.columns }}>
          {shown.rows.map((order) => (
            <OrderRow
              key={order.id}
              order={order}
              actions={{
                courier: couriers.of(order.id),
                chooseCourier: (id) => couriers.choose(order.id, id),
                advance,
                cancel,
                showQr: setQrFor,
                discard,
              }}
            />
          ))}
        </ul>
      )}
      {shown.count > 1 && (
        <nav class="kds-pages">
          <button
            type="button"
            class="botao"
            aria-label={t('fila.anteriores')}
            disabled={shown.index === 0}
            onClick={() => setPage(shown.index - 1)}
          >
            ‹
          </button>
          <span>{shown.range}</span>
          <button
            type="button"
            class="botao"
            aria-label={t('fila.proximos')}
            disabled={shown.index === shown.count - 1}
            onClick={() => setPage(shown.index + 1)}
          >
            ›
          </button>
        </nav>
      )}
      {qrFor?.trackingCode && (
        <QrDialog orderId={qrFor.id} code={qrFor.trackingCode} onClose={() => setQrFor(null)} />
      )}
    </section>
  );
}

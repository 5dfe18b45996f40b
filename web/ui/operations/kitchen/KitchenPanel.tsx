import { messageOr } from '../../core/queue/failure-text';
import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import { discardQueuedOrderIfConfirmed } from '../../core/queue/discard-queued-order';
import { placeholderOrder } from '../../core/queue/order-placeholder';
import type { Order } from '../../core/shell/records';
import { nextStatus } from '../vocabulary/order-flow';
import { OrderRow } from './OrderRow';
import { filterByStation, NO_STATION, pageOf, panelRows, stationList } from './panel-rows';
import { QrDialog } from './QrDialog';
import { MarketplaceButton } from '../marketplace/MarketplaceButton';
import { useNewOrderChime } from './new-order-chime';
import { readRememberedStation, rememberStation } from './remembered-station';

// Read once when the main screen opens, as the device's choice.
let rememberedStation: string | null | undefined;

/** "Pedidos em andamento": the store's order queue, oldest first, two per page. */
export function KitchenPanel() {
  const shell = useShell();
  const operations = shell.operations.orders;
  const products = shell.products.value;
  const stations = stationList(products);
  if (rememberedStation === undefined) rememberedStation = readRememberedStation();
  const [station, setStation] = useState<string | null>(rememberedStation);
  const [page, setPage] = useState(0);
  const [couriers, setCouriers] = useState<Record<string, string>>({});
  const [qrFor, setQrFor] = useState<Order | null>(null);

  useNewOrderChime(shell.orders.value);

  const rows = panelRows(
    shell.orders.value,
    shell.queuedOrders.value.map((entry) => placeholderOrder(entry)),
  );
  const activeStation = stations.length > 0 ? station : null;
  const filtered = filterByStation(rows, activeStation, products);
  const shown = pageOf(filtered, page);
  if (shown.index !== page) setPage(shown.index);

  const chooseStation = (value: string) => {
    const chosen = value === '' ? null : value;
    rememberStation(chosen);
    rememberedStation = chosen;
    setStation(chosen);
  };

  const advance = (order: Order, courierId: string | null) => {
    operations
      .advanceOrder(order.id, nextStatus(order.status, order.channel), courierId)
      .catch((failure: unknown) => shell.toast(messageOr(failure, t('erro.pedido.atualizar'))));
  };
  const cancel = (order: Order) => {
    // Cancelling stops the kitchen and cannot be taken back: ask first.
    if (!globalThis.confirm(t('kds.cancelarPergunta', { id: order.id }))) return;
    operations
      .advanceOrder(order.id, 'Cancelado', null)
      .then(() => shell.toast(t('dash.pedidoCancelado', { id: order.id })))
      .catch((failure: unknown) => shell.toast(messageOr(failure, t('erro.pedido.cancelar'))));
  };
  const discard = (order: Order) => {
    const entry = shell.queuedOrders.value.find(
      (queued) => order.id === placeholderOrder(queued).id,
    );
    if (entry) discardQueuedOrderIfConfirmed(shell.queue, entry.clientId, order.id);
  };

  const stationName = activeStation === NO_STATION ? t('kds.semSetor') : (activeStation ?? '');
  return (
    <section class="kds" aria-labelledby="kds-title">
      <header class="kds-header">
        <div>
          <h3 id="kds-title">{t('dash.emAndamento')}</h3>
          <p>{rows.length === 0 ? t('vazio.preparo') : t('kds.emAberto', { n: rows.length })}</p>
        </div>
        <MarketplaceButton />
        {stations.length > 0 && (
          <label>
            {t('kds.setor')}
            <select
              class="campo"
              aria-label={t('kds.setor')}
              value={station ?? ''}
              onChange={(event) => chooseStation(event.currentTarget.value)}
            >
              <option value="">{t('kds.todos')}</option>
              {stations.map((name) => (
                <option key={name} value={name}>
                  {name}
                </option>
              ))}
              <option value={NO_STATION}>{t('kds.semSetor')}</option>
            </select>
          </label>
        )}
      </header>
      {shown.rows.length === 0 ? (
        <p class="kds-empty">
          {activeStation !== null && rows.length > 0
            ? t('kds.nadaNoSetor', { setor: stationName })
            : t('vazio.pedidos')}
        </p>
      ) : (
        <ul class="kds-rows">
          {shown.rows.map((order) => (
            <OrderRow
              key={order.id}
              order={order}
              actions={{
                courier: couriers[order.id] ?? '',
                chooseCourier: (id) => setCouriers({ ...couriers, [order.id]: id }),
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

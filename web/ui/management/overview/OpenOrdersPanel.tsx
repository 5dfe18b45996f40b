import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t, tChave } from '../../core/i18n';
import { placeholderOrder } from '../../core/queue/order-placeholder';
import type { Order } from '../../core/shell/records';
import { isManager } from '../../core/store/roles';
import type { TabKey } from '../../core/store/tabs';
import { cancelIfConfirmed, sendAdvance } from '../../operations/kitchen/order-actions';
import { nextStatus, statusTone } from '../../operations/vocabulary/order-flow';
import { originName } from '../../operations/vocabulary/payments';
import { Panel } from '../cards/MetricCard';
import { firstOpenOrders } from './open-orders';

/** "Pedidos em andamento" on the overview: the first four open orders with "Avançar" and cancel. */
export function OpenOrdersPanel({ onOpenTab }: { onOpenTab: (tab: TabKey) => void }) {
  const shell = useShell();
  const orders = firstOpenOrders(
    shell.queuedOrders.value.map((entry) => placeholderOrder(entry)),
    shell.orders.value,
  );
  // The same question and toasts as the order panel and the kitchen wall.
  const advance = (order: Order) =>
    void sendAdvance(shell, order, nextStatus(order.status, order.channel), null);
  const cancel = (order: Order) => void cancelIfConfirmed(shell, order);
  return (
    <Panel
      title={t('dash.emAndamento')}
      line={t('dash.tempoReal')}
      action={
        <button type="button" class="botao botao-primario" onClick={() => onOpenTab('orders')}>
          {t('dash.novoPedido')}
        </button>
      }
    >
      {orders.length === 0 ? (
        <p class="numbers-empty">{t('vazio.pedidos')}</p>
      ) : (
        <ul class="open-orders">
          {orders.map((order) => (
            <li key={order.id} class="open-order" data-order={order.id}>
              <div class="open-order-main">
                <strong>{`${order.id} · ${order.customer}`}</strong>
                <span class="muted">
                  {t('dash.itensHora', { n: order.items, hora: order.createdAt })}
                </span>
                <span class="open-order-tags">
                  {order.origem && <span class="tag">{originName(order.origem)}</span>}
                  {order.trackingCode && (
                    <span class="tag tag-mono" title={t('dash.codigoAcompanhamento')}>
                      {order.trackingCode}
                    </span>
                  )}
                </span>
              </div>
              <div class="open-order-side">
                {order.naFila ? (
                  <>
                    <span class="badge badge-aviso">{t('fila.naFila')}</span>
                    <span class="muted">{t('fila.aguardandoEnvio')}</span>
                  </>
                ) : (
                  <span class={`badge badge-${statusTone(order.status)}`}>
                    {tChave(`status.${order.status}`)}
                  </span>
                )}
                <strong>{moeda(order.total)}</strong>
                {!order.naFila && (
                  <div class="open-order-actions">
                    <button type="button" class="botao" onClick={() => advance(order)}>
                      {t('dash.avancar')}
                    </button>
                    {isManager(shell.role.value) && (
                      <button
                        type="button"
                        class="botao botao-perigo"
                        aria-label={t('dash.cancelarPedido', { id: order.id })}
                        onClick={() => cancel(order)}
                      >
                        ×
                      </button>
                    )}
                  </div>
                )}
              </div>
            </li>
          ))}
        </ul>
      )}
    </Panel>
  );
}

import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t, tChave } from '../../core/i18n';
import type { Order } from '../../core/shell/records';
import { normalisePhone } from '../pos/phone';
import { advanceLabel, statusTone } from '../vocabulary/order-flow';
import { originName } from '../vocabulary/payments';
import { CourierNote, CourierSelect } from './courier-choice';
import type { OrderActions } from './order-actions';
import { CancelOrderButton, DiscardQueuedButton } from './order-buttons';
import { openExternal } from './open-external';
import { offersWhatsapp, whatsappAddress, whatsappMessage } from './whatsapp';

export interface RowActions extends OrderActions {
  showQr: (order: Order) => void;
}

function WhatsappButton({ order }: { order: Order }) {
  const shell = useShell();
  if (!offersWhatsapp(order)) return null;
  const known = normalisePhone(order.customerPhone ?? '') !== null;
  const open = () => {
    const message = whatsappMessage(order, shell.unitSettings.value.tradeName);
    openExternal(whatsappAddress(order, message)).catch(() => undefined);
  };
  return (
    <button
      type="button"
      class="botao row-whatsapp"
      aria-label={
        known
          ? t('kds.avisarClienteDe', { id: order.id })
          : t('kds.escolherQuemAvisar', { id: order.id })
      }
      onClick={open}
    >
      {known ? t('kds.avisarWhatsapp') : t('kds.escolherWhatsapp')}
    </button>
  );
}

/** One order of the in-progress panel. */
export function OrderRow({ order, actions }: { order: Order; actions: RowActions }) {
  const label = advanceLabel(order.status, order.channel) ?? t('fila.avancar');
  const summary = order.lines.map((line) => `${line.quantity}× ${line.name}`).join(', ');
  return (
    <li class="kds-row" data-order={order.id}>
      <div class="kds-main">
        <span aria-hidden="true">{order.channel === 'Delivery' ? '🛵' : '🍽️'}</span>
        <strong>{`${order.id} · ${order.customer}`}</strong>
        <span class="kds-meta">
          {`${t('pdv.itens', { n: order.items })} · ${order.createdAt}`}
          {order.table !== undefined ? ` · ${t('kds.mesa', { n: order.table })}` : ''}
        </span>
        {order.origem && (
          <span class="kds-origin" title={t('kds.origemTitulo')}>
            {originName(order.origem)}
          </span>
        )}
        <CourierNote order={order} />
        <span class="kds-summary">{summary}</span>
        {!order.naFila && <WhatsappButton order={order} />}
        {order.trackingCode && (
          <button
            type="button"
            class="botao kds-code"
            title={t('fila.mostrarQr')}
            onClick={() => actions.showQr(order)}
          >
            {order.trackingCode}
          </button>
        )}
      </div>
      {order.naFila ? (
        <div class="kds-side">
          <span class="badge badge-aviso">{t('fila.naFila')}</span>
          <span>{t('fila.aguardandoEnvio')}</span>
          <DiscardQueuedButton order={order} onPress={actions.discard} />
        </div>
      ) : (
        <div class="kds-side">
          <span class={`badge badge-${statusTone(order.status)}`}>
            {tChave(`status.${order.status}`)}
          </span>
          <span>{moeda(order.total)}</span>
          <CourierSelect order={order} value={actions.courier} onChoose={actions.chooseCourier} />
          <button
            type="button"
            class="botao botao-primario"
            onClick={() => actions.advance(order, actions.courier || null)}
          >
            {label}
          </button>
          <CancelOrderButton order={order} onPress={actions.cancel} />
        </div>
      )}
    </li>
  );
}

import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t, tChave } from '../../core/i18n';
import type { Order } from '../../core/shell/records';
import { isManager } from '../../core/store/roles';
import { normalisePhone } from '../pos/phone';
import { advanceLabel, statusTone } from '../vocabulary/order-flow';
import { originName } from '../vocabulary/payments';
import { openExternal } from './open-external';
import { offersWhatsapp, whatsappAddress, whatsappMessage } from './whatsapp';

export interface RowActions {
  courier: string;
  chooseCourier: (courierId: string) => void;
  advance: (order: Order, courierId: string | null) => void;
  cancel: (order: Order) => void;
  showQr: (order: Order) => void;
  discard: (order: Order) => void;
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
  const shell = useShell();
  const couriers = shell.couriers.value.filter((courier) => courier.active);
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
        {order.status === 'Saiu para entrega' && order.entregador && (
          <span>{t('fila.com', { nome: order.entregador })}</span>
        )}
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
          <button type="button" class="botao" onClick={() => actions.discard(order)}>
            {t('kds.descartar')}
          </button>
        </div>
      ) : (
        <div class="kds-side">
          <span class={`badge badge-${statusTone(order.status)}`}>
            {tChave(`status.${order.status}`)}
          </span>
          <span>{moeda(order.total)}</span>
          {order.channel === 'Delivery' && order.status === 'Pronto' && couriers.length > 0 && (
            <select
              class="campo"
              aria-label={t('fila.quemLeva')}
              value={actions.courier}
              onChange={(event) => actions.chooseCourier(event.currentTarget.value)}
            >
              <option value="">{t('fila.semEntregador')}</option>
              {couriers.map((courier) => (
                <option key={courier.id} value={courier.id}>
                  {courier.name}
                </option>
              ))}
            </select>
          )}
          <button
            type="button"
            class="botao botao-primario"
            onClick={() => actions.advance(order, actions.courier || null)}
          >
            {label}
          </button>
          {isManager(shell.role.value) && (
            <button
              type="button"
              class="botao botao-perigo"
              aria-label={t('kds.cancelarPedido', { id: order.id })}
              onClick={() => actions.cancel(order)}
            >
              ×
            </button>
          )}
        </div>
      )}
    </li>
  );
}

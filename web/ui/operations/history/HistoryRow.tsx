import { moeda } from '../../core/format';
import { t, tChave } from '../../core/i18n';
import { ChevronIcon, PrinterIcon } from '../../core/icons';
import type { Order } from '../../core/shell/records';
import { statusTone } from '../vocabulary/order-flow';
import { originName } from '../vocabulary/payments';

interface HistoryRowProps {
  order: Order;
  open: boolean;
  onToggle: () => void;
  onReprint: () => void;
}

/** One order of a day card; orders with lines open to show them. */
export function HistoryRow({ order, open, onToggle, onReprint }: HistoryRowProps) {
  const canOpen = order.lines.length > 0;
  return (
    <li class={`history-row${order.status === 'Cancelado' ? ' history-cancelled' : ''}`}>
      <div class="history-line">
        {canOpen ? (
          <button
            type="button"
            class="history-toggle"
            aria-expanded={open}
            aria-label={t('historico.mostrarItens', { id: order.id })}
            onClick={onToggle}
          >
            <ChevronIcon />
          </button>
        ) : (
          <span class="history-toggle-space" />
        )}
        <div class="history-main">
          <strong>{`${order.id} · ${order.customer}`}</strong>
          <span class="muted">
            {[
              t('historico.itens', { n: order.items }),
              order.createdAt,
              tChave(`canal.${order.channel}`),
            ]
              .filter((part) => part !== '')
              .join(' · ')}
          </span>
        </div>
        <div class="history-side">
          {order.origem && <span class="tag">{originName(order.origem)}</span>}
          <span class={`badge badge-${statusTone(order.status)}`}>
            {tChave(`status.${order.status}`)}
          </span>
          <strong class="history-total">{moeda(order.total)}</strong>
          <button
            type="button"
            class="botao history-reprint"
            aria-label={t('historico.reimprimir', { id: order.id })}
            title={t('historico.reimprimir', { id: order.id })}
            onClick={onReprint}
          >
            <PrinterIcon />
          </button>
        </div>
      </div>
      {open && canOpen && (
        <ul class="history-lines">
          {order.lines.map((line, index) => (
            <li key={`${line.name}-${index}`}>{`${line.quantity}x ${line.name}`}</li>
          ))}
        </ul>
      )}
    </li>
  );
}

import { t, tChave } from '../../core/i18n';
import { customerFor } from '../../core/queue/order-placeholder';
import type { Order } from '../../core/shell/records';
import { advanceLabel, statusTone } from '../vocabulary/order-flow';
import { originName } from '../vocabulary/payments';
import { CourierNote, CourierSelect } from './courier-choice';
import type { OrderActions } from './order-actions';
import { CancelOrderButton, DiscardQueuedButton } from './order-buttons';
import { lineStation, NO_STATION } from './panel-rows';
import type { AgeTone } from './ticket-age';

// The age badge borrows the status badges' colours: fine, nearly late, late.
const AGE_BADGE: Record<AgeTone, string> = {
  'em-dia': 'sucesso',
  quase: 'aviso',
  atrasado: 'perigo',
  'sem-previsao': 'neutro',
};

export interface TicketAge {
  minutes: number;
  expected: number | null;
  tone: AgeTone;
}

interface TicketProps {
  order: Order;
  age: TicketAge;
  /** Product stations, and the device's station (null: every station). */
  stations: ReadonlyMap<string, string>;
  station: string | null;
  actions: OrderActions;
}

// An order without a customer's name carries its channel or table as the
// name, which the ticket already shows in the reader's language.
const named = (order: Order) =>
  order.customer !== '' && order.customer !== customerFor(order.channel, order.table);

/** One order on the kitchen wall: every line, its age and one big button. */
export function KitchenTicket({ order, age, stations, station, actions }: TicketProps) {
  const label = advanceLabel(order.status, order.channel);
  const ageTitle =
    age.expected === null
      ? t('kds.idadeSemPrevisao', { idade: age.minutes })
      : t('kds.idadeTitulo', { idade: age.minutes, previsto: age.expected });
  return (
    <li class={`ticket ticket-${age.tone}`} data-order={order.id}>
      <header class="ticket-header">
        <strong class="ticket-id">{order.id}</strong>
        {!order.naFila && (
          <span class={`badge badge-${statusTone(order.status)}`}>
            {tChave(`status.${order.status}`)}
          </span>
        )}
        <span class={`badge badge-${AGE_BADGE[age.tone]} ticket-age`} title={ageTitle}>
          <span aria-hidden="true">{t('kds.idade', { n: age.minutes })}</span>
          <span class="visually-hidden">{ageTitle}</span>
        </span>
        {!order.naFila && (
          <CancelOrderButton order={order} onPress={actions.cancel} className="ticket-cancel" />
        )}
      </header>
      <p class="ticket-where">
        <span aria-hidden="true">{order.channel === 'Delivery' ? '🛵 ' : '🍽️ '}</span>
        {tChave(`canal.${order.channel}`)}
        {order.table !== undefined ? ` · ${t('kds.mesa', { n: order.table })}` : ''}
        {named(order) ? ` · ${order.customer}` : ''}
        {order.origem ? ` · ${originName(order.origem)}` : ''}
      </p>
      <CourierNote order={order} />
      <ul class="ticket-lines">
        {order.lines.map((line, index) => {
          const lineAt = lineStation(line, stations);
          const elsewhere = station !== null && lineAt !== station;
          return (
            <li key={index} class={elsewhere ? 'ticket-line-elsewhere' : undefined}>
              <strong>{`${line.quantity}×`}</strong> {line.name}
              {elsewhere && (
                <small>{` · ${lineAt === NO_STATION ? t('kds.semSetor') : lineAt}`}</small>
              )}
            </li>
          );
        })}
      </ul>
      <footer class="ticket-footer">
        {order.naFila ? (
          <>
            <span class="badge badge-aviso">{`${t('fila.naFila')} · ${t('fila.aguardandoEnvio')}`}</span>
            <DiscardQueuedButton
              order={order}
              onPress={actions.discard}
              className="ticket-discard"
            />
          </>
        ) : (
          <>
            <CourierSelect
              order={order}
              value={actions.courier}
              onChoose={actions.chooseCourier}
              className="ticket-courier"
            />
            {label && (
              <button
                type="button"
                class="botao botao-primario ticket-advance"
                onClick={() => actions.advance(order, actions.courier || null)}
              >
                {label}
                <span class="visually-hidden">{` ${order.id}`}</span>
              </button>
            )}
          </>
        )}
      </footer>
    </li>
  );
}

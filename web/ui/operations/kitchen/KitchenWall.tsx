import { useEffect, useMemo, useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { t, tChave } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import { placeholderOrder } from '../../core/queue/order-placeholder';
import type { Order } from '../../core/shell/records';
import type { OrderStatus } from '../../core/shell/vocabulary';
import { nextStatus } from '../vocabulary/order-flow';
import { AdvanceHold, type HeldAdvance } from './held-advance';
import { KitchenTicket } from './KitchenTicket';
import { useNewOrderChime } from './new-order-chime';
import { filterByStation, panelRows, productStations } from './panel-rows';
import { StationSelect, useStationChoice } from './station-choice';
import { ageMinutes, ageTone, expectedMinutes } from './ticket-age';
import { useNow } from './use-now';
import './kitchen-wall.css';

/** How long the last advance can be taken back. */
export const UNDO_MS = 10_000;
// Ages are shown in whole minutes: a refresh every 15 s keeps them right.
const AGE_REFRESH_MS = 15_000;
// What the kitchen still has to do; a ready order leaves the wall.
const TO_PREPARE: readonly OrderStatus[] = ['Novo', 'Preparando'];

/**
 * Kitchen mode: the orders still to prepare as a wall of tickets that fills
 * the screen, read from two metres away. One big button per ticket moves it
 * on; the last move can be taken back for ten seconds.
 */
export function KitchenWall({ onLeave }: { onLeave: () => void }) {
  const shell = useShell();
  const products = shell.products.value;
  const station = useStationChoice(products);
  const now = useNow(AGE_REFRESH_MS);
  const [held, setHeld] = useState<HeldAdvance | null>(null);
  useNewOrderChime(shell.orders.value);

  const hold = useMemo(() => {
    // One change at a time, in the order they were made: a second advance of
    // the same ticket must not reach the store before the first.
    let sending = Promise.resolve();
    const send = (advance: HeldAdvance) => {
      sending = sending.then(() =>
        shell.operations.orders
          .advanceOrder(advance.order.id, advance.to, null)
          .catch((failure: unknown) =>
            shell.toast(messageOr(failure, t('erro.pedido.atualizar')), 'falha'),
          ),
      );
    };
    return new AdvanceHold(send, setHeld, UNDO_MS);
  }, []);
  useEffect(() => {
    // Leaving the wall, or the page, sends what is held: it was meant.
    const flush = () => hold.flush();
    window.addEventListener('pagehide', flush);
    return () => {
      window.removeEventListener('pagehide', flush);
      flush();
    };
  }, [hold]);

  const rows = panelRows(
    shell.orders.value,
    shell.queuedOrders.value.map((entry) => placeholderOrder(entry)),
  )
    .map((order) => (held && order.id === held.order.id ? { ...order, status: held.to } : order))
    .filter((order) => TO_PREPARE.includes(order.status));
  const tickets = filterByStation(rows, station.active, products);
  const stations = productStations(products);

  return (
    <section class="kitchen-wall" aria-labelledby="kitchen-title">
      <header class="kitchen-wall-header">
        <div>
          <h2 id="kitchen-title">{t('kds.cozinha')}</h2>
          <p>{t('kds.paraPreparar', { n: tickets.length })}</p>
        </div>
        <StationSelect choice={station} />
        <button type="button" class="botao" onClick={onLeave}>
          {t('kds.sairModoCozinha')}
        </button>
      </header>
      {tickets.length === 0 ? (
        <p class="kitchen-empty">
          {station.active !== null && rows.length > 0
            ? t('kds.nadaNoSetor', { setor: station.activeName })
            : t('kds.cozinhaVazia')}
        </p>
      ) : (
        <ul class="kitchen-tickets">
          {tickets.map((order) => {
            const minutes = ageMinutes(order, now);
            const expected = expectedMinutes(order, products);
            return (
              <KitchenTicket
                key={order.id}
                order={order}
                age={{ minutes, expected, tone: ageTone(minutes, expected) }}
                stations={stations}
                station={station.active}
                onAdvance={(chosen: Order) =>
                  hold.hold(chosen, nextStatus(chosen.status, chosen.channel))
                }
              />
            );
          })}
        </ul>
      )}
      {held && (
        <div class="kitchen-undo" role="status">
          <span>
            {t('kds.avancou', { id: held.order.id, status: tChave(`status.${held.to}`) })}
          </span>
          <button type="button" class="botao botao-primario" onClick={() => hold.undo()}>
            {t('pdv.desfazer')}
          </button>
        </div>
      )}
    </section>
  );
}

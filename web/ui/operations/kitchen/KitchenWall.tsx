import { useShell } from '../../core/dashboard/shell-context';
import { t, tChave } from '../../core/i18n';
import { placeholderOrder } from '../../core/queue/order-placeholder';
import type { Order } from '../../core/shell/records';
import type { OrderStatus } from '../../core/shell/vocabulary';
import { useCourierChoice } from './courier-choice';
import type { HeldAdvance } from './held-advance';
import { KitchenTicket } from './KitchenTicket';
import { useNewOrderChime } from './new-order-chime';
import { discardQueued } from './order-actions';
import { filterByStation, panelRows, productStations } from './panel-rows';
import { StationSelect, useStationChoice } from './station-choice';
import { ageMinutes, ageTone, expectedMinutes } from './ticket-age';
import { useNow } from './use-now';
import { useWallActions } from './use-wall-actions';
import './kitchen-wall.css';

// Ages are shown in whole minutes: a refresh every 15 s keeps them right.
const AGE_REFRESH_MS = 15_000;
// What the kitchen still has to do; the rest waits at the pass to go out.
const TO_PREPARE: readonly OrderStatus[] = ['Novo', 'Preparando'];

/**
 * Kitchen mode: the orders still to prepare as a wall of tickets that fills
 * the screen, read from two metres away, and below them the ready ones until
 * they are handed over or go out with a courier. One big button per ticket
 * moves it on; the last move can be taken back for ten seconds.
 */
export function KitchenWall({ onLeave }: { onLeave: () => void }) {
  const shell = useShell();
  const products = shell.products.value;
  const station = useStationChoice(products);
  const now = useNow(AGE_REFRESH_MS);
  const couriers = useCourierChoice();
  const wall = useWallActions(shell);
  useNewOrderChime(shell.orders.value);

  // A held advance already shows, with the courier it goes out with.
  const asHeld = (order: Order, held: HeldAdvance | null): Order => {
    if (held?.order.id !== order.id) return order;
    const courier = shell.couriers.value.find((candidate) => candidate.id === held.courierId);
    return { ...order, status: held.to, entregador: courier?.name ?? order.entregador };
  };
  const rows = panelRows(
    shell.orders.value,
    shell.queuedOrders.value.map((entry) => placeholderOrder(entry)),
  ).map((order) => asHeld(order, wall.held));
  const onWall = filterByStation(rows, station.active, products);
  const toPrepare = onWall.filter((order) => TO_PREPARE.includes(order.status));
  const atThePass = onWall.filter((order) => !TO_PREPARE.includes(order.status));
  const anyToPrepare = rows.some((order) => TO_PREPARE.includes(order.status));
  const stations = productStations(products);

  const ticket = (order: Order, preparing: boolean) => {
    const minutes = ageMinutes(order, now);
    // Only preparation runs against the products' times.
    const expected = preparing ? expectedMinutes(order, products) : null;
    return (
      <KitchenTicket
        key={order.id}
        order={order}
        age={{ minutes, expected, tone: ageTone(minutes, expected) }}
        stations={stations}
        station={station.active}
        actions={{
          courier: couriers.of(order.id),
          chooseCourier: (id) => couriers.choose(order.id, id),
          advance: wall.advance,
          cancel: wall.cancel,
          discard: (queued) => discardQueued(shell, queued),
        }}
      />
    );
  };

  return (
    <section class="kitchen-wall" aria-labelledby="kitchen-title">
      <header class="kitchen-wall-header">
        <div>
          <h2 id="kitchen-title">{t('kds.cozinha')}</h2>
          <p>{t('kds.paraPreparar', { n: toPrepare.length })}</p>
        </div>
        <StationSelect choice={station} />
        <button type="button" class="botao" onClick={onLeave}>
          {t('kds.sairModoCozinha')}
        </button>
      </header>
      <div
        class={
          atThePass.length > 0 ? 'kitchen-wall-body kitchen-wall-body-pass' : 'kitchen-wall-body'
        }
      >
        {toPrepare.length === 0 ? (
          <p class="kitchen-empty">
            {station.active !== null && anyToPrepare
              ? t('kds.nadaNoSetor', { setor: station.activeName })
              : t('kds.cozinhaVazia')}
          </p>
        ) : (
          <ul class="kitchen-tickets kitchen-to-prepare">
            {toPrepare.map((order) => ticket(order, true))}
          </ul>
        )}
        {atThePass.length > 0 && (
          <section class="kitchen-pass" aria-labelledby="kitchen-pass-title">
            <h3 id="kitchen-pass-title">{t('kds.noPasse')}</h3>
            <ul class="kitchen-tickets">{atThePass.map((order) => ticket(order, false))}</ul>
          </section>
        )}
      </div>
      {wall.held && (
        <div class="kitchen-undo" role="status">
          <span>
            {t('kds.avancou', {
              id: wall.held.order.id,
              status: tChave(`status.${wall.held.to}`),
            })}
          </span>
          <button type="button" class="botao botao-primario" onClick={wall.undo}>
            {t('pdv.desfazer')}
          </button>
        </div>
      )}
    </section>
  );
}

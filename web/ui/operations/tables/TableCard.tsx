import { moeda } from '../../core/format';
import { t, tChave } from '../../core/i18n';
import type { DiningTable } from '../../core/shell/records';
import { TABLE_STATUS_LABELS } from '../../core/shell/vocabulary';

const TONES: Record<string, string> = {
  [TABLE_STATUS_LABELS.free]: 'sucesso',
  [TABLE_STATUS_LABELS.occupied]: 'marca',
  [TABLE_STATUS_LABELS.reserved]: 'destaque',
};

export interface TableCardActions {
  open: (table: DiningTable) => void;
  move: (table: DiningTable) => void;
  bill: (table: DiningTable) => void;
  cancelReservation: (table: DiningTable) => void;
}

/** One table of the room: its state, who sits there, its tab, and what can be done with it. */
export function TableCard(props: {
  table: DiningTable;
  connected: boolean;
  actions: TableCardActions;
}) {
  const { table, connected, actions } = props;
  const number = String(table.number).padStart(2, '0');
  const occupied = table.status === TABLE_STATUS_LABELS.occupied;
  const reserved = table.status === TABLE_STATUS_LABELS.reserved;
  // A tab opened from the point of sale has no head count: show only its time then.
  const seated = [table.guests > 0 ? `${table.guests}${t('mesas.pessoas')}` : '', table.openedAt]
    .filter(Boolean)
    .join(' · ');
  const people = table.status === TABLE_STATUS_LABELS.free ? t('mesas.disponivelAgora') : seated;
  return (
    <li class={`table-card table-${TONES[table.status] ?? 'sucesso'}`}>
      <button
        type="button"
        class="table-open"
        // The visible text names the button, so what a waiter reads is what a
        // screen reader or voice control says; the title tells where it leads.
        title={t('mesas.abrirNoPdv', { mesa: table.number })}
        onClick={() => actions.open(table)}
      >
        <span class="table-label">{t('pdv.mesa')}</span>
        <strong class="table-number">{number}</strong>
        <span class="table-state">
          <span class="table-dot" aria-hidden="true" />
          {tChave(`mesa.${table.status}`)}
        </span>
        {people && <span class="table-people">{people}</span>}
        {table.total > 0 && <span class="table-total">{moeda(table.total)}</span>}
        {table.total > 0 && table.recebido > 0 && (
          <span class="table-owed">
            {t('mesas.faltam')} {moeda(Math.max(table.total - table.recebido, 0))}
          </span>
        )}
      </button>
      {occupied && (
        <div class="table-actions">
          <button
            type="button"
            class="botao"
            disabled={!connected}
            title={connected ? undefined : t('mesas.moverPrecisaConexao')}
            onClick={() => actions.move(table)}
          >
            {t('mesas.mover')}
          </button>
          <button
            type="button"
            class="botao botao-primario"
            disabled={!connected}
            title={connected ? undefined : t('mesas.receberPrecisaConexao')}
            onClick={() => actions.bill(table)}
          >
            {t('mesas.fecharConta')}
          </button>
        </div>
      )}
      {reserved && (
        <div class="table-actions">
          <button
            type="button"
            class="botao"
            disabled={!connected}
            title={connected ? undefined : t('mesas.cancelarPrecisaConexao')}
            onClick={() => actions.cancelReservation(table)}
          >
            {t('mesas.cancelarReserva')}
          </button>
        </div>
      )}
    </li>
  );
}

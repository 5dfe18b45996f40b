import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import type { ScreenProps } from '../../core/dashboard/screens';
import { RecordFormDialog } from '../../core/forms/RecordFormDialog';
import { t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import type { DiningTable } from '../../core/shell/records';
import { isOpenOnTable, TABLE_STATUS_LABELS } from '../../core/shell/vocabulary';
import { isManager } from '../../core/store/roles';
import { posState } from '../pos/pos-state';
import { BillDialog } from './BillDialog';
import { TableCard } from './TableCard';
import { tabLines } from './tab-lines';
import {
  moveFields,
  moveToast,
  reservationFields,
  reservationGuests,
  setupFields,
  setupQuantity,
  setupToast,
} from './table-forms';
import '../floor.css';

type OpenForm =
  | { kind: 'setup' }
  | { kind: 'reservation' }
  | { kind: 'move'; table: DiningTable }
  | { kind: 'bill'; table: DiningTable };

/** "Mesas & comandas": the dining room, one card per table. */
export function TablesScreen(props: ScreenProps) {
  const shell = useShell();
  const operations = shell.operations.tables;
  const tables = shell.tables.value;
  const connected = shell.connection.value === 'connected';
  const managesTables = isManager(shell.role.value) && connected;
  const [form, setForm] = useState<OpenForm | null>(null);

  const count = (status: string) => tables.filter((table) => table.status === status).length;
  const tableNumbered = (number: number | null) => {
    const table = tables.find((item) => item.number === number);
    if (!table) throw new Error(t('erro.mesaNaoEncontrada'));
    return table;
  };
  const openOrders = (table: DiningTable) =>
    shell.orders.value.filter(
      (order) => order.table === table.number && isOpenOnTable(order) && order.dbId,
    );

  const openInPos = (table: DiningTable) => {
    posState.table.value = table.number;
    posState.channel.value = 'Mesa';
    props.onOpenTab('orders');
  };
  const cancelReservation = (table: DiningTable) => {
    operations
      .cancelReservation(table.number)
      .then(() => shell.toast(t('mesas.reservaCancelada', { mesa: table.number })))
      .catch((error: unknown) => shell.toast(messageOr(error, t('erro.salvar')), 'falha'));
  };

  return (
    <section class="floor-screen" aria-labelledby="screen-title">
      {/* The shell's header shows the title; this one names the screen for screen readers. */}
      <h2 id="screen-title" class="visually-hidden">
        {t('titulo.tables')}
      </h2>
      <header class="floor-heading">
        <div>
          <p class="floor-counts">
            {t('salao.livres', { n: count(TABLE_STATUS_LABELS.free) })} ·{' '}
            {t('salao.ocupadas', { n: count(TABLE_STATUS_LABELS.occupied) })} ·{' '}
            {t('salao.reservadas', { n: count(TABLE_STATUS_LABELS.reserved) })}
          </p>
        </div>
        <div class="floor-heading-actions">
          {managesTables && (
            <button type="button" class="botao" onClick={() => setForm({ kind: 'setup' })}>
              {tables.length === 0 ? t('botao.definirMesas') : t('botao.ajustarMesas')}
            </button>
          )}
          <button
            type="button"
            class="botao botao-primario"
            disabled={tables.length === 0}
            onClick={() => setForm({ kind: 'reservation' })}
          >
            {t('mesas.novaReserva')}
          </button>
        </div>
      </header>

      {tables.length === 0 ? (
        <div class="floor-card floor-empty">
          <h3>{t('mesas.nenhumaCadastrada')}</h3>
          <p>{t('mesas.semMesaExplicacao')}</p>
          {managesTables ? (
            <button
              type="button"
              class="botao botao-primario"
              onClick={() => setForm({ kind: 'setup' })}
            >
              {t('mesas.definir')}
            </button>
          ) : (
            <p>{t('mesas.pecaAoGestor')}</p>
          )}
        </div>
      ) : (
        <ul class="table-grid">
          {tables.map((table) => (
            <TableCard
              key={table.id}
              table={table}
              connected={connected}
              actions={{
                open: openInPos,
                move: (chosen) => setForm({ kind: 'move', table: chosen }),
                bill: (chosen) => setForm({ kind: 'bill', table: chosen }),
                cancelReservation,
              }}
            />
          ))}
        </ul>
      )}

      {form?.kind === 'setup' && (
        <RecordFormDialog
          key="setup"
          title={tables.length === 0 ? t('form.mesas.definir') : t('form.mesas.ajustar')}
          subtitle={t('form.mesas.sub')}
          submitLabel={t('form.mesas.enviar')}
          fields={setupFields(tables)}
          onClose={() => setForm(null)}
          onSubmit={async (values) => {
            const reply = await operations.setUpTables(setupQuantity(values.quantidade ?? ''));
            shell.toast(setupToast(reply));
          }}
        />
      )}
      {form?.kind === 'reservation' && (
        <RecordFormDialog
          key="reservation"
          title={t('form.reserva.titulo')}
          subtitle={t('form.reserva.sub')}
          submitLabel={t('form.reserva.enviar')}
          fields={reservationFields(tables)}
          onClose={() => setForm(null)}
          onSubmit={async (values) => {
            const tableNumber = Number(values.mesa);
            const time = values.horario ?? '';
            await operations.reserveTable({
              tableNumber,
              guests: reservationGuests(values.pessoas ?? ''),
              time,
            });
            shell.toast(t('mesas.reservada', { mesa: tableNumber, horario: time }));
          }}
        />
      )}
      {form?.kind === 'move' && (
        <RecordFormDialog
          key={`move:${form.table.id}`}
          title={t('form.comanda.titulo', { mesa: String(form.table.number).padStart(2, '0') })}
          subtitle={t('form.comanda.sub')}
          submitLabel={t('form.comanda.enviar')}
          fields={moveFields(form.table, tables)}
          onClose={() => setForm(null)}
          onSubmit={async (values) => {
            const origin = tableNumbered(form.table.number);
            const destination = tableNumbered(Number(values.destino));
            shell.toast(moveToast(await operations.moveTab(origin.id, destination.id)));
          }}
        />
      )}
      {form?.kind === 'bill' && (
        <BillDialog
          key={`bill:${form.table.id}`}
          tableNumber={form.table.number}
          orderIds={openOrders(form.table).map((order) => order.dbId ?? '')}
          lines={tabLines(openOrders(form.table))}
          operations={operations}
          onClose={() => setForm(null)}
        />
      )}
    </section>
  );
}

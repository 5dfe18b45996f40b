import type { ShellCore } from '../../core/dashboard/shell-data';
import { logEvent } from '../../core/diary/log';
import { t } from '../../core/i18n';
import type { DiningTable } from '../../core/shell/records';
import { TABLE_STATUS_LABELS } from '../../core/shell/vocabulary';
import {
  callProcedure,
  connectedStore,
  storeUnderConnectionRule,
  syncedStore,
  throwIfRefused,
  type FloorShell,
} from '../floor-access';
import {
  billFrom,
  tabMoveFrom,
  tableSetupFrom,
  type Bill,
  type TabMove,
  type TableSetup,
} from './table-replies';

export type TableShell = FloorShell & Pick<ShellCore, 'tables'>;

export interface Reservation {
  tableNumber: number;
  guests: number;
  /** "HH:MM", today, local time. */
  time: string;
}

function tableNumbered(shell: TableShell, number: number): DiningTable {
  const table = shell.tables.value.find((item) => item.number === number);
  if (!table) throw new Error(t('erro.mesaNaoEncontrada'));
  return table;
}

/** Without a store (local data) a table changes on this screen only. */
function changeLocally(shell: TableShell, id: string, change: (table: DiningTable) => DiningTable) {
  shell.tables.value = shell.tables.value.map((table) => (table.id === id ? change(table) : table));
}

/**
 * The dining room's operations: setting up tables, reservations, moving
 * tabs and taking bills. Nothing here waits on the device for later: each
 * acts on the backend at once or fails.
 */
export function tableOperations(shell: TableShell, now: () => Date = () => new Date()) {
  return {
    async setUpTables(quantity: number): Promise<TableSetup> {
      const reply = await callProcedure(shell.client, 'definir_mesas', {
        p_team_id: syncedStore(shell),
        p_quantidade: quantity,
      });
      await shell.refresh();
      return tableSetupFrom(reply);
    },

    async reserveTable(reservation: Reservation): Promise<void> {
      const teamId = storeUnderConnectionRule(shell);
      const table = tableNumbered(shell, reservation.tableNumber);
      if (table.status === TABLE_STATUS_LABELS.occupied) {
        throw new Error(t('erro.mesaOcupada', { mesa: table.number }));
      }
      if (!teamId) {
        changeLocally(shell, table.id, (item) => ({
          ...item,
          status: TABLE_STATUS_LABELS.reserved,
          guests: reservation.guests,
          openedAt: reservation.time,
        }));
        return;
      }
      const [hours, minutes] = reservation.time.split(':').map(Number);
      const at = now();
      at.setHours(hours ?? 0, minutes ?? 0, 0, 0);
      const { error } = await shell.client
        .from('restaurant_tables')
        .update({ status: 'reserved', guests: reservation.guests, reserved_for: at.toISOString() })
        .eq('team_id', teamId)
        .eq('table_number', table.number);
      throwIfRefused(error);
      await shell.refresh();
    },

    /** Frees a reserved table before its time (the guests called it off). */
    async cancelReservation(tableNumber: number): Promise<void> {
      const teamId = storeUnderConnectionRule(shell);
      const table = tableNumbered(shell, tableNumber);
      if (!teamId) {
        changeLocally(shell, table.id, (item) => {
          const freed: DiningTable = { ...item, status: TABLE_STATUS_LABELS.free, guests: 0 };
          delete freed.openedAt;
          return freed;
        });
        return;
      }
      await callProcedure(shell.client, 'cancelar_reserva', {
        p_team_id: teamId,
        p_mesa: table.id,
      });
      await shell.refresh();
    },

    async moveTab(originId: string, destinationId: string): Promise<TabMove> {
      const move = tabMoveFrom(
        await callProcedure(shell.client, 'mover_comanda', {
          p_team_id: connectedStore(shell),
          p_origem: originId,
          p_destino: destinationId,
        }),
      );
      logEvent('TAB_MOVED', {
        operacao: move.operacao,
        origem: move.origem,
        destino: move.destino,
        pedidos: move.pedidos,
      });
      await shell.refresh();
      return move;
    },

    async openBill(orderIds: readonly string[]): Promise<Bill> {
      return billFrom(
        await callProcedure(shell.client, 'conta_da_comanda', {
          p_team_id: connectedStore(shell),
          p_pedidos: orderIds,
        }),
      );
    },

    /**
     * Takes one payment on a tab. `repeatKey` names this payment: sending it
     * again after a lost reply returns the first answer instead of paying twice.
     */
    async receivePayment(
      orderIds: readonly string[],
      amount: number,
      method: string,
      repeatKey: string,
    ): Promise<Bill> {
      const bill = billFrom(
        await callProcedure(shell.client, 'receber_pagamento', {
          p_team_id: connectedStore(shell),
          p_pedidos: orderIds,
          p_valor: amount,
          p_metodo: method,
          p_chave: repeatKey,
        }),
      );
      logEvent('BILL_PAID', {
        metodo: method,
        valor: amount,
        restante: bill.restante,
        quitou: bill.restante <= 0,
      });
      await shell.refresh();
      return bill;
    },
  };
}

export type TableOperations = ReturnType<typeof tableOperations>;

import type { Signal } from '@preact/signals';
import { logEvent } from '../../core/diary/log';
import { t } from '../../core/i18n';
import type { DiningTable } from '../../core/shell/records';
import { TABLE_STATUS_LABELS } from '../../core/shell/vocabulary';
import {
  callProcedure,
  storeUnderConnectionRule,
  syncedStore,
  throwIfRefused,
  type FloorDependencies,
} from '../floor-access';
import {
  billFrom,
  tabMoveFrom,
  tableSetupFrom,
  type Bill,
  type TabMove,
  type TableSetup,
} from './table-replies';

export interface TableDependencies extends FloorDependencies {
  tables: Signal<DiningTable[]>;
  now?: () => Date;
}

export interface Reservation {
  tableNumber: number;
  guests: number;
  /** "HH:MM", today, local time. */
  time: string;
}

/**
 * The dining room's operations: setting up tables, reservations, moving
 * tabs and taking bills. Nothing here waits on the device for later: each
 * acts on the backend at once or fails.
 */
export class TableOperations {
  constructor(private readonly deps: TableDependencies) {}

  async definirMesas(quantity: number): Promise<TableSetup> {
    const teamId = syncedStore(this.deps);
    const reply = await callProcedure(this.deps.client, 'definir_mesas', {
      p_team_id: teamId,
      p_quantidade: quantity,
    });
    await this.deps.reload();
    return tableSetupFrom(reply);
  }

  async reserveTable(reservation: Reservation): Promise<void> {
    const teamId = storeUnderConnectionRule(this.deps);
    const table = this.tableNumbered(reservation.tableNumber);
    if (table.status === TABLE_STATUS_LABELS.occupied) {
      throw new Error(t('erro.mesaOcupada', { mesa: table.number }));
    }
    if (!teamId) {
      this.deps.tables.value = this.deps.tables.value.map((item) =>
        item.id === table.id
          ? {
              ...item,
              status: TABLE_STATUS_LABELS.reserved,
              guests: reservation.guests,
              openedAt: reservation.time,
            }
          : item,
      );
      return;
    }
    const [hours, minutes] = reservation.time.split(':').map(Number);
    const at = (this.deps.now ?? (() => new Date()))();
    at.setHours(hours ?? 0, minutes ?? 0, 0, 0);
    const { error } = await this.deps.client
      .from('restaurant_tables')
      .update({ status: 'reserved', guests: reservation.guests, reserved_for: at.toISOString() })
      .eq('team_id', teamId)
      .eq('table_number', table.number);
    throwIfRefused(error);
    await this.deps.reload();
  }

  /** Frees a reserved table before its time (the guests called it off). */
  async cancelarReserva(tableNumber: number): Promise<void> {
    const teamId = storeUnderConnectionRule(this.deps);
    const table = this.tableNumbered(tableNumber);
    if (!teamId) {
      this.deps.tables.value = this.deps.tables.value.map((item) => {
        if (item.id !== table.id) return item;
        const freed: DiningTable = { ...item, status: TABLE_STATUS_LABELS.free, guests: 0 };
        delete freed.openedAt;
        return freed;
      });
      return;
    }
    await callProcedure(this.deps.client, 'cancelar_reserva', {
      p_team_id: teamId,
      p_mesa: table.id,
    });
    await this.deps.reload();
  }

  async moverComanda(originId: string, destinationId: string): Promise<TabMove> {
    const teamId = this.connectedStore();
    const move = tabMoveFrom(
      await callProcedure(this.deps.client, 'mover_comanda', {
        p_team_id: teamId,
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
    await this.deps.reload();
    return move;
  }

  async contaDaComanda(orderIds: readonly string[]): Promise<Bill> {
    const teamId = this.connectedStore();
    return billFrom(
      await callProcedure(this.deps.client, 'conta_da_comanda', {
        p_team_id: teamId,
        p_pedidos: orderIds,
      }),
    );
  }

  /**
   * Takes one payment on a tab. `repeatKey` names this payment: sending it
   * again after a lost reply returns the first answer instead of paying twice.
   */
  async receberPagamento(
    orderIds: readonly string[],
    amount: number,
    method: string,
    repeatKey: string,
  ): Promise<Bill> {
    const teamId = this.connectedStore();
    const bill = billFrom(
      await callProcedure(this.deps.client, 'receber_pagamento', {
        p_team_id: teamId,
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
    await this.deps.reload();
    return bill;
  }

  /** Bills and moves exist only on the backend: a store is needed besides the connection. */
  private connectedStore(): string {
    const teamId = storeUnderConnectionRule(this.deps);
    if (!teamId) throw new Error(t('erro.lojaSincronizada'));
    return teamId;
  }

  private tableNumbered(number: number): DiningTable {
    const table = this.deps.tables.value.find((item) => item.number === number);
    if (!table) throw new Error(t('erro.mesaNaoEncontrada'));
    return table;
  }
}

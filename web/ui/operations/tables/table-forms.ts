import { moeda } from '../../core/format';
import type { RecordField } from '../../core/forms/record-form-types';
import { readTypedNumber } from '../../core/forms/typed-number';
import { t } from '../../core/i18n';
import type { DiningTable } from '../../core/shell/records';
import { TABLE_STATUS_LABELS } from '../../core/shell/vocabulary';
import type { TabMove, TableSetup } from './table-replies';

const padded = (number: number) => String(number).padStart(2, '0');

export function setupFields(tables: readonly DiningTable[]): RecordField[] {
  return [
    {
      name: 'quantidade',
      label: t('form.mesas.quantidade'),
      type: 'number',
      required: true,
      min: 0,
      defaultValue: String(tables.length),
      hint: t('form.mesas.dica', { hoje: tables.length }),
    },
  ];
}

/** The typed number of tables, rounded to a whole table. */
export function setupQuantity(typed: string): number {
  return Math.round(readTypedNumber(typed));
}

export function setupToast(reply: TableSetup): string {
  const kept = reply.mantidas_por_estarem_ocupadas;
  const now = t('mesas.agoraSao', { n: reply.total });
  return kept > 0 ? `${now} ${t('mesas.naoRemovidas', { n: kept })}` : now;
}

/** Reservations go only on tables that are not occupied. */
export function reservationFields(tables: readonly DiningTable[]): RecordField[] {
  const options = tables
    .filter((table) => table.status !== TABLE_STATUS_LABELS.occupied)
    .map((table) => ({ value: String(table.number), label: padded(table.number) }));
  return [
    { name: 'mesa', label: t('pdv.mesa'), type: 'select', required: true, options },
    {
      name: 'pessoas',
      label: t('form.campo.pessoas'),
      type: 'number',
      min: 1,
      defaultValue: '2',
      span: 1,
    },
    {
      name: 'horario',
      label: t('form.reserva.horario'),
      type: 'time',
      required: true,
      defaultValue: '19:00',
      span: 1,
    },
  ];
}

/** Guests as typed, rounded; 0 or anything that is not a number counts as one person. */
export function reservationGuests(typed: string): number {
  const guests = Math.round(readTypedNumber(typed));
  return Number.isFinite(guests) && guests >= 1 ? guests : 1;
}

/**
 * Where a tab may go: every other table that is not reserved, an occupied
 * one saying its tab joins. The option's value is the table's number, so the
 * choice holds while the room reloads and the option's text changes under it.
 */
export function moveFields(origin: DiningTable, tables: readonly DiningTable[]): RecordField[] {
  const options = tables
    .filter((table) => table.id !== origin.id && table.status !== TABLE_STATUS_LABELS.reserved)
    .map((table) => {
      const label =
        table.status === TABLE_STATUS_LABELS.occupied
          ? `${table.number} · ${t('mesas.destinoOcupada', { total: moeda(table.total) })}`
          : `${table.number} · ${t('mesas.destinoLivre')}`;
      return { value: String(table.number), label };
    });
  const field: RecordField = {
    name: 'destino',
    label: t('form.comanda.destino'),
    type: 'select',
    required: true,
    options,
  };
  if (origin.total > 0) field.hint = t('mesas.vaoJunto', { total: moeda(origin.total) });
  return [field];
}

export function moveToast(move: TabMove): string {
  if (move.operacao === 'juncao') {
    return t('mesas.juntas', {
      origem: move.origem,
      destino: move.destino,
      pedidos: move.pedidos,
      valor: moeda(move.valor),
    });
  }
  return t('mesas.transferida', { origem: move.origem, destino: move.destino });
}

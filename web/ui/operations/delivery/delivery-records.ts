import { toNumber, type Row } from '../../core/shell/records';

export interface DeliveryAreaRecord {
  id?: string;
  bairro: string;
  taxa: number;
  minutos: number;
  ativo: boolean;
}

export interface CourierRecord {
  id?: string;
  nome: string;
  telefone: string | null;
  ativo: boolean;
}

const optionalId = (row: Row) => (typeof row.id === 'string' ? { id: row.id } : {});

/** A missing `ativo` counts as active: older rows have none. */
export function areaFromRow(row: Row): DeliveryAreaRecord {
  return {
    ...optionalId(row),
    bairro: typeof row.bairro === 'string' ? row.bairro : '',
    taxa: toNumber(row.taxa),
    minutos: toNumber(row.minutos),
    ativo: row.ativo !== false,
  };
}

export function courierFromRow(row: Row): CourierRecord {
  return {
    ...optionalId(row),
    nome: typeof row.nome === 'string' ? row.nome : '',
    telefone: typeof row.telefone === 'string' && row.telefone !== '' ? row.telefone : null,
    ativo: row.ativo !== false,
  };
}

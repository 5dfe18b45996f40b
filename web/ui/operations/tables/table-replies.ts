import { toNumber, type Row } from '../../core/shell/records';

/** A tab's bill as `conta_da_comanda` and `receber_pagamento` answer it. */
export interface Bill {
  devido: number;
  recebido: number;
  restante: number;
  pedidos: number;
}

export interface TabMove {
  operacao: string;
  origem: number;
  destino: number;
  pedidos: number;
  valor: number;
}

export interface TableSetup {
  total: number;
  mantidas_por_estarem_ocupadas: number;
}

const row = (value: unknown): Row =>
  typeof value === 'object' && value !== null ? (value as Row) : {};

export function billFrom(value: unknown): Bill {
  const reply = row(value);
  return {
    devido: toNumber(reply.devido),
    recebido: toNumber(reply.recebido),
    restante: toNumber(reply.restante),
    pedidos: toNumber(reply.pedidos),
  };
}

export function tabMoveFrom(value: unknown): TabMove {
  const reply = row(value);
  return {
    operacao: typeof reply.operacao === 'string' ? reply.operacao : '',
    origem: toNumber(reply.origem),
    destino: toNumber(reply.destino),
    pedidos: toNumber(reply.pedidos),
    valor: toNumber(reply.valor),
  };
}

export function tableSetupFrom(value: unknown): TableSetup {
  const reply = row(value);
  return {
    total: toNumber(reply.total),
    mantidas_por_estarem_ocupadas: toNumber(reply.mantidas_por_estarem_ocupadas),
  };
}

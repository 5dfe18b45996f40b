import { toNumber, type Row } from '../../core/shell/records';

/** The open drawer as `resumo_do_caixa` and `abrir_caixa` answer it. */
export interface CashSummary {
  id: string;
  aberta_em: string;
  valor_inicial: number;
  vendas_em_dinheiro: number;
  suprimentos: number;
  sangrias: number;
  esperado: number;
}

/** What `fechar_caixa` answers; frozen once the drawer is closed. */
export interface ClosingResult {
  esperado_no_fechamento: number;
  valor_contado: number;
  diferenca: number;
}

/** One drawer closed in the last days, as `caixas_fechados` lists it. */
export interface ClosedSession {
  id: string;
  aberta_em: string;
  fechada_em: string;
  aberta_por: string | null;
  fechada_por: string | null;
  esperado: number;
  contado: number;
  diferenca: number;
}

const row = (value: unknown): Row =>
  typeof value === 'object' && value !== null ? (value as Row) : {};
const text = (value: unknown) => (typeof value === 'string' ? value : '');
const name = (value: unknown) => (typeof value === 'string' && value !== '' ? value : null);

export function cashSummaryFrom(value: unknown): CashSummary {
  const reply = row(value);
  return {
    id: text(reply.id),
    aberta_em: text(reply.aberta_em),
    valor_inicial: toNumber(reply.valor_inicial),
    vendas_em_dinheiro: toNumber(reply.vendas_em_dinheiro),
    suprimentos: toNumber(reply.suprimentos),
    sangrias: toNumber(reply.sangrias),
    esperado: toNumber(reply.esperado),
  };
}

export function closingResultFrom(value: unknown): ClosingResult {
  const reply = row(value);
  return {
    esperado_no_fechamento: toNumber(reply.esperado_no_fechamento),
    valor_contado: toNumber(reply.valor_contado),
    diferenca: toNumber(reply.diferenca),
  };
}

export function closedSessionsFrom(value: unknown): ClosedSession[] {
  return (Array.isArray(value) ? value : []).map((entry) => {
    const reply = row(entry);
    return {
      id: text(reply.id),
      aberta_em: text(reply.aberta_em),
      fechada_em: text(reply.fechada_em),
      aberta_por: name(reply.aberta_por),
      fechada_por: name(reply.fechada_por),
      esperado: toNumber(reply.esperado),
      contado: toNumber(reply.contado),
      diferenca: toNumber(reply.diferenca),
    };
  });
}

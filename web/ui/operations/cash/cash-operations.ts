import { effect, signal, type Signal } from '@preact/signals';
import { logEvent } from '../../core/diary/log';
import { t } from '../../core/i18n';
import {
  callProcedure,
  storeUnderConnectionRule,
  throwIfRefused,
  type FloorDependencies,
} from '../floor-access';
import {
  cashSummaryFrom,
  closedSessionsFrom,
  closingResultFrom,
  type CashSummary,
  type ClosedSession,
  type ClosingResult,
} from './cash-records';

export type MovementKind = 'sangria' | 'suprimento';

/**
 * The store's cash drawer: the open session's summary (`caixa`), kept in step
 * with the store and the connection, and the actions on it. Every figure is
 * the backend's; the screen only shows them.
 */
export class CashOperations {
  readonly caixa: Signal<CashSummary | null> = signal(null);
  private loads = 0;

  constructor(private readonly deps: FloorDependencies) {}

  /** Reloads the summary whenever the store or the connection changes; returns the stop. */
  follow(): () => void {
    return effect(() => {
      const teamId = this.deps.teamId.value;
      const connected = this.deps.connection.value === 'connected';
      if (!teamId) this.caixa.value = null;
      // Outside `connected` the last summary stays as it was.
      if (teamId && connected) void this.loadSummary().catch(() => undefined);
    });
  }

  /** Reads the open session (at most one) and its summary; a later load wins over an earlier one. */
  async loadSummary(): Promise<void> {
    const teamId = this.deps.teamId.value;
    if (!teamId || this.deps.connection.value !== 'connected') return;
    const load = ++this.loads;
    const { data, error } = await this.deps.client
      .from('restaurant_cash_sessions')
      .select('id')
      .eq('team_id', teamId)
      .is('fechada_em', null)
      .maybeSingle();
    throwIfRefused(error);
    const sessionId = (data as { id?: string } | null)?.id;
    const summary = sessionId
      ? cashSummaryFrom(
          await callProcedure(this.deps.client, 'resumo_do_caixa', { p_session_id: sessionId }),
        )
      : null;
    if (load === this.loads) this.caixa.value = summary;
  }

  async abrirCaixa(valorInicial: number): Promise<CashSummary> {
    const teamId = this.connectedStore();
    const summary = cashSummaryFrom(
      await callProcedure(this.deps.client, 'abrir_caixa', {
        p_team_id: teamId,
        p_valor_inicial: valorInicial,
      }),
    );
    this.loads++;
    this.caixa.value = summary;
    logEvent('CASH_OPENED', { valorInicial });
    return summary;
  }

  async movimentarCaixa(tipo: MovementKind, valor: number, motivo: string): Promise<void> {
    const teamId = this.connectedStore();
    const session = this.openSession();
    const { error } = await this.deps.client.from('restaurant_cash_movements').insert({
      team_id: teamId,
      session_id: session.id,
      tipo,
      valor,
      motivo: motivo.trim() === '' ? null : motivo.trim(),
    });
    throwIfRefused(error);
    logEvent('CASH_MOVEMENT', { tipo, valor });
    await this.loadSummary();
  }

  /**
   * Closes the open drawer against the count. `repeatKey` names this closing:
   * a retry after a lost reply gets the first result back.
   */
  async fecharCaixa(
    contado: number,
    observacao: string,
    repeatKey: string,
  ): Promise<ClosingResult> {
    this.connectedStore();
    const session = this.openSession();
    const result = closingResultFrom(
      await callProcedure(this.deps.client, 'fechar_caixa', {
        p_session_id: session.id,
        p_valor_contado: contado,
        p_observacao: observacao.trim() === '' ? null : observacao.trim(),
        p_chave: repeatKey,
      }),
    );
    this.loads++;
    this.caixa.value = null;
    logEvent('CASH_CLOSED', {
      esperado: result.esperado_no_fechamento,
      diferenca: result.diferenca,
    });
    return result;
  }

  /** The drawers closed in the last 30 days, newest first. */
  async caixasFechados(): Promise<ClosedSession[]> {
    const teamId = this.connectedStore();
    return closedSessionsFrom(
      await callProcedure(this.deps.client, 'caixas_fechados', { p_team_id: teamId, p_dias: 30 }),
    );
  }

  private connectedStore(): string {
    const teamId = storeUnderConnectionRule(this.deps);
    if (!teamId) throw new Error(t('erro.lojaSincronizada'));
    return teamId;
  }

  private openSession(): CashSummary {
    const session = this.caixa.value;
    if (!session) throw new Error(t('caixa.erro.nenhumAberto'));
    return session;
  }
}

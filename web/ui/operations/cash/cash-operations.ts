import { effect, signal, type ReadonlySignal } from '@preact/signals';
import { logEvent } from '../../core/diary/log';
import { t } from '../../core/i18n';
import { callProcedure, connectedStore, throwIfRefused, type FloorShell } from '../floor-access';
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
 * The store's cash drawer: the open session's summary (`drawer`), kept in
 * step with the store and the connection, and the actions on it. Every
 * figure is the backend's; the screen only shows them.
 */
export function cashOperations(shell: FloorShell) {
  const drawer = signal<CashSummary | null>(null);
  let loads = 0;

  const openSession = (): CashSummary => {
    const session = drawer.value;
    if (!session) throw new Error(t('caixa.erro.nenhumAberto'));
    return session;
  };

  /** Reads the open session (at most one) and its summary; a later load wins over an earlier one. */
  const loadDrawer = async (): Promise<void> => {
    const teamId = shell.teamId.value;
    if (!teamId || shell.connection.value !== 'connected') return;
    const load = ++loads;
    const { data, error } = await shell.client
      .from('restaurant_cash_sessions')
      .select('id')
      .eq('team_id', teamId)
      .is('fechada_em', null)
      .maybeSingle();
    throwIfRefused(error);
    const sessionId = (data as { id?: string } | null)?.id;
    const summary = sessionId
      ? cashSummaryFrom(
          await callProcedure(shell.client, 'resumo_do_caixa', { p_session_id: sessionId }),
        )
      : null;
    if (load === loads) drawer.value = summary;
  };

  /** Reloads the summary whenever the store or the connection changes; outside `connected` it stays. */
  const stop = effect(() => {
    const teamId = shell.teamId.value;
    const connected = shell.connection.value === 'connected';
    if (!teamId) drawer.value = null;
    if (teamId && connected) void loadDrawer().catch(() => undefined);
  });

  const operations = {
    drawer: drawer as ReadonlySignal<CashSummary | null>,
    loadDrawer,

    async openDrawer(openingFloat: number): Promise<CashSummary> {
      const summary = cashSummaryFrom(
        await callProcedure(shell.client, 'abrir_caixa', {
          p_team_id: connectedStore(shell),
          p_valor_inicial: openingFloat,
        }),
      );
      loads++;
      drawer.value = summary;
      logEvent('CASH_OPENED', { valorInicial: openingFloat });
      return summary;
    },

    async moveCash(kind: MovementKind, amount: number, reason: string): Promise<void> {
      const teamId = connectedStore(shell);
      const session = openSession();
      const { error } = await shell.client.from('restaurant_cash_movements').insert({
        team_id: teamId,
        session_id: session.id,
        tipo: kind,
        valor: amount,
        motivo: reason.trim() === '' ? null : reason.trim(),
      });
      throwIfRefused(error);
      logEvent('CASH_MOVEMENT', { tipo: kind, valor: amount });
      await loadDrawer();
    },

    /**
     * Closes the open drawer against the count. `repeatKey` names this
     * closing: a retry after a lost reply gets the first result back.
     */
    async closeDrawer(counted: number, note: string, repeatKey: string): Promise<ClosingResult> {
      connectedStore(shell);
      const session = openSession();
      const result = closingResultFrom(
        await callProcedure(shell.client, 'fechar_caixa', {
          p_session_id: session.id,
          p_valor_contado: counted,
          p_observacao: note.trim() === '' ? null : note.trim(),
          p_chave: repeatKey,
        }),
      );
      loads++;
      drawer.value = null;
      logEvent('CASH_CLOSED', {
        esperado: result.esperado_no_fechamento,
        diferenca: result.diferenca,
      });
      return result;
    },

    /** The drawers closed in the last 30 days, newest first. */
    async closedDrawers(): Promise<ClosedSession[]> {
      return closedSessionsFrom(
        await callProcedure(shell.client, 'caixas_fechados', {
          p_team_id: connectedStore(shell),
          p_dias: 30,
        }),
      );
    },
  };
  return { operations, stop };
}

export type CashOperations = ReturnType<typeof cashOperations>['operations'];

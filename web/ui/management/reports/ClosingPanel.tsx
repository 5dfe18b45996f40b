import { useShell } from '../../core/dashboard/shell-context';
import { saveCsv } from '../../core/csv';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import { Panel } from '../cards/MetricCard';
import type { Metrics } from '../metrics/metrics';
import { CLOSING_CSV_BASE, closingCsv } from './closing-csv';

/** "Fechamento de caixa": how the revenue came in, by payment method, and its CSV. */
export function ClosingPanel({ metrics, periodLabel }: { metrics: Metrics; periodLabel: string }) {
  const shell = useShell();
  const exportClosing = () => {
    const text = closingCsv(metrics, periodLabel, {
      aReceber: t('rotulo.aReceber'),
      totalFaturado: t('rotulo.totalFaturado'),
      canceladosForaDoTotal: t('rotulo.canceladosForaDoTotal'),
      periodo: t('rotulo.periodo'),
    });
    saveCsv(CLOSING_CSV_BASE, text)
      .then((saved) => {
        if (saved) shell.toast(t('relatorios.fechamentoSalvo', { caminho: saved }));
      })
      .catch((failure: unknown) =>
        shell.toast(messageOr(failure, t('erro.salvarArquivo')), 'falha'),
      );
  };
  const empty = metrics.pagamentos.length === 0 && metrics.aReceber === 0;
  return (
    <Panel
      title={t('relatorios.fechamentoDeCaixa')}
      line={t('relatorios.comoEntrou')}
      action={
        <div class="closing-actions">
          <span>
            {t('relatorios.recebido')} <strong>{moeda(metrics.recebido)}</strong>
          </span>
          <button type="button" class="botao" onClick={exportClosing}>
            {t('relatorios.exportarCSV')}
          </button>
        </div>
      }
    >
      {empty ? (
        <p class="numbers-empty">{t('relatorios.semVendas')}</p>
      ) : (
        <ul class="numbers-rows">
          {metrics.pagamentos.map((entry) => (
            <li key={entry.forma}>
              <span>{entry.forma}</span>
              <span class="muted">{t('relatorios.pedidos', { n: entry.pedidos })}</span>
              <strong>{moeda(entry.valor)}</strong>
            </li>
          ))}
          {metrics.aReceber > 0 && (
            <li>
              <span>{t('relatorios.aReceber')}</span>
              <span class="muted">{t('relatorios.semPagamento')}</span>
              <strong>{moeda(metrics.aReceber)}</strong>
            </li>
          )}
        </ul>
      )}
    </Panel>
  );
}

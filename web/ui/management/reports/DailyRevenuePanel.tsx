import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { Panel } from '../cards/MetricCard';
import { Bars } from '../charts/Bars';
import type { Metrics } from '../metrics/metrics';

/** "Receita por dia": one bar per day of the period. */
export function DailyRevenuePanel({ days }: { days: Metrics['receitaPorDia'] }) {
  return (
    <Panel title={t('relatorios.receitaPorDia')} line={t('relatorios.faturamentoDiario')}>
      {days.length === 0 ? (
        <p class="numbers-empty">{t('relatorios.disponivelComConta')}</p>
      ) : (
        <Bars
          label={t('relatorios.receitaPorDia')}
          bars={days.map((day) => ({ label: day.dia, value: day.valor, title: moeda(day.valor) }))}
        />
      )}
    </Panel>
  );
}

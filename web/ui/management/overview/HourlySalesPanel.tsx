import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { Panel } from '../cards/MetricCard';
import { Bars } from '../charts/Bars';
import type { Metrics } from '../metrics/metrics';

/** "Vendas por horário": one bar per hour with sales, the busiest in the brand colour. */
export function HourlySalesPanel({ hours }: { hours: Metrics['vendasPorHora'] }) {
  return (
    <Panel title={t('dash.vendasPorHorario')} line={t('dash.faturamentoPorHora')}>
      {hours.length === 0 ? (
        <p class="numbers-empty">{t('dash.semPedidos')}</p>
      ) : (
        <Bars
          label={t('dash.vendasPorHorario')}
          markTallest
          bars={hours.map((entry) => ({
            label: t('dash.hora', { hora: entry.hora }),
            value: entry.valor,
            title: t('dash.horaValor', { hora: entry.hora, valor: moeda(entry.valor) }),
          }))}
        />
      )}
    </Panel>
  );
}

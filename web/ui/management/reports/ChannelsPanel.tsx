import { t, tChave } from '../../core/i18n';
import { Panel } from '../cards/MetricCard';
import { Ring, RING_COLOURS } from '../charts/Ring';
import type { Metrics } from '../metrics/metrics';

/** "Canais de venda": the ring of the three channels' shares and its legend. */
export function ChannelsPanel({ metrics }: { metrics: Metrics }) {
  return (
    <Panel title={t('relatorios.canaisDeVenda')} line={t('relatorios.participacao')}>
      <div class="channels">
        <Ring shares={metrics.porCanal.map((entry) => entry.percentual)}>
          <strong>{metrics.pedidos}</strong>
          <span>{t('relatorios.pedidosNoCentro')}</span>
        </Ring>
        <ul class="legend">
          {metrics.porCanal.map((entry, index) => (
            <li key={entry.canal}>
              <span class="legend-swatch" style={{ background: RING_COLOURS[index] }} />
              <span class="legend-name">{tChave(`canal.${entry.canal}`)}</span>
              <strong>{t('relatorios.percentual', { n: entry.percentual })}</strong>
              <span class="muted">{t('relatorios.pedidos', { n: entry.pedidos })}</span>
            </li>
          ))}
        </ul>
      </div>
    </Panel>
  );
}

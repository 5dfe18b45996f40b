import { moeda } from '../../core/format';
import { t, tChave } from '../../core/i18n';
import { Panel } from '../cards/MetricCard';
import type { Metrics } from '../metrics/metrics';

const LISTED = 8;

/** "Pedidos cancelados", shown only when some were: counted apart from the revenue. */
export function CancelledPanel({ metrics }: { metrics: Metrics }) {
  if (metrics.cancelados <= 0) return null;
  return (
    <Panel
      title={t('relatorios.pedidosCancelados')}
      line={t('relatorios.canceladosExplicacao')}
      class="cancelled-panel"
    >
      <dl class="cancelled-figures">
        <div>
          <dt>{t('relatorios.cancelados')}</dt>
          <dd>{metrics.cancelados}</dd>
        </div>
        <div>
          <dt>{t('relatorios.valor')}</dt>
          <dd>{moeda(metrics.valorCancelado)}</dd>
        </div>
        <div>
          <dt>{t('relatorios.doTotal')}</dt>
          <dd>{t('relatorios.percentual', { n: Math.round(metrics.taxaDeCancelamento) })}</dd>
        </div>
      </dl>
      <ul class="numbers-rows">
        {metrics.pedidosCancelados.slice(0, LISTED).map((order) => (
          <li key={order.id}>
            <span>
              {[order.id, order.customer, tChave(`canal.${order.channel}`), order.createdAt].join(
                ' · ',
              )}
            </span>
            <strong>{moeda(order.total)}</strong>
          </li>
        ))}
      </ul>
      {metrics.cancelados > LISTED && (
        <p class="muted">{t('relatorios.eMais', { n: metrics.cancelados - LISTED })}</p>
      )}
    </Panel>
  );
}

import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { originName } from '../../operations/vocabulary/payments';
import { Panel } from '../cards/MetricCard';
import type { Metrics } from '../metrics/metrics';

/** The name of an origin key: "Da casa" for the store's own orders, else the marketplace. */
export function originLabel(origem: string): string {
  return origem === 'casa' ? t('origem.casa') : originName(origem);
}

/** "Origem das vendas", shown only when sales came from more than one place. */
export function OriginsPanel({ origins }: { origins: Metrics['origens'] }) {
  if (origins.length <= 1) return null;
  return (
    <Panel title={t('relatorios.origemDasVendas')} line={t('relatorios.origemExplicacao')}>
      <ul class="numbers-rows">
        {origins.map((entry) => (
          <li key={entry.origem}>
            <span>{originLabel(entry.origem)}</span>
            <span class="muted">{t('relatorios.pedidos', { n: entry.pedidos })}</span>
            <strong>{moeda(entry.valor)}</strong>
            <span>{t('relatorios.percentual', { n: entry.percentual })}</span>
          </li>
        ))}
      </ul>
    </Panel>
  );
}

import { t } from '../../core/i18n';
import type { Product } from '../../core/shell/records';
import type { TabKey } from '../../core/store/tabs';
import { Panel } from '../cards/MetricCard';
import type { Metrics } from '../metrics/metrics';

interface TopSellersProps {
  sellers: Metrics['maisVendidos'];
  products: readonly Product[];
  onOpenTab: (tab: TabKey) => void;
}

/** "Mais vendidos": the three best-selling names with the catalogue's emoji. */
export function TopSellersPanel({ sellers, products, onOpenTab }: TopSellersProps) {
  const emojiOf = (name: string) =>
    products.find((product) => product.name === name)?.emoji || '🍽️';
  return (
    <Panel
      title={t('dash.maisVendidos')}
      line={t('dash.rankingDoDia')}
      action={
        <button type="button" class="botao" onClick={() => onOpenTab('reports')}>
          {t('dash.verRelatorio')}
        </button>
      }
    >
      {sellers.length === 0 ? (
        <p class="numbers-empty">{t('dash.semRanking')}</p>
      ) : (
        <ol class="top-sellers">
          {sellers.map((seller, index) => (
            <li key={seller.name}>
              <span class="top-emoji" aria-hidden="true">
                {emojiOf(seller.name)}
              </span>
              <span class="top-rank">{String(index + 1).padStart(2, '0')}</span>
              <span class="top-name">{seller.name}</span>
              <span class="muted">{t('dash.unidades', { n: seller.quantidade })}</span>
            </li>
          ))}
        </ol>
      )}
    </Panel>
  );
}

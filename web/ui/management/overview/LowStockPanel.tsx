import { numero } from '../../core/format';
import { t } from '../../core/i18n';
import { isLowStock } from '../../core/shell/notices';
import type { StockItem } from '../../core/shell/records';
import type { TabKey } from '../../core/store/tabs';
import { Panel } from '../cards/MetricCard';

interface LowStockProps {
  items: readonly StockItem[];
  onOpenTab: (tab: TabKey) => void;
}

/** "Estoque baixo": the items at or below their minimum, by the same rule as the badge and the bell. */
export function LowStockPanel({ items, onOpenTab }: LowStockProps) {
  const low = items.filter(isLowStock);
  return (
    <Panel
      title={t('dash.estoqueBaixo')}
      line={t('estoque.pedemAtencao', { n: low.length })}
      action={
        <button type="button" class="botao" onClick={() => onOpenTab('inventory')}>
          {t('dash.verEstoqueCompleto')}
        </button>
      }
    >
      {low.length > 0 && (
        <ul class="numbers-rows">
          {low.map((item) => (
            <li key={item.id}>
              <span>{item.name}</span>
              <strong class="low-quantity">
                {t('dash.quantidadeUnidade', {
                  quantidade: numero(item.quantity, 3),
                  unidade: item.unit,
                })}
              </strong>
            </li>
          ))}
        </ul>
      )}
    </Panel>
  );
}

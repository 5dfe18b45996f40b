import { useMemo } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { ClockIcon, CoinsIcon, ReceiptIcon, TrendIcon } from '../../core/icons';
import type { TabKey } from '../../core/store/tabs';
import { deviceTimeZone } from '../../core/time/zoned';
import { MetricCard, MetricCards } from '../cards/MetricCard';
import { computeMetrics } from '../metrics/metrics';
import { HourlySalesPanel } from './HourlySalesPanel';
import { LowStockPanel } from './LowStockPanel';
import { OpenOrdersPanel } from './OpenOrdersPanel';
import { TopSellersPanel } from './TopSellersPanel';
import '../numbers.css';

/**
 * "Visão geral", the landing tab: the figures of every held order, live with
 * the change feed, the open orders, sales by hour, top sellers and low stock.
 */
export function OverviewScreen({ onOpenTab }: { onOpenTab: (tab: TabKey) => void }) {
  const shell = useShell();
  const orders = shell.orders.value;
  const products = shell.products.value;
  const stockItems = shell.stockItems.value;
  const customers = shell.customers.value;
  const zone = useMemo(deviceTimeZone, []);
  const metrics = useMemo(
    () => computeMetrics({ orders, products, stockItems, customers }, zone),
    [orders, products, stockItems, customers, zone],
  );
  const connection = shell.connection.value;
  const showsLowStock =
    connection === 'offline' ||
    connection === 'available' ||
    shell.visibleTabs.value.includes('inventory');

  return (
    <section class="numbers-screen" aria-labelledby="screen-title">
      <h2 id="screen-title" class="visually-hidden">
        {t('titulo.dashboard')}
      </h2>
      <MetricCards>
        <MetricCard
          label={t('metrica.faturamento')}
          value={moeda(metrics.faturamento)}
          hint={t('metrica.faturamento.ajuda')}
          badge={{ icon: <CoinsIcon />, tone: 'marca' }}
        />
        <MetricCard
          label={t('metrica.pedidos')}
          value={String(metrics.pedidos)}
          hint={t('metrica.entregues', { n: metrics.entregues })}
          badge={{ icon: <ReceiptIcon />, tone: 'info' }}
        />
        <MetricCard
          label={t('metrica.ticketMedio')}
          value={moeda(metrics.ticketMedio)}
          hint={t('metrica.ticketMedio.ajuda')}
          badge={{ icon: <TrendIcon />, tone: 'destaque' }}
        />
        <MetricCard
          label={t('metrica.preparoMedio')}
          value={`${metrics.preparoMedio} min`}
          hint={t('metrica.preparoMedio.ajuda')}
          badge={{ icon: <ClockIcon />, tone: 'sucesso' }}
        />
      </MetricCards>
      <OpenOrdersPanel onOpenTab={onOpenTab} />
      <div class="numbers-grid">
        <HourlySalesPanel hours={metrics.vendasPorHora} />
        <TopSellersPanel sellers={metrics.maisVendidos} products={products} onOpenTab={onOpenTab} />
      </div>
      {showsLowStock && <LowStockPanel items={stockItems} onOpenTab={onOpenTab} />}
    </section>
  );
}

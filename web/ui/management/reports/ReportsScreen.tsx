import { useMemo } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { CoinsIcon, ReceiptIcon, TrendIcon, CheckIcon } from '../../core/icons';
import { calendarDayOf, writtenDate } from '../../core/time/zoned';
import { MetricCard, MetricCards } from '../cards/MetricCard';
import { withBackendFigures } from '../metrics/backend-metrics';
import { computeMetrics } from '../metrics/metrics';
import { isInPeriod } from '../metrics/periods';
import { CancelledPanel } from './CancelledPanel';
import { ChannelsPanel } from './ChannelsPanel';
import { ClosingPanel } from './ClosingPanel';
import { DailyRevenuePanel } from './DailyRevenuePanel';
import { OriginsPanel } from './OriginsPanel';
import { PeriodBar, writtenPeriod } from './PeriodBar';
import { HELD_ORDERS, missingBefore } from './truncation';
import { useBackendMetrics } from './use-backend-metrics';
import { usePeriod } from './use-period';
import '../numbers.css';

/** "Relatórios": the store's figures for a chosen period, the backend's when it answers. */
export function ReportsScreen() {
  const shell = useShell();
  const choice = usePeriod('tudo');
  const orders = shell.orders.value;
  const products = shell.products.value;
  const stockItems = shell.stockItems.value;
  const customers = shell.customers.value;
  const inPeriod = useMemo(() => {
    const now = new Date();
    return orders.filter((order) => isInPeriod(order.createdAtISO, choice.period, now));
  }, [orders, choice.period]);
  const local = useMemo(
    () => computeMetrics({ orders: inPeriod, products, stockItems, customers }, choice.zone),
    [inPeriod, products, stockItems, customers, choice.zone],
  );
  // Asked again when the store or the connection changes, not only the period.
  const storeKey =
    shell.connection.value === 'connected' && shell.teamId.value ? shell.teamId.value : null;
  const answer = useBackendMetrics(
    shell.operations.numbers.metricasDoPeriodo,
    storeKey,
    choice.period,
    choice.zone,
  );
  const metrics = withBackendFigures(local, answer);
  const missing = answer ? null : missingBefore(orders, choice.period);

  return (
    <section class="numbers-screen" aria-labelledby="screen-title">
      <h2 id="screen-title" class="visually-hidden">
        {t('titulo.reports')}
      </h2>
      <PeriodBar choice={choice} count={inPeriod.length} />
      {missing && (
        <p class="numbers-notice" role="status">
          {t('relatorios.truncado', {
            n: HELD_ORDERS,
            data: writtenDate(calendarDayOf(missing, choice.zone)),
          })}
        </p>
      )}
      <MetricCards>
        <MetricCard
          label={t('relatorios.receitaBruta')}
          value={moeda(metrics.faturamento)}
          hint={t('relatorios.somaDosPedidos')}
          badge={{ icon: <CoinsIcon />, tone: 'marca' }}
        />
        <MetricCard
          label={t('relatorios.pedidosEntregues')}
          value={String(metrics.entregues)}
          hint={t('relatorios.doTotalDePedidos')}
          badge={{ icon: <CheckIcon />, tone: 'sucesso' }}
        />
        <MetricCard
          label={t('relatorios.totalDePedidos')}
          value={String(metrics.pedidos)}
          hint={t('relatorios.noPeriodoEscolhido')}
          badge={{ icon: <ReceiptIcon />, tone: 'info' }}
        />
        <MetricCard
          label={t('metrica.ticketMedio')}
          value={moeda(metrics.ticketMedio)}
          hint={t('relatorios.receitaPorPedido')}
          badge={{ icon: <TrendIcon />, tone: 'destaque' }}
        />
      </MetricCards>
      <div class="numbers-grid">
        <DailyRevenuePanel days={metrics.receitaPorDia} />
        <ChannelsPanel metrics={metrics} />
      </div>
      <OriginsPanel origins={metrics.origens} />
      <ClosingPanel metrics={metrics} periodLabel={writtenPeriod(choice)} />
      <CancelledPanel metrics={metrics} />
    </section>
  );
}

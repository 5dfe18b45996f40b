import { useMemo, useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { csvText, saveCsv } from '../../core/csv';
import { moeda } from '../../core/format';
import { idioma, t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import { isInPeriod } from '../../management/metrics/periods';
import { PeriodBar } from '../../management/reports/PeriodBar';
import { HELD_ORDERS } from '../../management/reports/truncation';
import { usePeriod } from '../../management/reports/use-period';
import { historyDayLabel } from './day-label';
import { HISTORY_CSV_BASE, HISTORY_CSV_HEADER, historyCsvRow } from './export-rows';
import { dayCards, matchesHistoryFilter, NO_FILTER, originsPresent, summarise } from './filter';
import { HistoryRow } from './HistoryRow';
import { HistoryToolbar } from './HistoryToolbar';
import { useOlderOrders } from './use-older-orders';
import '../../management/numbers.css';

/** "Histórico": every loaded order by day, with filters, totals, reprint and export. */
export function HistoryScreen() {
  const shell = useShell();
  const held = shell.orders.value;
  const choice = usePeriod('tudo');
  const older = useOlderOrders(shell.operations.numbers.olderOrders);
  const [filter, setFilter] = useState(NO_FILTER);
  const [openId, setOpenId] = useState<string | null>(null);

  const all = useMemo(() => [...held, ...older.orders], [held, older.orders]);
  const inPeriod = useMemo(() => {
    const now = new Date();
    return all.filter((order) => isInPeriod(order.createdAtISO, choice.period, now));
  }, [all, choice.period]);
  const shown = useMemo(
    () => inPeriod.filter((order) => matchesHistoryFilter(order, filter)),
    [inPeriod, filter],
  );
  const language = idioma.value;
  const cards = useMemo(
    () =>
      dayCards(shown, (order) => historyDayLabel(order.createdAtISO, language, t('periodo.hoje'))),
    [shown, language],
  );
  const summary = summarise(shown);
  const connected = shell.connection.value === 'connected';
  const canLoadOlder =
    connected && held.length >= HELD_ORDERS && older.mayHaveMore(held, choice.period);

  const exportShown = () => {
    saveCsv(HISTORY_CSV_BASE, csvText(HISTORY_CSV_HEADER, shown.map(historyCsvRow)))
      .then((saved) => {
        if (saved) shell.toast(t('historico.salvo', { caminho: saved }));
      })
      .catch((failure: unknown) =>
        shell.toast(messageOr(failure, t('erro.salvarArquivo')), 'falha'),
      );
  };
  const reprint = (id: string) => {
    const order = all.find((candidate) => candidate.id === id);
    if (order) shell.operations.orders.reprintOrder(order).then(shell.toast);
  };

  return (
    <section class="numbers-screen" aria-labelledby="screen-title">
      <h2 id="screen-title" class="visually-hidden">
        {t('titulo.history')}
      </h2>
      <PeriodBar choice={choice} count={inPeriod.length} />
      <HistoryToolbar
        filter={filter}
        origins={originsPresent(all)}
        canExport={shown.length > 0}
        onChange={setFilter}
        onExport={exportShown}
      />
      <p class="history-summary">
        {`${t('relatorios.pedidos', { n: summary.count })} · ${t('historico.total')} ${moeda(summary.total)}`}
        {summary.cancelled > 0 && ` · ${t('historico.canceladosFora', { n: summary.cancelled })}`}
      </p>
      {held.length >= HELD_ORDERS && (
        <div class="numbers-notice" role="status">
          <p>
            {older.orders.length > 0
              ? t('historico.antigosCarregados', { n: older.orders.length })
              : t('historico.limite', { n: HELD_ORDERS })}
          </p>
          {canLoadOlder && (
            <button
              type="button"
              class="botao"
              disabled={older.loading}
              onClick={() => older.loadPage(held, choice.period)}
            >
              {older.loading ? t('historico.carregando') : t('historico.carregarAntigos')}
            </button>
          )}
          {older.failed && <p>{t('historico.falhaAntigos')}</p>}
        </div>
      )}
      {shown.length === 0 ? (
        <p class="numbers-empty">
          {all.length === 0 ? t('dash.semPedidos') : t('historico.semFiltro')}
        </p>
      ) : (
        cards.map((card) => (
          <section key={card.label} class="numbers-panel history-day">
            <header class="panel-header">
              <h3>{card.label}</h3>
              <strong>{moeda(card.total)}</strong>
            </header>
            <ul class="history-rows">
              {card.orders.map((order) => (
                <HistoryRow
                  key={order.dbId ?? order.id}
                  order={order}
                  open={openId === order.id}
                  onToggle={() => setOpenId(openId === order.id ? null : order.id)}
                  onReprint={() => reprint(order.id)}
                />
              ))}
            </ul>
          </section>
        ))
      )}
    </section>
  );
}

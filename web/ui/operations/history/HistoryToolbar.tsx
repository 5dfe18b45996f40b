import { t, tChave } from '../../core/i18n';
import { ORDER_STATUS_LABELS } from '../../core/shell/vocabulary';
import { SearchField } from '../../management/cards/SearchField';
import { CHANNELS } from '../../management/metrics/metrics';
import { originName } from '../vocabulary/payments';
import { EVERY, OWN_ORIGIN, type HistoryFilter } from './filter';

interface ToolbarProps {
  filter: HistoryFilter;
  origins: string[];
  canExport: boolean;
  onChange: (filter: HistoryFilter) => void;
  onExport: () => void;
}

/** Search, the channel, status and origin selects, and "Exportar CSV". */
export function HistoryToolbar({ filter, origins, canExport, onChange, onExport }: ToolbarProps) {
  const set = (change: Partial<HistoryFilter>) => onChange({ ...filter, ...change });
  return (
    <div class="history-toolbar">
      <SearchField
        label={t('historico.buscar')}
        value={filter.search}
        onInput={(search) => set({ search })}
      />
      <select
        class="campo"
        aria-label={t('historico.filtrarCanal')}
        value={filter.channel}
        onChange={(event) => set({ channel: event.currentTarget.value })}
      >
        <option value={EVERY}>{t('historico.todosOsCanais')}</option>
        {CHANNELS.map((channel) => (
          <option key={channel} value={channel}>
            {tChave(`canal.${channel}`)}
          </option>
        ))}
      </select>
      <select
        class="campo"
        aria-label={t('historico.filtrarSituacao')}
        value={filter.status}
        onChange={(event) => set({ status: event.currentTarget.value })}
      >
        <option value={EVERY}>{t('historico.todasAsSituacoes')}</option>
        {Object.values(ORDER_STATUS_LABELS).map((status) => (
          <option key={status} value={status}>
            {tChave(`status.${status}`)}
          </option>
        ))}
      </select>
      {origins.length > 0 && (
        <select
          class="campo"
          aria-label={t('historico.filtrarOrigem')}
          value={filter.origin}
          onChange={(event) => set({ origin: event.currentTarget.value })}
        >
          <option value={EVERY}>{t('historico.todasAsOrigens')}</option>
          <option value={OWN_ORIGIN}>{t('origem.casa')}</option>
          {origins.map((origin) => (
            <option key={origin} value={origin}>
              {originName(origin)}
            </option>
          ))}
        </select>
      )}
      <button type="button" class="botao" disabled={!canExport} onClick={onExport}>
        {t('historico.exportarCSV')}
      </button>
    </div>
  );
}

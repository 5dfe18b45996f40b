import { TextField } from '../../core/forms/Field';
import { t, tChave } from '../../core/i18n';
import { PERIOD_KINDS, periodLabel } from '../metrics/periods';
import type { PeriodChoice } from './use-period';

/** The period's label in the member's language ("01/12/2026 a 07/12/2026"). */
export function writtenPeriod(choice: PeriodChoice): string {
  return periodLabel(choice.period, choice.zone, {
    whole: t('periodo.todoCarregado'),
    from: (data) => t('periodo.aPartirDe', { data }),
    until: (data) => t('periodo.ate', { data }),
    between: (inicio, fim) => t('periodo.entre', { inicio, fim }),
  });
}

/** "Período", the six kinds, the two dates of "Personalizado", and how many held orders fall in it. */
export function PeriodBar({ choice, count }: { choice: PeriodChoice; count: number }) {
  return (
    <section class="period-bar" aria-label={t('relatorios.periodo')}>
      <span class="period-title">{t('relatorios.periodo')}</span>
      <div class="period-kinds">
        {PERIOD_KINDS.map((kind) => (
          <button
            key={kind}
            type="button"
            class={`botao${choice.kind === kind ? ' botao-primario' : ''}`}
            aria-pressed={choice.kind === kind}
            onClick={() => choice.choose(kind)}
          >
            {tChave(`periodo.${kind}`)}
          </button>
        ))}
      </div>
      {choice.kind === 'custom' && (
        <div class="period-dates">
          <TextField
            label={t('relatorios.dataInicial')}
            type="date"
            value={choice.typed.start}
            onValue={(start) => choice.type({ ...choice.typed, start })}
          />
          <span>{t('relatorios.ate')}</span>
          <TextField
            label={t('relatorios.dataFinal')}
            type="date"
            value={choice.typed.end}
            onValue={(end) => choice.type({ ...choice.typed, end })}
          />
        </div>
      )}
      <p class="period-summary">
        {`${t('relatorios.pedidos', { n: count })} · ${writtenPeriod(choice)}`}
      </p>
    </section>
  );
}

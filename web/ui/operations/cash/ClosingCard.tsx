import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import type { ClosingResult } from './cash-records';
import { closingVerdict } from './closing-verdict';

/** "bateu", "sobra de R$ x" or "falta de R$ x" for a difference. */
export function verdictText(diferenca: number): string {
  const verdict = closingVerdict(diferenca);
  if (verdict.kind === 'bateu') return t('caixa.bateu');
  const words = verdict.kind === 'sobra' ? t('caixa.sobraDe') : t('caixa.faltaDe');
  return `${words} ${moeda(verdict.amount)}`;
}

/** "Caixa fechado": the frozen result of the closing just made. */
export function ClosingCard(props: { result: ClosingResult }) {
  const { result } = props;
  const tone = closingVerdict(result.diferenca).tone;
  return (
    <section class={`floor-card cash-closed cash-${tone}`} aria-labelledby="cash-closed-title">
      <h3 id="cash-closed-title">{t('caixa.fechado')}</h3>
      <dl class="cash-figures">
        <div>
          <dt>{t('caixa.esperado')}</dt>
          <dd>{moeda(result.esperado_no_fechamento)}</dd>
        </div>
        <div>
          <dt>{t('caixa.contado')}</dt>
          <dd>{moeda(result.valor_contado)}</dd>
        </div>
        <div>
          <dt>{t('caixa.diferenca')}</dt>
          <dd class="cash-verdict">{verdictText(result.diferenca)}</dd>
        </div>
      </dl>
    </section>
  );
}

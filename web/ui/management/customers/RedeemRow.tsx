import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import type { Customer } from '../../core/shell/records';
import { pointsToRedeem } from './loyalty-rule';

/** The redemption row under a customer: whole points, checked by the backend. */
export function RedeemRow(props: {
  customer: Customer;
  balance: number;
  realsPerPoint: number;
  onDone: () => void;
}) {
  const shell = useShell();
  const [typed, setTyped] = useState('');
  const [saving, setSaving] = useState(false);
  const inputId = `resgate-${props.customer.id}`;

  const redeem = async () => {
    const points = pointsToRedeem(typed);
    if (points === null) {
      shell.toast(t('fidelidade.quantosPontos'), 'falha');
      return;
    }
    setSaving(true);
    try {
      await shell.operations.customers.redeemPoints(props.customer.id, points);
      shell.toast(
        t('fidelidade.resgatado', { pontos: points, valor: moeda(points * props.realsPerPoint) }),
      );
      setTyped('');
      props.onDone();
    } catch (failure) {
      shell.toast(messageOr(failure, t('erro.salvar')), 'falha');
    } finally {
      setSaving(false);
    }
  };

  return (
    <div class="redeem-row">
      <label for={inputId}>{t('fidelidade.quantosPontos')}</label>
      <input
        id={inputId}
        class="campo"
        inputMode="numeric"
        placeholder={String(props.balance)}
        value={typed}
        disabled={saving}
        onInput={(event) => setTyped(event.currentTarget.value)}
        onKeyDown={(event) => event.key === 'Enter' && void redeem()}
      />
      <button
        type="button"
        class="botao botao-primario"
        disabled={saving}
        onClick={() => void redeem()}
      >
        {saving ? t('acao.salvando') : t('fidelidade.resgatar')}
      </button>
    </div>
  );
}

import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { posState } from './pos-state';

interface OrderBarProps {
  total: number;
  sendLabel: string;
  onSend: () => void;
}

/**
 * The current order folded into one bar at the foot of narrow screens: how
 * many items, the total and the send button stay under the thumb while the
 * products fill the screen; the bar's summary unfolds the whole order.
 */
export function OrderBar({ total, sendLabel, onSend }: OrderBarProps) {
  const items = posState.cart.value.reduce((sum, line) => sum + line.quantity, 0);
  const open = posState.orderOpen.value;
  return (
    <div class="pos-bar">
      <button
        type="button"
        class="botao pos-bar-summary"
        aria-expanded={open}
        aria-controls="pos-order"
        onClick={() => (posState.orderOpen.value = !open)}
      >
        <span>{t('pdv.itens', { n: items })}</span>
        <strong>{moeda(total)}</strong>
      </button>
      <button type="button" class="botao botao-primario" disabled={items === 0} onClick={onSend}>
        {sendLabel}
      </button>
    </div>
  );
}

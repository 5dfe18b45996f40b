import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { changeQuantity } from './cart';
import { posState } from './pos-state';

/** The lines of the current order, each with its − and + buttons. */
export function OrderLines() {
  const cart = posState.cart;
  return (
    <ul class="pos-lines">
      {cart.value.map((line) => (
        <li key={line.id}>
          <span class="pos-line-name">
            <span aria-hidden="true">{line.emoji}</span> {line.name}
          </span>
          <span class="pos-line-amount">{moeda(line.price * line.quantity)}</span>
          <span class="pos-stepper">
            <button
              type="button"
              class="botao"
              aria-label={t('pdv.diminuirDe', { nome: line.name })}
              onClick={() => (cart.value = changeQuantity(cart.value, line.id, -1))}
            >
              −
            </button>
            <span class="pos-quantity">{line.quantity}</span>
            <button
              type="button"
              class="botao"
              aria-label={t('pdv.aumentarDe', { nome: line.name })}
              onClick={() => (cart.value = changeQuantity(cart.value, line.id, 1))}
            >
              +
            </button>
          </span>
        </li>
      ))}
    </ul>
  );
}

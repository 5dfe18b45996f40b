import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import type { Order } from '../../core/shell/records';
import { isManager } from '../../core/store/roles';

interface OrderButtonProps {
  order: Order;
  onPress: (order: Order) => void;
  className?: string;
}

const classes = (base: string, extra?: string) => (extra ? `${base} ${extra}` : base);

/** The ×: only owners and admins cancel an order. */
export function CancelOrderButton({ order, onPress, className }: OrderButtonProps) {
  const shell = useShell();
  if (!isManager(shell.role.value)) return null;
  return (
    <button
      type="button"
      class={classes('botao botao-perigo', className)}
      aria-label={t('kds.cancelarPedido', { id: order.id })}
      onClick={() => onPress(order)}
    >
      ×
    </button>
  );
}

/** Drops an order still waiting in this device's queue. */
export function DiscardQueuedButton({ order, onPress, className }: OrderButtonProps) {
  return (
    <button type="button" class={classes('botao', className)} onClick={() => onPress(order)}>
      {t('kds.descartar')}
      <span class="visually-hidden">{` ${order.id}`}</span>
    </button>
  );
}

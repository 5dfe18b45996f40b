import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import type { Order } from '../../core/shell/records';

/** Per order, the courier chosen in its select: none at first, kept while the screen is shown. */
export function useCourierChoice() {
  const [chosen, setChosen] = useState<Record<string, string>>({});
  return {
    of: (orderId: string): string => chosen[orderId] ?? '',
    choose: (orderId: string, courierId: string) =>
      setChosen((before) => ({ ...before, [orderId]: courierId })),
  };
}

interface CourierSelectProps {
  order: Order;
  value: string;
  onChoose: (courierId: string) => void;
  className?: string;
}

/** "Quem leva": for a ready delivery order while some courier is active. */
export function CourierSelect({ order, value, onChoose, className }: CourierSelectProps) {
  const shell = useShell();
  const couriers = shell.couriers.value.filter((courier) => courier.active);
  if (order.channel !== 'Delivery' || order.status !== 'Pronto' || couriers.length === 0) {
    return null;
  }
  return (
    <select
      class={className ? `campo ${className}` : 'campo'}
      aria-label={t('fila.quemLeva')}
      value={value}
      onChange={(event) => onChoose(event.currentTarget.value)}
    >
      <option value="">{t('fila.semEntregador')}</option>
      {couriers.map((courier) => (
        <option key={courier.id} value={courier.id}>
          {courier.name}
        </option>
      ))}
    </select>
  );
}

/** "com {nome}" once a delivery order is out with its courier. */
export function CourierNote({ order }: { order: Order }) {
  if (order.status !== 'Saiu para entrega' || !order.entregador) return null;
  return <span class="courier-note">{t('fila.com', { nome: order.entregador })}</span>;
}

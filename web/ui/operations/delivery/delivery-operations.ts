import type { ShellCore } from '../../core/dashboard/shell-data';
import { t } from '../../core/i18n';
import type { Courier, DeliveryArea } from '../../core/shell/service-records';
import { storeUnderConnectionRule, throwIfRefused } from '../floor-access';

export type DeliveryShell = Pick<ShellCore, 'client' | 'teamId' | 'connection' | 'refresh'>;
/** An area or courier as the cards save it: without an id it is a new one. */
export type AreaDraft = Omit<DeliveryArea, 'id'> & { id?: string };
export type CourierDraft = Omit<Courier, 'id'> & { id?: string };

/** The backend's answer to a second area with the same neighbourhood (a unique key). */
function isDuplicate(error: unknown): boolean {
  const fields = (typeof error === 'object' && error !== null ? error : {}) as {
    code?: unknown;
    message?: unknown;
  };
  return (
    fields.code === '23505' || /duplicate key|unique constraint/iu.test(String(fields.message))
  );
}

function store(shell: DeliveryShell, noStoreKey: 'entrega.semLoja' | 'entregador.semLoja') {
  const teamId = storeUnderConnectionRule(shell);
  if (!teamId) throw new Error(t(noStoreKey));
  return teamId;
}

/**
 * Delivery areas and couriers, written straight to their tables: update by
 * id when the record has one, else insert; then the store load runs.
 */
export function deliveryOperations(shell: DeliveryShell) {
  return {
    async saveArea(area: AreaDraft): Promise<void> {
      const row = {
        team_id: store(shell, 'entrega.semLoja'),
        bairro: area.name.trim(),
        taxa: area.fee,
        minutos: area.minutes,
        ativo: area.active,
      };
      const table = shell.client.from('restaurant_delivery_areas');
      const { error } = area.id
        ? await table.update(row).eq('id', area.id)
        : await table.insert(row);
      if (error && isDuplicate(error)) {
        throw new Error(t('entrega.duplicado', { nome: row.bairro }), { cause: error });
      }
      throwIfRefused(error);
      await shell.refresh();
    },

    async removeArea(id: string): Promise<void> {
      store(shell, 'entrega.semLoja');
      const { error } = await shell.client.from('restaurant_delivery_areas').delete().eq('id', id);
      throwIfRefused(error);
      await shell.refresh();
    },

    async saveCourier(courier: CourierDraft): Promise<void> {
      const phone = courier.phone?.trim() ?? '';
      const row = {
        team_id: store(shell, 'entregador.semLoja'),
        nome: courier.name.trim(),
        telefone: phone === '' ? null : phone,
        ativo: courier.active,
      };
      const table = shell.client.from('restaurant_couriers');
      const { error } = courier.id
        ? await table.update(row).eq('id', courier.id)
        : await table.insert(row);
      throwIfRefused(error);
      await shell.refresh();
    },

    async removeCourier(id: string): Promise<void> {
      store(shell, 'entregador.semLoja');
      const { error } = await shell.client.from('restaurant_couriers').delete().eq('id', id);
      throwIfRefused(error);
      await shell.refresh();
    },
  };
}

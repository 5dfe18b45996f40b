import { t } from '../../core/i18n';
import { storeUnderConnectionRule, throwIfRefused, type FloorDependencies } from '../floor-access';
import type { CourierRecord, DeliveryAreaRecord } from './delivery-records';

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

/**
 * Delivery areas and couriers, written straight to their tables: update by
 * id when the record has one, else insert; then the store load runs.
 */
export class DeliveryOperations {
  constructor(private readonly deps: FloorDependencies) {}

  async salvarAreaDeEntrega(area: DeliveryAreaRecord): Promise<void> {
    const teamId = this.store('entrega.semLoja');
    const row = {
      team_id: teamId,
      bairro: area.bairro.trim(),
      taxa: area.taxa,
      minutos: area.minutos,
      ativo: area.ativo,
    };
    const table = this.deps.client.from('restaurant_delivery_areas');
    const { error } = area.id ? await table.update(row).eq('id', area.id) : await table.insert(row);
    if (error && isDuplicate(error)) {
      throw new Error(t('entrega.duplicado', { nome: area.bairro.trim() }), { cause: error });
    }
    throwIfRefused(error);
    await this.deps.reload();
  }

  async removerAreaDeEntrega(id: string): Promise<void> {
    this.store('entrega.semLoja');
    const { error } = await this.deps.client
      .from('restaurant_delivery_areas')
      .delete()
      .eq('id', id);
    throwIfRefused(error);
    await this.deps.reload();
  }

  async salvarEntregador(courier: CourierRecord): Promise<void> {
    const teamId = this.store('entregador.semLoja');
    const phone = courier.telefone?.trim() ?? '';
    const row = {
      team_id: teamId,
      nome: courier.nome.trim(),
      telefone: phone === '' ? null : phone,
      ativo: courier.ativo,
    };
    const table = this.deps.client.from('restaurant_couriers');
    const { error } = courier.id
      ? await table.update(row).eq('id', courier.id)
      : await table.insert(row);
    throwIfRefused(error);
    await this.deps.reload();
  }

  async removerEntregador(id: string): Promise<void> {
    this.store('entregador.semLoja');
    const { error } = await this.deps.client.from('restaurant_couriers').delete().eq('id', id);
    throwIfRefused(error);
    await this.deps.reload();
  }

  private store(noStoreKey: 'entrega.semLoja' | 'entregador.semLoja'): string {
    const teamId = storeUnderConnectionRule(this.deps);
    if (!teamId) throw new Error(t(noStoreKey));
    return teamId;
  }
}

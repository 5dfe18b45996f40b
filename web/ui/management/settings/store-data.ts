import type { ReadonlySignal, Signal } from '@preact/signals';
import type { SupabaseClient } from '@supabase/supabase-js';
import { failureText } from '../../core/queue/failure-text';
import { queueWrite } from '../../core/queue/write-queue';
import { isIntegrityError, isRejection } from '../../core/queue/failure-class';
import type { ConnectionState } from '../../core/shell/connection';
import type { UnitSettings } from '../../core/shell/records';

export const STORE_NOT_SYNCED = 'Disponível apenas com a loja sincronizada.';
export const UNIT_NOT_SAVED = 'Não foi possível salvar.';

export interface SampleCounts {
  produtos: number;
  insumos: number;
  proprios: number;
}

export interface StoreDataDependencies {
  client: SupabaseClient;
  connection: ReadonlySignal<ConnectionState>;
  teamId: ReadonlySignal<string | null>;
  unitSettings: Signal<UnitSettings>;
  enterNoNetwork: () => void;
  refresh: () => Promise<void>;
  queuesChanged: () => void;
  now?: () => Date;
}

/** The whole `metadata` object of the store row: the store data and the stored switches. */
export function metadataOf(settings: UnitSettings): Record<string, unknown> {
  return { ...settings };
}

const count = (value: unknown) => (typeof value === 'number' && value > 0 ? value : 0);

export function sampleCountsFrom(data: unknown): SampleCounts | null {
  if (typeof data !== 'object' || data === null) return null;
  const row = data as Record<string, unknown>;
  return {
    produtos: count(row.produtos),
    insumos: count(row.insumos),
    proprios: count(row.proprios),
  };
}

/** The store's own data and its sample menu. */
export class StoreDataOperations {
  constructor(private readonly deps: StoreDataDependencies) {}

  private syncedStore(): string | null {
    const teamId = this.deps.teamId.value;
    return this.deps.connection.value === 'connected' ? teamId : null;
  }

  /**
   * Writes the store data when the store answers; a refusal goes back to the
   * form, any other failure queues it on this device. The new data shows at once.
   */
  async saveUnitSettings(settings: UnitSettings): Promise<void> {
    const teamId = this.deps.teamId.value;
    const metadata = metadataOf(settings);
    if (teamId && this.deps.connection.value === 'connected') {
      const { error } = await this.deps.client.from('teams').update({ metadata }).eq('id', teamId);
      if (!error) {
        this.deps.unitSettings.value = settings;
        return;
      }
      const motivo = failureText(error);
      if (isRejection(motivo) || isIntegrityError(motivo)) {
        throw new Error(UNIT_NOT_SAVED, { cause: error });
      }
      this.deps.enterNoNetwork();
    }
    if (teamId) {
      queueWrite(teamId, {
        entidade: 'unidade',
        operacao: 'atualizar',
        alvo: teamId,
        dados: metadata,
        em: (this.deps.now ?? (() => new Date()))().toISOString(),
        tentativas: 0,
      });
      this.deps.queuesChanged();
    }
    this.deps.unitSettings.value = settings;
  }

  async countSampleData(): Promise<SampleCounts | null> {
    const teamId = this.syncedStore();
    if (!teamId) return null;
    try {
      const { data, error } = await this.deps.client.rpc('exemplo_contagem', {
        p_team_id: teamId,
      });
      return error ? null : sampleCountsFrom(data);
    } catch {
      return null;
    }
  }

  async removeSampleData(): Promise<{ produtos: number; insumos: number }> {
    const teamId = this.syncedStore();
    if (!teamId) throw new Error(STORE_NOT_SYNCED);
    const { data, error } = await this.deps.client.rpc('remover_dados_de_exemplo', {
      p_team_id: teamId,
    });
    if (error) throw new Error(failureText(error), { cause: error });
    await this.deps.refresh();
    const removed = sampleCountsFrom(data);
    return { produtos: removed?.produtos ?? 0, insumos: removed?.insumos ?? 0 };
  }

  async seedDemoData(): Promise<void> {
    const teamId = this.syncedStore();
    if (!teamId) throw new Error(STORE_NOT_SYNCED);
    const { error } = await this.deps.client.rpc('seed_restaurant_demo', { p_team_id: teamId });
    if (error) throw new Error(failureText(error), { cause: error });
    await this.deps.refresh();
  }
}

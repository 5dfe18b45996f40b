import { effect, signal, type ReadonlySignal } from '@preact/signals';
import { defineFeature } from '../../core/dashboard/shell-feature';
import type { UnitSettings } from '../../core/shell/records';
import { updater } from '../../updates';
import { followMembership } from '../team/membership-feed';
import { StoreDataOperations, type SampleCounts } from './store-data';

/**
 * The settings tab's operations (the store's data and its sample menu), how a
 * store data write queued offline is sent again, the update checks of the
 * desktop program and the membership changes that reload the store.
 */
export const settingsFeature = defineFeature('settings', (shell) => {
  const storeData = new StoreDataOperations({
    client: shell.client,
    connection: shell.connection,
    teamId: shell.teamId,
    unitSettings: shell.unitSettings,
    enterNoNetwork: shell.enterNoNetwork,
    refresh: shell.refresh,
    queuesChanged: shell.queuesChanged,
  });
  // The sample counts follow the store and the connection, and are read
  // again after the sample menu is removed or added.
  const sampleCounts = signal<SampleCounts | null>(null);
  const recount = async () => {
    sampleCounts.value = await storeData.countSampleData();
  };
  const stopCounting = effect(() => {
    void shell.connection.value;
    void shell.teamId.value;
    void recount();
  });
  const stopUpdateChecks = updater.startSchedule();
  const stopMembership = followMembership(shell);
  return {
    operations: {
      saveUnitSettings: (settings: UnitSettings) => storeData.saveUnitSettings(settings),
      sampleCounts: sampleCounts as ReadonlySignal<SampleCounts | null>,
      removeSampleData: async () => {
        const removed = await storeData.removeSampleData();
        await recount();
        return removed;
      },
      seedDemoData: async () => {
        await storeData.seedDemoData();
        await recount();
      },
    },
    senders: {
      writes: {
        unidade: async (entry) => {
          const { error } = await shell.client
            .from('teams')
            .update({ metadata: entry.dados })
            .eq('id', entry.alvo);
          if (error) throw error;
        },
      },
    },
    stop: () => {
      stopCounting();
      stopUpdateChecks();
      stopMembership();
    },
  };
});

import { signal } from '@preact/signals';
import type { TabKey } from '../store/tabs';

/**
 * A screen asking the frame to switch tabs (a table card opens the point of
 * sale). The frame takes the request and clears it.
 */
export const requestedTab = signal<TabKey | null>(null);

export function openTab(tab: TabKey): void {
  requestedTab.value = tab;
}

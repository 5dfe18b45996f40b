import { computed, signal, type ReadonlySignal } from '@preact/signals';
import type { HostBridge } from '../core/host-bridge';
import {
  IDLE_UPDATE,
  INSTALL_FAILED,
  readDownloadEvent,
  readOffer,
  shownSituation,
  updateReducer,
  type UpdateAction,
  type UpdateSituation,
  type UpdateState,
} from './update-state';

export type CheckAnswer = 'indisponivel' | 'disponivel' | 'atualizado' | 'erro';

export const FIRST_CHECK_MS = 20_000;
export const CHECK_INTERVAL_MS = 3_600_000;

/** The dashboard's update offer: checks through the host, installs, dismisses. */
export class Updater {
  private readonly held = signal<UpdateState>(IDLE_UPDATE);
  readonly state: ReadonlySignal<UpdateState> = this.held;
  readonly situation: ReadonlySignal<UpdateSituation> = computed(() =>
    shownSituation(this.held.value),
  );

  constructor(private readonly host: () => HostBridge | undefined) {}

  private apply(action: UpdateAction): void {
    this.held.value = updateReducer(this.held.value, action);
  }

  async check(): Promise<CheckAnswer> {
    const host = this.host();
    if (!host) return 'indisponivel';
    try {
      const offer = readOffer(await host.invoke('updater:check'));
      if (!offer) return 'atualizado';
      this.apply({ kind: 'offer-found', offer });
      return 'disponivel';
    } catch {
      return 'erro';
    }
  }

  async install(): Promise<void> {
    const host = this.host();
    const offer = this.held.value.offer;
    if (!host || !offer) return;
    this.apply({ kind: 'install-started' });
    try {
      await host.invoke('updater:download_and_install', { rid: offer.rid }, (value) => {
        const event = readDownloadEvent(value);
        if (event) this.apply({ kind: 'download', event });
      });
      this.apply({ kind: 'install-handed-over' });
    } catch (failure) {
      const message =
        failure instanceof Error && failure.message ? failure.message : INSTALL_FAILED;
      this.apply({ kind: 'install-failed', message });
    }
  }

  dismiss(): void {
    this.apply({ kind: 'dismissed' });
  }

  /**
   * Inside the desktop program: the first check 20 s after the dashboard
   * opens, then hourly. Returns the function that stops both timers.
   */
  startSchedule(): () => void {
    if (!this.host()) return () => undefined;
    let hourly: ReturnType<typeof setInterval> | undefined;
    const first = setTimeout(() => {
      void this.check();
      hourly = setInterval(() => void this.check(), CHECK_INTERVAL_MS);
    }, FIRST_CHECK_MS);
    return () => {
      clearTimeout(first);
      if (hourly !== undefined) clearInterval(hourly);
    };
  }
}

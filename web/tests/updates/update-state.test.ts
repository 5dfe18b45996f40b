import { describe, expect, it, vi } from 'vitest';
import {
  IDLE_UPDATE,
  shownSituation,
  updateReducer,
  type UpdateAction,
  type UpdateOffer,
  type UpdateState,
} from '../../ui/updates/update-state';
import { FIRST_CHECK_MS, CHECK_INTERVAL_MS, Updater } from '../../ui/updates/updater';
import type { HostBridge } from '../../ui/core/host-bridge';

const offer = (version: string, rid = 1): UpdateOffer => ({ rid, version, body: 'Notas' });
const run = (actions: UpdateAction[], from: UpdateState = IDLE_UPDATE) =>
  actions.reduce(updateReducer, from);

describe('update state machine', () => {
  it.each<[string, UpdateAction[], { shown: string; progress: number | null; version?: string }]>([
    [
      'a found offer shows the banner',
      [{ kind: 'offer-found', offer: offer('1.2.19') }],
      { shown: 'disponivel', progress: null, version: '1.2.19' },
    ],
    [
      'a dismissed version stays hidden when found again',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'dismissed' },
        { kind: 'offer-found', offer: offer('1.2.19') },
      ],
      { shown: 'ocioso', progress: null },
    ],
    [
      'a newer version after dismissal shows again',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'dismissed' },
        { kind: 'offer-found', offer: offer('1.2.20') },
      ],
      { shown: 'disponivel', progress: null, version: '1.2.20' },
    ],
    [
      'install without an offer does nothing',
      [{ kind: 'install-started' }],
      { shown: 'ocioso', progress: null },
    ],
    [
      'a download of 1000 bytes that received 333 shows 33 %',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'install-started' },
        { kind: 'download', event: { event: 'Started', data: { contentLength: 1000 } } },
        { kind: 'download', event: { event: 'Progress', data: { chunkLength: 300 } } },
        { kind: 'download', event: { event: 'Progress', data: { chunkLength: 33 } } },
      ],
      { shown: 'baixando', progress: 33 },
    ],
    [
      'without a length the progress stays unknown for the whole download',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'install-started' },
        { kind: 'download', event: { event: 'Started', data: { contentLength: null } } },
        { kind: 'download', event: { event: 'Progress', data: { chunkLength: 5000 } } },
        { kind: 'download', event: { event: 'Progress', data: {} } },
      ],
      { shown: 'baixando', progress: null },
    ],
    [
      '"Finished" moves to installing at 100 %',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'install-started' },
        { kind: 'download', event: { event: 'Started', data: {} } },
        { kind: 'download', event: { event: 'Finished' } },
      ],
      { shown: 'instalando', progress: 100 },
    ],
    [
      'an hourly check during the download keeps the download on screen',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'install-started' },
        { kind: 'download', event: { event: 'Started', data: { contentLength: 10 } } },
        { kind: 'offer-found', offer: offer('1.2.19', 2) },
      ],
      { shown: 'baixando', progress: 0 },
    ],
    [
      'a failed install shows the error until closed',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'install-started' },
        { kind: 'install-failed', message: 'Assinatura inválida.' },
      ],
      { shown: 'erro', progress: null },
    ],
    [
      'the closed error stays closed for the same version',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'install-started' },
        { kind: 'install-failed', message: 'x' },
        { kind: 'dismissed' },
        { kind: 'offer-found', offer: offer('1.2.19') },
      ],
      { shown: 'ocioso', progress: null },
    ],
    [
      'a failure report outside a download changes nothing',
      [
        { kind: 'offer-found', offer: offer('1.2.19') },
        { kind: 'install-failed', message: 'x' },
      ],
      { shown: 'disponivel', progress: null },
    ],
  ])('%s', (_name, actions, expected) => {
    const state = run(actions);
    expect(shownSituation(state)).toBe(expected.shown);
    expect(state.progress).toBe(expected.progress);
    if (expected.version) expect(state.version).toBe(expected.version);
  });
});

function fakeHost(
  answers: Record<string, (onEvent?: (event: unknown) => void) => Promise<unknown>>,
) {
  const calls: string[] = [];
  const host: HostBridge = {
    invoke: (command, _args, onEvent) => {
      calls.push(command);
      const answer = answers[command];
      return answer ? answer(onEvent) : Promise.reject('Operação não permitida');
    },
  };
  return { host, calls };
}

describe('updater through the host', () => {
  it.each<[string, (() => Promise<unknown>) | null, string]>([
    ['outside the desktop program', null, 'indisponivel'],
    ['an offer', () => Promise.resolve({ rid: 3, version: '1.2.19', body: null }), 'disponivel'],
    ['nothing newer', () => Promise.resolve(null), 'atualizado'],
    ['a failed check', () => Promise.reject('sem rede'), 'erro'],
  ])('check answers for %s', async (_name, check, answer) => {
    const { host } = fakeHost(check ? { 'updater:check': check } : {});
    const updater = new Updater(() => (check ? host : undefined));
    expect(await updater.check()).toBe(answer);
    expect(updater.situation.value).toBe(answer === 'disponivel' ? 'disponivel' : 'ocioso');
  });

  it('installs with the host events and falls back to the fixed text for a host refusal', async () => {
    const { host } = fakeHost({
      'updater:check': () => Promise.resolve({ rid: 7, version: '1.2.19' }),
      'updater:download_and_install': (onEvent) => {
        onEvent?.({ event: 'Started', data: { contentLength: 4 } });
        onEvent?.({ event: 'Progress', data: { chunkLength: 1 } });
        onEvent?.({ event: 'Unknown' });
        return Promise.reject('assinatura não confere');
      },
    });
    const updater = new Updater(() => host);
    await updater.check();
    await updater.install();
    expect(updater.state.value).toMatchObject({
      situation: 'erro',
      progress: 25,
      error: 'Não foi possível instalar a atualização.',
    });
  });

  it('checks 20 s after opening, then hourly, and stops with the page', async () => {
    vi.useFakeTimers();
    try {
      const { host, calls } = fakeHost({ 'updater:check': () => Promise.resolve(null) });
      const stop = new Updater(() => host).startSchedule();
      vi.advanceTimersByTime(FIRST_CHECK_MS - 1);
      expect(calls).toEqual([]);
      vi.advanceTimersByTime(1);
      expect(calls).toHaveLength(1);
      vi.advanceTimersByTime(CHECK_INTERVAL_MS * 2);
      expect(calls).toHaveLength(3);
      stop();
      vi.advanceTimersByTime(CHECK_INTERVAL_MS * 2);
      expect(calls).toHaveLength(3);
    } finally {
      vi.useRealTimers();
    }
  });

  it('runs no timer outside the desktop program', () => {
    vi.useFakeTimers();
    try {
      new Updater(() => undefined).startSchedule();
      expect(vi.getTimerCount()).toBe(0);
    } finally {
      vi.useRealTimers();
    }
  });
});

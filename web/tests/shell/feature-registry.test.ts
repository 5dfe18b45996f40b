// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import type { QueuedWrite } from '../../ui/core/queue/stored-queues';
import { SENDER_MISSING } from '../../ui/core/queue/queue-senders';
import type { ShellCore } from '../../ui/core/dashboard/shell-data';
import { defineFeature } from '../../ui/core/dashboard/shell-feature';
import { startFeatures } from '../../ui/core/dashboard/start-features';
import { fakeShell } from '../support/fake-shell';

const write = (entidade: QueuedWrite['entidade']): QueuedWrite => ({
  alvo: 'x1',
  entidade,
  operacao: 'atualizar',
  dados: { name: 'X' },
  em: '2026-12-14T10:00:00Z',
  tentativas: 0,
});

describe('the feature registry', () => {
  it("starts each feature once with the shell's client and gathers its operations by name", () => {
    const shell = fakeShell();
    const start = vi.fn((core: ShellCore) => ({
      operations: { whoseClient: () => core.client },
    }));
    const started = startFeatures(shell, [defineFeature('menu', start)] as const);
    expect(start).toHaveBeenCalledTimes(1);
    expect(started.operations.menu.whoseClient()).toBe(shell.client);
  });

  it('sends each queued write with the sender of the feature that owns its entidade', async () => {
    const sent: string[] = [];
    const started = startFeatures(fakeShell(), [
      defineFeature('menu', () => ({
        operations: {},
        senders: { writes: { produto: async (entry) => void sent.push(`menu:${entry.alvo}`) } },
      })),
      defineFeature('customers', () => ({
        operations: {},
        senders: {
          writes: { cliente: async (entry) => void sent.push(`customers:${entry.alvo}`) },
        },
      })),
    ] as const);
    await started.senders.sendWrite(write('cliente'));
    await started.senders.sendWrite(write('produto'));
    expect(sent).toEqual(['customers:x1', 'menu:x1']);
    // Nobody sends it yet: the entry waits in the queue with a reason.
    await expect(started.senders.sendWrite(write('unidade'))).rejects.toThrow(SENDER_MISSING);
    await expect(started.senders.sendStatus('o1', 'Pronto')).rejects.toThrow(SENDER_MISSING);
  });

  it.each([
    [
      'two features with one name',
      [
        defineFeature('menu', () => ({ operations: {} })),
        defineFeature('menu', () => ({ operations: {} })),
      ],
      'Two features are named "menu"',
    ],
    [
      'two senders for one entidade',
      [
        defineFeature('menu', () => ({
          operations: {},
          senders: { writes: { produto: async () => undefined } },
        })),
        defineFeature('stock', () => ({
          operations: {},
          senders: { writes: { produto: async () => undefined } },
        })),
      ],
      'Features "menu" and "stock" both send "produto" writes.',
    ],
  ])('refuses %s when the shell is created', (_case, features, message) => {
    expect(() => startFeatures(fakeShell(), features)).toThrow(message);
  });
});

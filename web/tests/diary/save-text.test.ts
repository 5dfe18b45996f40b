// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { saveText, type TextFile } from '../../ui/core/save-text';
import { datedFileName } from '../../ui/core/diary/save-diary';
import type { HostBridge } from '../../ui/core/host-bridge';

const file: TextFile = {
  suggestedName: 'gastrovia-diario-20261212-1504.txt',
  filterName: 'Arquivo de texto',
  extension: 'txt',
  mimeType: 'text/plain',
  text: 'linha 1\nlinha 2',
};

function bridgeAnswering(path: unknown) {
  const calls: [string, Record<string, unknown> | undefined][] = [];
  const bridge: HostBridge = {
    invoke: vi.fn(async (command: string, args?: Record<string, unknown>) => {
      calls.push([command, args]);
      return command === 'dialog:save' ? path : null;
    }),
  };
  return { bridge, calls };
}

describe('text saving', () => {
  it('asks the host for a path with one filter, then writes the text there', async () => {
    const { bridge, calls } = bridgeAnswering('/home/caixa/diario.txt');
    await expect(saveText(file, bridge)).resolves.toBe('/home/caixa/diario.txt');
    expect(calls).toEqual([
      [
        'dialog:save',
        {
          defaultPath: file.suggestedName,
          filters: [{ name: 'Arquivo de texto', extensions: ['txt'] }],
        },
      ],
      ['salvar_texto_em', { caminho: '/home/caixa/diario.txt', conteudo: file.text }],
    ]);
  });

  it('saves nothing when the dialog is cancelled', async () => {
    const { bridge, calls } = bridgeAnswering(null);
    await expect(saveText(file, bridge)).resolves.toBeNull();
    expect(calls.map(([command]) => command)).toEqual(['dialog:save']);
  });

  it('downloads the text with its type and charset in a browser', async () => {
    const created: Blob[] = [];
    const createObjectURL = vi.fn((blob: Blob) => {
      created.push(blob);
      return 'blob:diario';
    });
    Object.assign(URL, { createObjectURL, revokeObjectURL: vi.fn() });
    const clicked: string[] = [];
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
      this: HTMLAnchorElement,
    ) {
      clicked.push(this.download);
    });
    await expect(saveText(file, undefined)).resolves.toBe(file.suggestedName);
    expect(clicked).toEqual([file.suggestedName]);
    expect(created[0]?.type).toBe('text/plain;charset=utf-8');
    await expect(created[0]?.text()).resolves.toBe(file.text);
    click.mockRestore();
  });

  it('names files with the local date and time', () => {
    expect(datedFileName('gastrovia-diario', 'txt', new Date(2026, 0, 5, 9, 7))).toBe(
      'gastrovia-diario-20260105-0907.txt',
    );
  });
});

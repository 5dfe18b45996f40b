import { describe, expect, it } from 'vitest';
import { csvAmount, csvFileName, csvText, saveCsv } from '../../ui/core/csv';
import type { HostBridge } from '../../ui/core/host-bridge';

describe('the CSV writer', () => {
  it.each([
    ['plain', 'plain'],
    ['Lanche; grande', '"Lanche; grande"'],
    ['o "especial"', '"o ""especial"""'],
    ['duas\nlinhas', '"duas\nlinhas"'],
    ['retorno\r', '"retorno\r"'],
    ['vírgula, não', 'vírgula, não'],
    [null, ''],
    [undefined, ''],
    [3, '3'],
  ])('writes the cell %j as %j', (cell, written) => {
    expect(csvText([cell], [])).toBe(`\uFEFF${written}\r\n`);
  });

  it.each([
    [1234.5, '1234,50'],
    [10, '10,00'],
    [0.1 + 0.2, '0,30'],
    [-3.456, '-3,46'],
    [Number.NaN, ''],
    [Number.POSITIVE_INFINITY, ''],
  ])('writes the amount %d as %j', (value, written) => {
    expect(csvAmount(value)).toBe(written);
  });

  it('starts with the byte order mark and ends every row, the last too, with CR LF', () => {
    const text = csvText(
      ['Forma de pagamento', 'Pedidos', 'Valor'],
      [['Dinheiro', 1, csvAmount(10)]],
    );
    const bytes = new TextEncoder().encode(text);
    expect([...bytes.slice(0, 3)]).toEqual([0xef, 0xbb, 0xbf]);
    expect(text).toBe('\uFEFFForma de pagamento;Pedidos;Valor\r\nDinheiro;1;10,00\r\n');
  });

  it('names the file after the base, the local date and the minute', () => {
    expect(csvFileName('gastrovia-pedidos', new Date(2026, 0, 5, 9, 7))).toBe(
      'gastrovia-pedidos-20260105-0907.csv',
    );
  });
});

describe('saving a CSV in the desktop host', () => {
  function host(answer: unknown) {
    const calls: [string, Record<string, unknown> | undefined][] = [];
    const bridge: HostBridge = {
      invoke: async (command, args) => {
        calls.push([command, args]);
        return command === 'dialog:save' ? answer : null;
      },
    };
    return { bridge, calls };
  }
  const now = new Date(2026, 11, 14, 19, 30);

  it('offers the file name with the "Planilha CSV" filter and writes where the user chose', async () => {
    const { bridge, calls } = host('/home/loja/fechamento.csv');
    const saved = await saveCsv('gastrovia-fechamento', '\uFEFFa\r\n', now, bridge);
    expect(saved).toBe('/home/loja/fechamento.csv');
    expect(calls).toEqual([
      [
        'dialog:save',
        {
          defaultPath: 'gastrovia-fechamento-20261214-1930.csv',
          filters: [{ name: 'Planilha CSV', extensions: ['csv'] }],
        },
      ],
      ['salvar_texto_em', { caminho: '/home/loja/fechamento.csv', conteudo: '\uFEFFa\r\n' }],
    ]);
  });

  it('writes nothing when the dialog is cancelled', async () => {
    const { bridge, calls } = host(null);
    expect(await saveCsv('gastrovia-fechamento', 'x', now, bridge)).toBeNull();
    expect(calls.map(([command]) => command)).toEqual(['dialog:save']);
  });
});

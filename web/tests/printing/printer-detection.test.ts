import { afterEach, describe, expect, it } from 'vitest';
import type { HostBridge } from '../../ui/core/host-bridge';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import type { LanguageCode } from '../../ui/core/i18n/languages';
import { detectDevices, detectionErrorLine } from '../../ui/printing/printer-detection';

const host = (printers: () => Promise<unknown>, ports: () => Promise<unknown>): HostBridge => ({
  invoke: (command) => (command === 'list_printers' ? printers() : ports()),
});

afterEach(() => definirIdioma('pt-BR'));

describe('printer detection', () => {
  it('lists printers and ports together', async () => {
    const found = await detectDevices(
      host(
        async () => ['Balcão', 'Cozinha'],
        async () => ['/dev/ttyUSB0'],
      ),
    );
    expect(found).toEqual({
      printers: ['Balcão', 'Cozinha'],
      ports: ['/dev/ttyUSB0'],
      error: null,
    });
  });

  it('a port failure is an empty port list, not an error', async () => {
    const found = await detectDevices(
      host(
        async () => ['Balcão'],
        () => Promise.reject('sem portas'),
      ),
    );
    expect(found).toEqual({ printers: ['Balcão'], ports: [], error: null });
  });

  it.each([
    [
      'Não consegui listar as impressoras: CUPS parado',
      'Não consegui listar as impressoras: CUPS parado',
    ],
    [new Error('sem permissão'), 'sem permissão'],
    [undefined, 'Erro ao detectar'],
  ])('a printer failure %j keeps %j as its error', async (failure, error) => {
    const found = await detectDevices(
      host(
        () => Promise.reject(failure),
        async () => ['COM1'],
      ),
    );
    expect(found).toEqual({ printers: [], ports: ['COM1'], error });
  });

  it.each<[LanguageCode, string, string]>([
    [
      'pt-BR',
      'Não consegui listar as impressoras: CUPS parado',
      'Não consegui listar as impressoras: CUPS parado',
    ],
    ['pt-BR', 'sem permissão', 'Não consegui listar as impressoras: sem permissão'],
    [
      'en',
      'Não consegui listar as impressoras: CUPS parado',
      'Could not list the printers: CUPS parado',
    ],
    ['es', 'sem permissão', 'No pude listar las impresoras: sem permissão'],
  ])('the line under the list, in %s, opens once with its phrase (%j)', (language, error, line) => {
    definirIdioma(language);
    expect(detectionErrorLine(error)).toBe(line);
  });
});

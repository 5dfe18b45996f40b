// The two print failures callers tell apart from the rest: each carries the
// sentence to show as it is.

export class NotInDesktopHost extends Error {
  constructor() {
    super('A impressão só está disponível no aplicativo desktop.');
    this.name = 'NotInDesktopHost';
  }
}

export class NoPrinterConfigured extends Error {
  constructor() {
    super('Nenhuma impressora configurada. Configure em Configurações > Impressão.');
    this.name = 'NoPrinterConfigured';
  }
}

export function isPrintClientError(failure: unknown): failure is Error {
  return failure instanceof NotInDesktopHost || failure instanceof NoPrinterConfigured;
}

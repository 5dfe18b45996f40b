import type { PrinterConfig } from './printer-config';

const RULE = '='.repeat(24);

/** The page "Imprimir teste" sends: what was configured, so the user can check it on paper. */
export function testPageText(config: PrinterConfig, now: Date): string {
  return [
    'TESTE DE IMPRESSÃO',
    RULE,
    `Data: ${now.toLocaleString()}`,
    `Impressora: ${config.name}`,
    `Tipo: ${config.printer_type}`,
    `Conexão: ${config.connection}`,
    RULE,
    'Este é um teste de impressão.',
    '',
    'Se você conseguir ver este texto,',
    'a configuração está funcionando!',
    RULE,
  ]
    .map((line) => `${line}\n`)
    .join('');
}

import { PRODUCT_NAME } from '../config';
import type { DiaryEntry } from './log';

const dateTime = new Intl.DateTimeFormat('pt-BR', { dateStyle: 'short', timeStyle: 'medium' });

/** The support text of the daily log, oldest event first. */
export function diaryExportText(
  entries: readonly DiaryEntry[],
  programVersion: string | null,
  storeId: string | null,
  now: Date = new Date(),
): string {
  const lines = [
    `${PRODUCT_NAME} ${programVersion ?? 'versão desconhecida'} — diário de bordo`,
    `Loja: ${storeId ?? '(nenhuma)'}`,
    `Gerado em ${dateTime.format(now)}`,
    `${entries.length} evento(s)`,
    '',
    'Sem dados de cliente e sem credenciais: só o que o programa fez.',
    '',
    ...entries.map((entry) => {
      const data = entry.dados === undefined ? '' : ` ${JSON.stringify(entry.dados)}`;
      return `${dateTime.format(new Date(entry.em))}  [${entry.sessao}]  ${entry.nome}${data}`;
    }),
    '',
  ];
  return lines.join('\n');
}

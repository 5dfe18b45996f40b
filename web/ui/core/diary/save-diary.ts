import { saveText } from '../save-text';
import { diaryExportText } from './export';
import { readDiary } from './log';

const twoDigits = (value: number) => String(value).padStart(2, '0');

/** "<base>-YYYYMMDD-HHMM.<ext>" in local time, the names of every exported file. */
export function datedFileName(base: string, extension: string, now: Date = new Date()): string {
  const date = `${now.getFullYear()}${twoDigits(now.getMonth() + 1)}${twoDigits(now.getDate())}`;
  const time = `${twoDigits(now.getHours())}${twoDigits(now.getMinutes())}`;
  return `${base}-${date}-${time}.${extension}`;
}

/** Saves the daily log for support; the chosen path, or null when the dialog was cancelled. */
export function saveDiary(
  programVersion: string | null,
  storeId: string | null,
): Promise<string | null> {
  return saveText({
    suggestedName: datedFileName('gastrovia-diario', 'txt'),
    filterName: 'Arquivo de texto',
    extension: 'txt',
    mimeType: 'text/plain',
    text: diaryExportText(readDiary(), programVersion, storeId),
  });
}

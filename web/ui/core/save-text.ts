import { hostBridge, type HostBridge } from './host-bridge';

export interface TextFile {
  suggestedName: string;
  filterName: string;
  extension: string;
  mimeType: string;
  text: string;
}

/**
 * Saves a text for the user: inside the desktop host a save dialog picks the
 * path and the host writes the file; in a browser the text is downloaded.
 * Returns the chosen path (or the file name of a download), or null when the
 * user cancelled the dialog.
 */
export async function saveText(
  file: TextFile,
  bridge: HostBridge | undefined = hostBridge(),
): Promise<string | null> {
  if (!bridge) return downloadText(file);
  const chosen = await bridge.invoke('dialog:save', {
    defaultPath: file.suggestedName,
    filters: [{ name: file.filterName, extensions: [file.extension] }],
  });
  if (typeof chosen !== 'string' || chosen === '') return null;
  await bridge.invoke('salvar_texto_em', { caminho: chosen, conteudo: file.text });
  return chosen;
}

function downloadText(file: TextFile): string {
  const blob = new Blob([file.text], { type: `${file.mimeType};charset=utf-8` });
  const address = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = address;
  link.download = file.suggestedName;
  document.body.append(link);
  link.click();
  link.remove();
  // Give the browser a moment to start the download before the address goes.
  setTimeout(() => URL.revokeObjectURL(address), 1000);
  return file.suggestedName;
}

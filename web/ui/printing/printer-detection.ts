import type { HostBridge } from '../core/host-bridge';
import { t } from '../core/i18n';

// The host writes its own failures in Portuguese and opens them with this phrase.
const HOST_DETECTION_PHRASE = 'Não consegui listar as impressoras: ';

export interface Detection {
  printers: string[];
  ports: string[];
  error: string | null;
}

function names(answer: unknown): string[] {
  return Array.isArray(answer) ? answer.map(String) : [];
}

function failureMessage(failure: unknown): string {
  if (failure instanceof Error && failure.message) return failure.message;
  if (typeof failure === 'string' && failure) return failure;
  return t('impressora.erroDetectar');
}

/** Printers and serial ports seen by the host; a port failure counts as no ports. */
export async function detectDevices(host: HostBridge): Promise<Detection> {
  const [printers, ports] = await Promise.allSettled([
    host.invoke('list_printers'),
    host.invoke('list_serial_ports'),
  ]);
  return {
    printers: printers.status === 'fulfilled' ? names(printers.value) : [],
    ports: ports.status === 'fulfilled' ? names(ports.value) : [],
    error: printers.status === 'rejected' ? failureMessage(printers.reason) : null,
  };
}

/**
 * The line under an empty printer list, opened by the phrase of the current language once: the
 * host's text may already carry its own.
 */
export function detectionErrorLine(error: string): string {
  const cause = error.startsWith(HOST_DETECTION_PHRASE)
    ? error.slice(HOST_DETECTION_PHRASE.length)
    : error;
  return t('impressora.naoListou', { erro: cause });
}

import { hostBridge } from '../../core/host-bridge';

/**
 * Opens a web address in the system browser: through the host when there is
 * one, else a new window without opener or referrer. Only http(s) addresses.
 */
export async function openExternal(address: string): Promise<void> {
  if (!/^https?:\/\//iu.test(address)) throw new Error('Endereço inválido.');
  const host = hostBridge();
  if (host) {
    await host.invoke('opener:open_url', { url: address });
    return;
  }
  globalThis.open?.(address, '_blank', 'noopener,noreferrer');
}

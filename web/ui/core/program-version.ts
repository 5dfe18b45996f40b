import { hostBridge, type HostBridge } from './host-bridge';

/** The desktop program's version; null in a browser or when the host cannot tell. */
export async function readProgramVersion(
  bridge: HostBridge | undefined = hostBridge(),
): Promise<string | null> {
  if (!bridge) return null;
  try {
    const answer = await bridge.invoke('app:version');
    return typeof answer === 'string' && answer !== '' ? answer : null;
  } catch {
    return null;
  }
}

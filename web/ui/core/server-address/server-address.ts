import type { HostBridge } from '../host-bridge';

/** Why the host did not take an address (the host checks it against the server's health). */
export type ServerAddressProblem = 'invalid' | 'unreachable' | 'not_gastrovia' | 'incompatible';

/** The host's answer to checking or saving an address. */
export interface ServerAddressCheck {
  address: string;
  ok: boolean;
  problem?: ServerAddressProblem;
  /** The server's version when it answered, else what went wrong underneath. */
  detail: string;
}

/** The address this program talks to now and where it came from. */
export interface ServerAddressState {
  address: string;
  source: 'environment' | 'settings' | 'build';
  saved: string | null;
  /** Nobody has set an address up on this machine yet. */
  needsSetup: boolean;
}

export function readServerAddress(bridge: HostBridge): Promise<ServerAddressState> {
  return bridge.invoke('get_backend_address') as Promise<ServerAddressState>;
}

export function checkServerAddress(
  bridge: HostBridge,
  address: string,
): Promise<ServerAddressCheck> {
  return bridge.invoke('check_backend_address', { address }) as Promise<ServerAddressCheck>;
}

/** Checks and, when the server answered as a compatible Gastrovia server, keeps the address. */
export function saveServerAddress(
  bridge: HostBridge,
  address: string,
): Promise<ServerAddressCheck> {
  return bridge.invoke('save_backend_address', { address }) as Promise<ServerAddressCheck>;
}

/** A saved address applies from the next start (the page's policy names the server). */
export function restartProgram(bridge: HostBridge): Promise<unknown> {
  return bridge.invoke('process:restart');
}

import type { ConnectionState } from '../core/shell/connection';
import { isManager } from '../core/store/roles';

/**
 * Managers see costs and edit the catalogue; so does anyone working on local
 * data or without network, where nothing is checked by the backend anyway.
 */
export function isManagerView(role: string | null, connection: ConnectionState): boolean {
  return isManager(role) || connection !== 'connected';
}

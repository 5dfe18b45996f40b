// The desktop host injects its bridge into every page it shows; in a plain
// browser it is absent and callers take their browser fallback.

export interface HostBridge {
  /**
   * Calls a native command ("salvar_texto_em") or a host facility operation
   * ("dialog:save") with one object of named arguments; rejects with a text.
   * Long operations (the updater's download) report progress through `onEvent`.
   */
  invoke(
    command: string,
    args?: Record<string, unknown>,
    onEvent?: (event: unknown) => void,
  ): Promise<unknown>;
  /** The server the host was set up to use (settings file, GASTROVIA_BACKEND_URL or build). */
  readonly backendUrl?: string;
  /** That server's own publishable key, read off its pages when its address was saved. */
  readonly publishableKey?: string;
}

interface HostGlobal {
  __GASTROVIA__?: HostBridge;
}

export function hostBridge(): HostBridge | undefined {
  const candidate = (globalThis as HostGlobal).__GASTROVIA__;
  return candidate && typeof candidate.invoke === 'function' ? candidate : undefined;
}

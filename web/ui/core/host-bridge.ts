// The desktop host injects its bridge into every page it shows; in a plain
// browser it is absent and callers take their browser fallback.

export interface HostBridge {
  /** Calls a native command with one object of named arguments. */
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
}

interface HostGlobal {
  gastroviaHost?: HostBridge;
}

export function hostBridge(): HostBridge | undefined {
  const candidate = (globalThis as HostGlobal).gastroviaHost;
  return candidate && typeof candidate.invoke === 'function' ? candidate : undefined;
}

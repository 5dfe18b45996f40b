import type { FlushSenders } from '../queue/flush';
import { combineSenders } from '../queue/queue-senders';
import type { ShellCore } from './shell-data';
import type { OperationsOf, ShellFeature } from './shell-feature';

export interface StartedFeatures<Operations> {
  operations: Operations;
  senders: FlushSenders;
  stop: () => void;
}

/** Starts each feature once with the shell core and gathers its operations and queue senders. */
export function startFeatures<const Features extends readonly ShellFeature[]>(
  shell: ShellCore,
  features: Features,
): StartedFeatures<OperationsOf<Features>> {
  const operations: Record<string, unknown> = {};
  const parts: Parameters<typeof combineSenders>[0] = [];
  const stops: (() => void)[] = [];
  for (const feature of features) {
    if (feature.name in operations) throw new Error(`Two features are named "${feature.name}".`);
    const started = feature.start(shell);
    operations[feature.name] = started.operations;
    parts.push(
      started.senders
        ? { feature: feature.name, senders: started.senders }
        : { feature: feature.name },
    );
    if (started.stop) stops.push(started.stop);
  }
  return {
    operations: operations as OperationsOf<Features>,
    senders: combineSenders(parts),
    stop: () => {
      for (const stop of stops) stop();
    },
  };
}

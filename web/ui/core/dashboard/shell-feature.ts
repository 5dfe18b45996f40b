import type { QueueSenders } from '../queue/queue-senders';
import type { ShellCore } from './shell-data';

/** What a feature hands the shell when it starts. */
export interface FeatureParts<Operations> {
  /** What its screens call, reached as `useShell().operations.<name>`. */
  operations: Operations;
  /** How the queued entries this feature owns are sent when the network is back. */
  senders?: QueueSenders;
  /** Stops timers or subscriptions the feature started. */
  stop?: () => void;
}

/**
 * A feature of the dashboard (a screen's store operations, usually): started
 * once when the shell is created, with the shell core and its client.
 */
export interface ShellFeature<Name extends string = string, Operations = unknown> {
  readonly name: Name;
  readonly start: (shell: ShellCore) => FeatureParts<Operations>;
}

export function defineFeature<const Name extends string, Operations>(
  name: Name,
  start: (shell: ShellCore) => FeatureParts<Operations>,
): ShellFeature<Name, Operations> {
  return { name, start };
}

/** The operations of a list of features, each under its feature's name. */
export type OperationsOf<Features extends readonly ShellFeature[]> = {
  [Feature in Features[number] as Feature['name']]: ReturnType<Feature['start']>['operations'];
};

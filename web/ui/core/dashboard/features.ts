import type { ShellData } from './shell-data';
import { orderServicesFor } from '../../operations/orders/order-services';

/**
 * Store features that run for as long as the shell does (queue sending and its
 * retries, for instance), whether or not their screen is open. Each start
 * returns the function that stops it.
 */
export const SHELL_FEATURES: ((shell: ShellData) => () => void)[] = [
  (shell) => orderServicesFor(shell).stop,
];

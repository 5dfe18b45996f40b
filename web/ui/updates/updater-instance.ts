import { hostBridge } from '../core/host-bridge';
import { Updater } from './updater';

/** One update offer per dashboard page: the banner and the about card share it. */
export const updater = new Updater(hostBridge);

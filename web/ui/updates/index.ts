export { Updater, type CheckAnswer, FIRST_CHECK_MS, CHECK_INTERVAL_MS } from './updater';
export { updater } from './updater-instance';
export { UpdateBanner } from './UpdateBanner';

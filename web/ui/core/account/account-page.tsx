import type { ComponentChild } from 'preact';
import '../page-boot';
import { mountPage } from '../mount';
import { startUserContext } from './user-context';
import { startMembershipContext } from './membership';

/** Starts the user and membership contexts of an account page and renders it. */
export function mountAccountPage(page: ComponentChild): void {
  startUserContext();
  startMembershipContext();
  mountPage(page);
}

export function goTo(path: string, mode: 'push' | 'replace' = 'push'): void {
  if (mode === 'replace') location.replace(path);
  else location.assign(path);
}

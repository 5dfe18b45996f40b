import { settings } from '../../core/config';

/** The tracking page address: no surrounding blanks or trailing slashes; empty turns links off. */
export function trackingAddress(built: string = settings.trackingUrl): string {
  return built.trim().replace(/\/+$/u, '');
}

export function trackingLink(code: string, address: string = trackingAddress()): string | null {
  return address === '' || code === '' ? null : `${address}?c=${code}`;
}

/** "ABCD 2345 EFGH": the code read out in groups of four. */
export function groupedCode(code: string): string {
  return (code.match(/.{1,4}/gu) ?? []).join(' ');
}

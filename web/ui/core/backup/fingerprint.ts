import { canonicalJson } from './canonical-json';

export type FingerprintAlgorithm = 'SHA-256' | 'FNV-1a';

export interface Fingerprint {
  algoritmo: FingerprintAlgorithm;
  valor: string;
}

/** The digest this device offers: WebCrypto's, absent outside a secure page. */
export type Digest =
  ((algorithm: 'SHA-256', data: Uint8Array<ArrayBuffer>) => Promise<ArrayBuffer>) | null;

export function deviceDigest(): Digest {
  const subtle = globalThis.crypto?.subtle as SubtleCrypto | undefined;
  return subtle ? (algorithm, data) => subtle.digest(algorithm, data) : null;
}

export function algorithmOf(digest: Digest): FingerprintAlgorithm {
  return digest ? 'SHA-256' : 'FNV-1a';
}

const hex = (value: number, digits: number) => value.toString(16).padStart(digits, '0');

/** One 32-bit FNV-1a pass over the UTF-16 code units of a text. */
export function fnv1a(text: string, seed: number): number {
  let hash = seed >>> 0;
  for (let index = 0; index < text.length; index += 1) {
    hash = Math.imul(hash ^ text.charCodeAt(index), 16777619) >>> 0;
  }
  return hash;
}

/**
 * The fingerprint of a backup's content: SHA-256 where the device has it,
 * else two FNV-1a passes with different seeds (16 hex digits), which still
 * catch an edited or damaged file though not a deliberate forgery.
 */
export async function fingerprintOf(
  content: unknown,
  digest: Digest = deviceDigest(),
): Promise<Fingerprint> {
  const text = canonicalJson(content);
  if (!digest) {
    return {
      algoritmo: 'FNV-1a',
      valor: hex(fnv1a(text, 2166136261), 8) + hex(fnv1a(text, 16777619), 8),
    };
  }
  const bytes = new Uint8Array(await digest('SHA-256', new TextEncoder().encode(text)));
  return { algoritmo: 'SHA-256', valor: [...bytes].map((byte) => hex(byte, 2)).join('') };
}

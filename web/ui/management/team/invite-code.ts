/** Upper-case letters without I and O, digits 2 to 9: nothing to misread on a phone call. */
export const INVITE_ALPHABET = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
export const INVITE_LENGTH = 8;

function cryptoBytes(count: number): Uint8Array {
  return crypto.getRandomValues(new Uint8Array(count));
}

/** Eight characters, each a random byte modulo 32 (256 is a multiple of 32, so no bias). */
export function newInviteCode(randomBytes: (count: number) => Uint8Array = cryptoBytes): string {
  return Array.from(randomBytes(INVITE_LENGTH), (byte) => INVITE_ALPHABET[byte % 32]).join('');
}

/**
 * The typed confirmation of an irreversible action: equal to the expected
 * text once both are trimmed and lower-cased. Nothing matches an unknown
 * expected text (no store name yet, no e-mail yet).
 */
export function confirmationMatches(typed: string, expected: string | null | undefined): boolean {
  if (!expected || expected.trim() === '') return false;
  return typed.trim().toLowerCase() === expected.trim().toLowerCase();
}

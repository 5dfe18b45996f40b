import { backendErrorText } from '../backend/error-text';

/** The text a failure is classified and logged by: an error's message, or the composed backend text. */
export function failureText(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === 'string') return failure;
  return backendErrorText(failure);
}

/** An error's own sentence for the user, or the screen's fallback (native refusals carry none). */
export function messageOr(failure: unknown, fallback: string): string {
  return failure instanceof Error && failure.message ? failure.message : fallback;
}

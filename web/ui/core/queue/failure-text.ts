import { backendErrorText } from '../backend/error-text';

/** The text a failure is classified and logged by: an error's message, or the composed backend text. */
export function failureText(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === 'string') return failure;
  return backendErrorText(failure);
}

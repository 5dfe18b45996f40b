export const GENERIC_BACKEND_ERROR = 'Não foi possível sincronizar com o Supabase.';

function nonEmptyText(value: unknown): value is string {
  return typeof value === 'string' && value.trim() !== '';
}

/**
 * The text a user reads for a failed table or procedure call: message,
 * details and hint joined by " — ", followed by the code in brackets.
 */
export function backendErrorText(error: unknown): string {
  if (typeof error !== 'object' || error === null) return GENERIC_BACKEND_ERROR;
  const fields = error as Record<string, unknown>;
  const parts = [fields.message, fields.details, fields.hint].filter(nonEmptyText);
  if (parts.length === 0) return GENERIC_BACKEND_ERROR;
  const code = nonEmptyText(fields.code) ? ` [${fields.code}]` : '';
  return parts.join(' — ') + code;
}

interface ResponseLike {
  clone?: () => ResponseLike;
  text: () => Promise<string>;
}

function isResponseLike(value: unknown): value is ResponseLike {
  return (
    typeof value === 'object' &&
    value !== null &&
    typeof (value as { text?: unknown }).text === 'function'
  );
}

async function errorFieldOfBody(response: ResponseLike): Promise<string | undefined> {
  try {
    const readable = response.clone ? response.clone() : response;
    const body = JSON.parse(await readable.text()) as unknown;
    if (typeof body === 'object' && body !== null) {
      const field = (body as { error?: unknown }).error;
      if (typeof field === 'string') return field;
    }
  } catch {
    // Not JSON: fall through to the message or the caller's fallback.
  }
  return undefined;
}

/**
 * Failure text of an edge-function call, or null when the call succeeded.
 * Edge functions report failures as a JSON body with an `error` text, with a
 * non-2xx status or inside a 200 answer.
 */
export async function edgeFunctionFailure(
  error: unknown,
  data: unknown,
  fallback: string,
): Promise<string | null> {
  if (!error) {
    if (typeof data === 'object' && data !== null) {
      const field = (data as { error?: unknown }).error;
      if (typeof field === 'string') return field;
    }
    return null;
  }
  const context = (error as { context?: unknown }).context;
  if (isResponseLike(context)) {
    const fromBody = await errorFieldOfBody(context);
    if (fromBody !== undefined) return fromBody;
  }
  const message = (error as { message?: unknown }).message;
  if (typeof message !== 'string' || message === '' || /non-2xx status code/i.test(message)) {
    return fallback;
  }
  return message;
}

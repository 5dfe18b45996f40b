import { signal } from '@preact/signals';
import { inReaderLanguage } from '../i18n';
import { AlertIcon, CheckIcon } from '../icons';

export const SHELL_TOAST_MS = 2600;
/** A failure stays long enough to be read and acted on. */
export const FAILURE_TOAST_MS = 8000;

/** A confirmation, or a failure the user has to know about. */
export type ToastTone = 'sucesso' | 'falha';

const message = signal<{ text: string; tone: ToastTone } | null>(null);
let timer: ReturnType<typeof setTimeout> | undefined;

/** The dashboard's one-line message; a new message replaces the current one. */
export function showShellToast(text: string, tone: ToastTone = 'sucesso'): void {
  message.value = { text, tone };
  clearTimeout(timer);
  timer = setTimeout(
    () => (message.value = null),
    tone === 'falha' ? FAILURE_TOAST_MS : SHELL_TOAST_MS,
  );
}

/**
 * Confirmations sit at the bottom right; a failure shows at the top, with a
 * warning mark and read out at once, so it never hides the button the user
 * has to press again.
 */
export function ShellToast() {
  const shown = message.value;
  const failed = shown?.tone === 'falha';
  return (
    <div
      class={`shell-toast-area${failed ? ' shell-toast-area-falha' : ''}`}
      aria-live={failed ? 'assertive' : 'polite'}
    >
      {shown && (
        <div class={`shell-toast shell-toast-${shown.tone}`} role={failed ? 'alert' : 'status'}>
          {failed ? <AlertIcon size={16} /> : <CheckIcon size={16} />}{' '}
          {inReaderLanguage(shown.text)}
        </div>
      )}
    </div>
  );
}

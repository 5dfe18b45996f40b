import { signal } from '@preact/signals';
import { CheckIcon } from '../icons';

export const SHELL_TOAST_MS = 2600;

const message = signal<string | null>(null);
let timer: ReturnType<typeof setTimeout> | undefined;

/** The dashboard's one-line confirmation; a new message replaces the current one. */
export function showShellToast(text: string): void {
  message.value = text;
  clearTimeout(timer);
  timer = setTimeout(() => (message.value = null), SHELL_TOAST_MS);
}

export function ShellToast() {
  return (
    <div class="shell-toast-area" aria-live="polite">
      {message.value && (
        <div class="shell-toast" role="status">
          <CheckIcon size={16} /> {message.value}
        </div>
      )}
    </div>
  );
}

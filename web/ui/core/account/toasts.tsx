import { signal } from '@preact/signals';
import { inReaderLanguage } from '../i18n';

export type ToastKind = 'sucesso' | 'erro' | 'info';

export interface AccountToast {
  id: number;
  kind: ToastKind;
  title: string;
  description: string;
}

export const ACCOUNT_TOAST_MS = 6000;
export const ACCOUNT_TOAST_LIMIT = 3;

const toasts = signal<AccountToast[]>([]);
let nextId = 1;

/** Shows a titled message for 6 s; at most three are on screen, the oldest leaves first. */
export function showToast(kind: ToastKind, title: string, description: string): void {
  const toast = { id: nextId++, kind, title, description };
  toasts.value = [...toasts.value, toast].slice(-ACCOUNT_TOAST_LIMIT);
  setTimeout(() => dismiss(toast.id), ACCOUNT_TOAST_MS);
}

function dismiss(id: number): void {
  toasts.value = toasts.value.filter((toast) => toast.id !== id);
}

export function ToastStack() {
  return (
    <div class="toast-stack" aria-live="polite">
      {toasts.value.map((toast) => (
        <div key={toast.id} class={`toast toast-${toast.kind}`} role="status">
          <strong class="toast-title">{toast.title}</strong>
          <span class="toast-description">{inReaderLanguage(toast.description)}</span>
          {toast.kind === 'sucesso' && (
            <span
              class="toast-timer"
              style={{ animationDuration: `${ACCOUNT_TOAST_MS}ms` }}
              aria-hidden="true"
            />
          )}
        </div>
      ))}
    </div>
  );
}

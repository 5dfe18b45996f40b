import type { ComponentChildren } from 'preact';
import { useEffect, useRef } from 'preact/hooks';
import { t } from '../core/i18n';

/**
 * A modal dialog of the floor screens (the bill, the marketplace order):
 * title and subtitle, the × button named "Fechar", and a click outside or
 * Escape closes it, except while `busy` (a payment or an order on its way).
 */
export function FloorDialog(props: {
  id: string;
  title: string;
  subtitle: ComponentChildren;
  busy?: boolean;
  wide?: boolean;
  onClose: () => void;
  children: ComponentChildren;
}) {
  const dialog = useRef<HTMLDialogElement>(null);
  useEffect(() => {
    const element = dialog.current;
    if (element && !element.open) element.showModal?.();
  }, []);
  const close = () => {
    if (!props.busy) props.onClose();
  };
  const titleId = `${props.id}-title`;
  return (
    <dialog
      ref={dialog}
      class={`floor-dialog${props.wide ? ' floor-dialog-wide' : ''}`}
      aria-labelledby={titleId}
      onCancel={(event) => {
        event.preventDefault();
        close();
      }}
      onClick={(event) => event.target === dialog.current && close()}
    >
      <div class="floor-dialog-body">
        <header class="floor-dialog-header">
          <div>
            <h2 id={titleId}>{props.title}</h2>
            <p>{props.subtitle}</p>
          </div>
          <button
            type="button"
            class="botao floor-dialog-close"
            aria-label={t('conta.fechar')}
            disabled={props.busy}
            onClick={close}
          >
            ×
          </button>
        </header>
        {props.children}
      </div>
    </dialog>
  );
}

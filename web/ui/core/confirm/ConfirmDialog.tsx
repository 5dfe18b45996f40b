import { useEffect, useRef } from 'preact/hooks';
import { t } from '../i18n';

export interface ConfirmQuestion {
  /** The question, saying what happens on yes ("Cancelar o pedido #12? …"). */
  question: string;
  /** The label of the yes button: the action itself ("Cancelar pedido"), never a bare "OK". */
  confirmLabel: string;
}

/**
 * A yes-or-no question in the page's own modal dialog: theme buttons big
 * enough for a finger, the safe answer focused first, so a second stray tap
 * on a busy screen lands on "Voltar". Escape and a tap outside answer no.
 */
export function ConfirmDialog(props: ConfirmQuestion & { onAnswer: (yes: boolean) => void }) {
  const dialog = useRef<HTMLDialogElement>(null);
  const back = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    const element = dialog.current;
    if (element && !element.open) element.showModal?.();
    back.current?.focus();
  }, []);
  return (
    <dialog
      ref={dialog}
      class="confirm-dialog"
      aria-labelledby="confirm-question"
      onCancel={(event) => {
        event.preventDefault();
        props.onAnswer(false);
      }}
      onClick={(event) => event.target === dialog.current && props.onAnswer(false)}
    >
      <p id="confirm-question">{props.question}</p>
      <div class="confirm-actions">
        <button ref={back} type="button" class="botao" onClick={() => props.onAnswer(false)}>
          {t('confirmar.voltar')}
        </button>
        <button type="button" class="botao botao-perigo" onClick={() => props.onAnswer(true)}>
          {props.confirmLabel}
        </button>
      </div>
    </dialog>
  );
}

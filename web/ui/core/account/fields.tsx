import { useState } from 'preact/hooks';
import { t } from '../i18n';
import { EyeIcon, EyeOffIcon } from '../icons';

interface TextFieldProps {
  id: string;
  label: string;
  value: string;
  onInput: (value: string) => void;
  type?: 'text' | 'email';
  placeholder?: string;
  maxLength?: number;
  readOnly?: boolean;
  autoComplete?: string;
  class?: string;
}

export function TextField(props: TextFieldProps) {
  return (
    <label class="field" for={props.id}>
      <span>{props.label}</span>
      <input
        id={props.id}
        class={props.class}
        type={props.type ?? 'text'}
        value={props.value}
        placeholder={props.placeholder}
        maxLength={props.maxLength}
        readOnly={props.readOnly}
        autoComplete={props.autoComplete ?? 'off'}
        onInput={(event) => props.onInput(event.currentTarget.value)}
      />
    </label>
  );
}

interface PasswordFieldProps {
  id: string;
  label: string;
  value: string;
  onInput: (value: string) => void;
  autoComplete?: string;
}

/** A hidden password with its own show/hide button. */
export function PasswordField(props: PasswordFieldProps) {
  const [shown, setShown] = useState(false);
  return (
    <label class="field" for={props.id}>
      <span>{props.label}</span>
      <span class="password-row">
        <input
          id={props.id}
          type={shown ? 'text' : 'password'}
          value={props.value}
          autoComplete={props.autoComplete ?? 'current-password'}
          onInput={(event) => props.onInput(event.currentTarget.value)}
        />
        <button
          type="button"
          class="password-toggle"
          aria-label={shown ? t('auth.ocultarSenha') : t('auth.mostrarSenha')}
          onClick={() => setShown(!shown)}
        >
          {shown ? <EyeOffIcon /> : <EyeIcon />}
        </button>
      </span>
    </label>
  );
}

interface SubmitProps {
  working: boolean;
  disabled?: boolean;
  label: string;
  workingLabel: string;
}

export function SubmitButton({ working, disabled, label, workingLabel }: SubmitProps) {
  return (
    <button type="submit" class="action" disabled={working || disabled}>
      {working ? workingLabel : label}
    </button>
  );
}

interface NewPasswordFieldsProps {
  ids: [string, string];
  labels: [string, string];
  password: string;
  confirmation: string;
  onPassword: (value: string) => void;
  onConfirmation: (value: string) => void;
}

/** A new password and its confirmation, each with its own show/hide button. */
export function NewPasswordFields(props: NewPasswordFieldsProps) {
  return (
    <>
      <PasswordField
        id={props.ids[0]}
        label={props.labels[0]}
        value={props.password}
        onInput={props.onPassword}
        autoComplete="new-password"
      />
      <PasswordField
        id={props.ids[1]}
        label={props.labels[1]}
        value={props.confirmation}
        onInput={props.onConfirmation}
        autoComplete="new-password"
      />
    </>
  );
}

/** "Reenviar código", usable once the captcha is ready. */
export function ResendButton(props: { working: boolean; ready: boolean; onResend: () => void }) {
  return (
    <button
      type="button"
      class="link-button"
      disabled={props.working || !props.ready}
      onClick={props.onResend}
    >
      {props.working ? t('auth.reenviando') : t('auth.reenviarCodigo')}
    </button>
  );
}

/** A question followed by the link that answers it ("Não tem uma conta? Criar conta"). */
export function PageLink(props: { question: string; href: string; label: string }) {
  return (
    <span>
      {props.question} <a href={props.href}>{props.label}</a>
    </span>
  );
}

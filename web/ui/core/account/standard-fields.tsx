import { t } from '../i18n';
import { TextField } from './fields';

interface EmailFieldProps {
  value: string;
  onInput: (value: string) => void;
  readOnly?: boolean;
  /** Whether an example address stands in the empty field. */
  showExample?: boolean;
}

/** The account's email address, as every account page asks for it. */
export function EmailField({ value, onInput, readOnly, showExample = true }: EmailFieldProps) {
  return (
    <TextField
      id="email"
      type="email"
      label={t('auth.email')}
      value={value}
      onInput={onInput}
      readOnly={readOnly}
      placeholder={showExample ? t('auth.emailExemplo') : undefined}
    />
  );
}

export const EMAIL_CODE_LENGTH = 6;

interface EmailCodeFieldProps {
  label: string;
  value: string;
  onInput: (value: string) => void;
  placeholder?: string;
}

/** The six-character code the server sends by email (activation, password recovery). */
export function EmailCodeField({ label, value, onInput, placeholder }: EmailCodeFieldProps) {
  return (
    <TextField
      id="code"
      class="code"
      label={label}
      value={value}
      onInput={onInput}
      maxLength={EMAIL_CODE_LENGTH}
      placeholder={placeholder}
    />
  );
}

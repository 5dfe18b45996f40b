import type { ComponentChildren } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { inReaderLanguage, t } from '../i18n';
import type { RecordField, RecordValues } from './record-form-types';
import {
  initialValues,
  submitFailureText,
  validateRecord,
  type FieldErrors,
} from './record-form-validation';
import './forms.css';

export interface RecordFormProps {
  title: string;
  subtitle: string;
  submitLabel: string;
  /** `perigo` for a submit that removes something, drawn as the theme's danger button. */
  submitTone?: 'primario' | 'perigo';
  fields: readonly RecordField[];
  /**
   * Runs with every value (as typed, untrimmed) once the fields pass their
   * checks. Resolve to close the dialog; throw to keep it open with the
   * values and show the error's message (else "Não foi possível salvar.").
   * Without it the dialog only shows its content and a close button.
   */
  onSubmit?: (values: RecordValues) => Promise<void>;
  onClose: () => void;
  /** Shown between the heading and the fields (a list, a warning). */
  children?: ComponentChildren;
}

/**
 * The one dialog through which records are filled in (products, customers,
 * stock, store data, tables). Render it with `key={kind + ':' + recordId}`
 * so that opening it for another record starts from that record's values.
 *
 * While a submit runs the buttons are disabled, the submit button reads
 * "Salvando..." and Escape and the backdrop do nothing: a double click sends
 * one record.
 */
export function RecordFormDialog(props: RecordFormProps) {
  const [values, setValues] = useState<RecordValues>(() => initialValues(props.fields));
  const [errors, setErrors] = useState<FieldErrors>({});
  const [failure, setFailure] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  // State updates land after the event; the ref stops a second click at once.
  const submitting = useRef(false);
  const dialog = useRef<HTMLDialogElement>(null);

  useEffect(() => {
    const element = dialog.current;
    if (element && !element.open) element.showModal?.();
    element?.querySelector<HTMLElement>('input, textarea, select')?.focus();
  }, []);

  const close = () => {
    if (!submitting.current) props.onClose();
  };

  const edit = (name: string, value: string) => {
    setValues((current) => ({ ...current, [name]: value }));
    setErrors((current) => ({ ...current, [name]: undefined }));
  };

  const submit = async (event: Event) => {
    event.preventDefault();
    if (submitting.current) return;
    const found = validateRecord(props.fields, values);
    setErrors(found);
    if (Object.values(found).some(Boolean)) return;
    submitting.current = true;
    setSaving(true);
    setFailure(null);
    try {
      await props.onSubmit?.(values);
      submitting.current = false;
      props.onClose();
    } catch (error) {
      submitting.current = false;
      setSaving(false);
      setFailure(submitFailureText(error));
    }
  };

  return (
    <dialog
      ref={dialog}
      class="record-form-layer"
      aria-labelledby="record-form-title"
      onCancel={(event) => {
        event.preventDefault();
        close();
      }}
    >
      <button
        type="button"
        class="record-form-backdrop"
        aria-label={t('modal.fecharFormulario')}
        tabIndex={-1}
        onClick={close}
      />
      <form class="record-form" onSubmit={submit} noValidate>
        <header>
          <div>
            <h2 id="record-form-title">{props.title}</h2>
            <p>{props.subtitle}</p>
          </div>
          <button
            type="button"
            class="record-form-close"
            aria-label={t('modal.fechar')}
            disabled={saving}
            onClick={close}
          >
            ×
          </button>
        </header>
        {props.children}
        <div class="record-form-fields">
          {props.fields.map((field) => (
            <FieldInput
              key={field.name}
              field={field}
              value={values[field.name] ?? ''}
              error={errors[field.name]}
              onInput={(value) => edit(field.name, value)}
            />
          ))}
        </div>
        {failure && (
          <p class="record-form-failure" role="alert">
            {inReaderLanguage(failure)}
          </p>
        )}
        <footer>
          {props.onSubmit ? (
            <>
              <button type="button" class="botao" disabled={saving} onClick={close}>
                {t('modal.cancelar')}
              </button>
              <button
                type="submit"
                class={`botao botao-${props.submitTone ?? 'primario'}`}
                disabled={saving}
              >
                {saving ? t('acao.salvando') : props.submitLabel}
              </button>
            </>
          ) : (
            <button type="button" class="botao botao-primario" onClick={close}>
              {props.submitLabel}
            </button>
          )}
        </footer>
      </form>
    </dialog>
  );
}

function FieldInput(props: {
  field: RecordField;
  value: string;
  error: string | undefined;
  onInput: (value: string) => void;
}) {
  const { field } = props;
  const id = `record-field-${field.name}`;
  const note = `${id}-note`;
  const listId = field.sugestoes?.length ? `${id}-sugestoes` : undefined;
  const shared = {
    id,
    name: field.name,
    class: 'campo',
    value: props.value,
    required: field.required,
    placeholder: field.placeholder,
    'aria-invalid': props.error ? true : undefined,
    'aria-describedby': props.error || field.hint ? note : undefined,
    onInput: (event: Event) => props.onInput((event.currentTarget as HTMLInputElement).value),
  };
  return (
    <div class={`record-field${field.span === 1 ? ' record-field-half' : ''}`}>
      <label for={id}>{field.label}</label>
      {field.type === 'textarea' && <textarea rows={3} {...shared} />}
      {field.type === 'select' && (
        <select {...shared}>
          {(field.options ?? []).map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </select>
      )}
      {field.type !== 'textarea' && field.type !== 'select' && (
        <input
          {...shared}
          type={field.type === 'time' ? 'time' : 'text'}
          inputMode={field.type === 'number' ? 'decimal' : undefined}
          step={field.step}
          list={listId}
          autoComplete={field.autoComplete ?? 'off'}
        />
      )}
      {listId && (
        <datalist id={listId}>
          {field.sugestoes?.map((suggestion) => (
            <option key={suggestion} value={suggestion} />
          ))}
        </datalist>
      )}
      {props.error ? (
        <small id={note} class="record-field-error">
          {props.error}
        </small>
      ) : (
        field.hint && <small id={note}>{field.hint}</small>
      )}
    </div>
  );
}

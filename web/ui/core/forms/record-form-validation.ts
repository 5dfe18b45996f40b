import { t } from '../i18n';
import { readTypedNumber } from './typed-number';
import type { RecordField, RecordValues } from './record-form-types';

export type FieldErrors = Partial<Record<string, string>>;

/** The first value of a field when the dialog opens. */
function initialValue(field: RecordField): string {
  if (field.defaultValue !== undefined) return field.defaultValue;
  if (field.type === 'select') return field.options?.[0]?.value ?? '';
  return '';
}

export function initialValues(fields: readonly RecordField[]): RecordValues {
  return Object.fromEntries(fields.map((field) => [field.name, initialValue(field)]));
}

/**
 * The message each invalid field shows, checked on the trimmed text: a
 * required field must not be blank, a filled number field must read as a
 * number (decimal comma or point) and reach its minimum. Empty result: valid.
 */
export function validateRecord(fields: readonly RecordField[], values: RecordValues): FieldErrors {
  const errors: FieldErrors = {};
  for (const field of fields) {
    const value = (values[field.name] ?? '').trim();
    if (value === '') {
      if (field.required) errors[field.name] = t('form.erro.obrigatorio');
      continue;
    }
    if (field.type !== 'number') continue;
    const number = readTypedNumber(value);
    if (Number.isNaN(number)) errors[field.name] = t('form.erro.numero');
    else if (field.min !== undefined && number < field.min) {
      errors[field.name] = t('form.erro.minimo', { min: field.min });
    }
  }
  return errors;
}

/** What a refused submit shows inside the dialog: the error's own text, else the fallback. */
export function submitFailureText(failure: unknown): string {
  if (failure instanceof Error && failure.message.trim() !== '') return failure.message;
  return t('erro.salvar');
}

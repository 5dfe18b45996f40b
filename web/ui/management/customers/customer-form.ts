import type { RecordField, RecordValues } from '../../core/forms/record-form-types';
import { t } from '../../core/i18n';
import type { Customer } from '../../core/shell/records';
import type { CustomerData } from './customers-shell';

/** The customer form (new or editing), starting from `editing`'s values. */
export function customerFields(editing: Customer | null): RecordField[] {
  const start = (value: string | undefined) => (editing ? { defaultValue: value ?? '' } : {});
  return [
    {
      name: 'name',
      label: t('form.campo.nome'),
      required: true,
      autoComplete: 'name',
      ...start(editing?.name),
    },
    {
      name: 'phone',
      label: t('form.campo.telefone'),
      required: true,
      span: 1,
      placeholder: '(11) 90000-0000',
      autoComplete: 'tel',
      ...start(editing?.phone),
    },
    { name: 'email', label: 'E-mail', span: 1, autoComplete: 'email', ...start(editing?.email) },
    {
      name: 'notes',
      label: t('form.campo.observacoes'),
      type: 'textarea',
      placeholder: t('form.cliente.observacoesAjuda'),
      ...start(editing?.notes),
    },
  ];
}

/** Trimmed values; an empty e-mail or note is left out. */
export function customerFromForm(values: RecordValues): CustomerData {
  const email = (values.email ?? '').trim();
  const notes = (values.notes ?? '').trim();
  return {
    name: (values.name ?? '').trim(),
    phone: (values.phone ?? '').trim(),
    ...(email ? { email } : {}),
    ...(notes ? { notes } : {}),
  };
}

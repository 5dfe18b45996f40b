import { t } from '../../core/i18n';
import { storeCurrency } from '../../core/format';
import type { UnitSettings } from '../../core/shell/records';
import { currencyOptions } from './currency-choice';

/** The store data form's fields, as the record form dialog takes them. */
export function unitFormFields(current: UnitSettings) {
  return [
    {
      name: 'tradeName',
      label: t('form.campo.nomeFantasia'),
      required: true,
      defaultValue: current.tradeName,
    },
    {
      name: 'phone',
      label: t('form.campo.telefone'),
      span: 1,
      autoComplete: 'tel',
      defaultValue: current.phone,
    },
    { name: 'document', label: 'CNPJ', span: 1, defaultValue: current.document },
    {
      name: 'serviceFee',
      label: t('form.campo.taxaDeServico'),
      type: 'number',
      min: 0,
      step: '0.1',
      span: 1,
      defaultValue: String(current.serviceFee),
    },
    {
      name: 'currency',
      label: t('config.moeda'),
      type: 'select',
      span: 1,
      options: currencyOptions(current.currency),
      defaultValue: storeCurrency(current.currency),
      hint: t('config.moedaDica'),
    },
  ] as const;
}

/**
 * The store data from the submitted form: texts trimmed, the fee with its
 * first comma read as the decimal point (empty reads as 0). The switches
 * stored beside the data are kept.
 */
export function unitSettingsFromForm(
  values: Readonly<Record<string, string>>,
  current: UnitSettings,
): UnitSettings {
  const feeText = (values.serviceFee ?? '').trim();
  const fee = feeText === '' ? 0 : Number(feeText.replace(',', '.'));
  return {
    ...current,
    tradeName: (values.tradeName ?? '').trim(),
    phone: (values.phone ?? '').trim(),
    document: (values.document ?? '').trim(),
    serviceFee: Number.isFinite(fee) ? fee : 0,
    // A form without the field (or an unknown code) keeps the store's currency.
    currency: storeCurrency(values.currency ?? current.currency),
  };
}

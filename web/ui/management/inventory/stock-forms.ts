import type { RecordField } from '../../core/forms/record-form-types';
import { paraDigitar, simboloMoeda } from '../../core/format';
import { t } from '../../core/i18n';
import type { StockItem } from '../../core/shell/records';

/** The entry form: the item by name (the first preselected), the quantity and a reason. */
export function entryFields(items: readonly StockItem[]): RecordField[] {
  return [
    {
      name: 'item',
      label: t('ficha.insumo'),
      type: 'select',
      options: items.map((item) => ({ value: item.name, label: item.name })),
    },
    {
      name: 'quantity',
      label: t('form.campo.quantidade'),
      type: 'number',
      required: true,
      min: 0,
      span: 1,
      placeholder: '10',
    },
    {
      name: 'reason',
      label: t('form.estoque.motivo'),
      span: 1,
      placeholder: t('estoque.motivoExemplo'),
    },
  ];
}

/** The stock item form, starting from `editing`'s values when it edits one. */
export function stockItemFields(editing: StockItem | null): RecordField[] {
  const start = (value: string) => (editing ? { defaultValue: value } : {});
  return [
    {
      name: 'name',
      label: t('form.campo.nome'),
      required: true,
      placeholder: t('estoque.nomeExemplo'),
      ...start(editing?.name ?? ''),
    },
    {
      name: 'category',
      label: t('form.campo.categoria'),
      span: 1,
      placeholder: t('estoque.categoriaExemplo'),
      ...start(editing?.category ?? ''),
    },
    {
      name: 'unit',
      label: t('estoque.unidade'),
      span: 1,
      defaultValue: editing?.unit ?? 'un',
      hint: t('estoque.unidadeAjuda'),
    },
    {
      name: 'quantity',
      label: t('estoque.quantidadeAtual'),
      type: 'number',
      min: editing ? undefined : 0,
      span: 1,
      defaultValue: editing ? paraDigitar(editing.quantity) : '0',
    },
    {
      name: 'costPrice',
      label: t('estoque.custoUnitario', { moeda: simboloMoeda() }),
      type: 'number',
      min: 0,
      span: 1,
      placeholder: paraDigitar(0, 2),
      ...start(editing && editing.costPrice > 0 ? paraDigitar(editing.costPrice, 2) : ''),
    },
    {
      name: 'minimum',
      label: t('estoque.minimo'),
      type: 'number',
      min: 0,
      span: 1,
      defaultValue: editing ? paraDigitar(editing.minimum) : '0',
    },
    {
      name: 'maximum',
      label: t('estoque.maximo'),
      type: 'number',
      min: 0,
      span: 1,
      defaultValue: editing ? paraDigitar(editing.maximum) : '0',
    },
  ];
}

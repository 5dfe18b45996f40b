import type { RecordField } from '../../core/forms/record-form-types';
import { paraDigitar, simboloMoeda } from '../../core/format';
import { t } from '../../core/i18n';
import type { Product } from '../../core/shell/records';
import { BUILT_IN_CATEGORIES } from './category-tones';
import { DEFAULT_EMOJI } from './product-data';
import { categorySuggestions, stationSuggestions } from './product-filter';

const money = (value: number | null) => (value === null ? '' : paraDigitar(value, 2));

/** The product form's fields, starting from `editing`'s values when it edits one. */
export function productFormFields(
  products: readonly Product[],
  editing: Product | null,
): RecordField[] {
  const start = (value: string | undefined) => (editing ? { defaultValue: value ?? '' } : {});
  return [
    {
      name: 'name',
      label: t('form.campo.nome'),
      required: true,
      placeholder: 'X-Bacon',
      ...start(editing?.name),
    },
    {
      name: 'category',
      label: t('form.campo.categoria'),
      span: 1,
      placeholder: 'Lanches',
      sugestoes: categorySuggestions(products, BUILT_IN_CATEGORIES),
      ...start(editing?.category),
    },
    {
      name: 'emoji',
      label: t('form.campo.emoji'),
      span: 1,
      defaultValue: editing?.emoji ?? DEFAULT_EMOJI,
    },
    {
      name: 'price',
      label: t('form.campo.preco', { moeda: simboloMoeda() }),
      type: 'number',
      required: true,
      min: 0,
      span: 1,
      placeholder: paraDigitar(28.9, 2),
      ...start(editing ? money(editing.price) : undefined),
    },
    {
      name: 'prepTime',
      label: t('form.campo.preparo'),
      type: 'number',
      min: 0,
      span: 1,
      defaultValue: editing ? String(editing.prepTime) : '15',
    },
    {
      name: 'costPrice',
      label: t('form.campo.custo', { moeda: simboloMoeda() }),
      type: 'number',
      min: 0,
      span: 1,
      placeholder: t('form.opcional'),
      ...start(editing ? money(editing.costPrice) : undefined),
    },
    {
      name: 'sku',
      label: 'SKU',
      span: 1,
      placeholder: t('form.opcional'),
      ...start(editing?.sku ?? ''),
    },
    {
      name: 'barcode',
      label: t('form.campo.codigoDeBarras'),
      span: 1,
      placeholder: t('form.opcional'),
      ...start(editing?.barcode ?? ''),
    },
    {
      name: 'setor',
      label: t('form.campo.setor'),
      placeholder: t('form.opcional'),
      hint: t('form.campo.setor.ajuda'),
      sugestoes: stationSuggestions(products),
      ...start(editing?.setor ?? ''),
    },
    {
      name: 'description',
      label: t('form.campo.descricao'),
      type: 'textarea',
      placeholder: t('rotulo.ingredientesEPreparo'),
      ...start(editing?.description),
    },
  ];
}

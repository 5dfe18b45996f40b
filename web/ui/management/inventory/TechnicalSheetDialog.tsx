import { useState } from 'preact/hooks';
import { RecordFormDialog } from '../../core/forms/RecordFormDialog';
import { readTypedNumber } from '../../core/forms/typed-number';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda, numero, paraDigitar } from '../../core/format';
import { inReaderLanguage, t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import {
  effectiveCost,
  marginText,
  productMargin,
  type CostOrigin,
} from '../catalogue/product-cost';
import './technical-sheet.css';

const ORIGIN_TEXT: Record<CostOrigin, () => string> = {
  ficha: () => t('ficha.origem.ficha'),
  digitado: () => t('ficha.origem.digitado'),
  incompleta: () => t('ficha.origem.incompleta'),
  ausente: () => t('ficha.origem.ausente'),
};

/**
 * "Ficha técnica": what goes into one unit of a product, in each stock
 * item's unit, with the cost it adds up to. Managers add and remove lines.
 */
export function TechnicalSheetDialog(props: {
  productId: string;
  editable: boolean;
  onClose: () => void;
}) {
  const shell = useShell();
  const inventory = shell.operations.inventory;
  const product = shell.products.value.find((candidate) => candidate.id === props.productId);
  const items = shell.stockItems.value;
  const lines = shell.ingredients.value.filter((line) => line.productId === props.productId);
  const [itemId, setItemId] = useState('');
  const [quantity, setQuantity] = useState('');
  const [saving, setSaving] = useState(false);
  const [problem, setProblem] = useState<string | null>(null);
  if (!product) return null;

  const cost = effectiveCost(product);
  const margin = productMargin(product);
  const onSheet = new Set(lines.map((line) => line.stockItemId));
  const offered = items.filter((item) => !onSheet.has(item.id));

  const add = async () => {
    const amount = readTypedNumber(quantity);
    if (!itemId || !(amount > 0)) {
      setProblem(t('ficha.escolhaInsumo'));
      return;
    }
    setSaving(true);
    setProblem(null);
    try {
      await inventory.saveIngredient(product.id, itemId, amount);
      setItemId('');
      setQuantity('');
    } catch (failure) {
      setProblem(messageOr(failure, t('erro.salvar')));
    } finally {
      setSaving(false);
    }
  };

  const remove = (lineId: string) =>
    void inventory
      .removeIngredient(lineId)
      .catch((failure: unknown) => setProblem(messageOr(failure, t('erro.salvar'))));

  return (
    <RecordFormDialog
      key={`ficha:${product.id}`}
      title={t('ficha.titulo', { nome: product.name })}
      subtitle={t('ficha.sub')}
      submitLabel={t('ficha.fechar')}
      fields={[]}
      onClose={props.onClose}
    >
      <dl class="sheet-figures">
        <div>
          <dt>{t('ficha.preco')}</dt>
          <dd>{moeda(product.price)}</dd>
        </div>
        <div>
          <dt>{t('ficha.custo')}</dt>
          <dd>{cost.value === null ? '—' : moeda(cost.value)}</dd>
          <dd class="sheet-note">{ORIGIN_TEXT[cost.origin]()}</dd>
        </div>
        <div>
          <dt>{t('ficha.margem')}</dt>
          <dd class={margin && margin.lucro < 0 ? 'texto-perigo' : undefined}>
            {marginText(margin)}
          </dd>
          {margin && (
            <dd class="sheet-note">{t('ficha.sobram', { valor: moeda(margin.lucro) })}</dd>
          )}
        </div>
      </dl>
      {cost.origin === 'incompleta' && (
        <p class="note note-aviso" role="note">
          {t('ficha.semCustoAviso', { n: product.ingredientesSemCusto })}
        </p>
      )}
      {lines.length === 0 ? (
        <p class="empty-note">{t('ficha.semFicha')}</p>
      ) : (
        <table class="data-table">
          <thead>
            <tr>
              <th>{t('ficha.insumo')}</th>
              <th class="numero">{t('ficha.quantidade')}</th>
              <th class="numero">{t('ficha.custo')}</th>
              {props.editable && <th class="numero">{t('ficha.remover')}</th>}
            </tr>
          </thead>
          <tbody>
            {lines.map((line) => {
              const item = items.find((candidate) => candidate.id === line.stockItemId);
              const costed = item !== undefined && item.costPrice > 0;
              return (
                <tr key={line.id}>
                  <td>{item?.name ?? t('ficha.insumoRemovido')}</td>
                  <td class="numero">{`${numero(line.quantity, 3)} ${item?.unit ?? ''}`.trim()}</td>
                  <td class={`numero${costed ? '' : ' texto-aviso'}`}>
                    {costed ? moeda(line.quantity * item.costPrice) : t('ficha.semCusto')}
                  </td>
                  {props.editable && (
                    <td class="numero">
                      <button
                        type="button"
                        class="icon-button"
                        aria-label={`${t('ficha.remover')} ${item?.name ?? t('ficha.insumo').toLocaleLowerCase()}`}
                        onClick={() => remove(line.id)}
                      >
                        <span aria-hidden="true">🗑️</span>
                      </button>
                    </td>
                  )}
                </tr>
              );
            })}
          </tbody>
        </table>
      )}
      {props.editable &&
        (items.length === 0 ? (
          <p class="empty-note">{t('ficha.cadastreInsumos')}</p>
        ) : (
          <div class="sheet-add">
            <label>
              <span>{t('ficha.insumo')}</span>
              <select
                class="campo"
                value={itemId}
                disabled={saving || offered.length === 0}
                onChange={(event) => setItemId(event.currentTarget.value)}
              >
                <option value="">
                  {offered.length === 0 ? t('ficha.todosNaFicha') : t('ficha.escolha')}
                </option>
                {offered.map((item) => (
                  <option key={item.id} value={item.id}>{`${item.name} (${item.unit})`}</option>
                ))}
              </select>
            </label>
            <label>
              <span>{t('ficha.quantidade')}</span>
              <input
                class="campo"
                inputMode="decimal"
                placeholder={paraDigitar(0.15, 3)}
                value={quantity}
                disabled={saving}
                onInput={(event) => setQuantity(event.currentTarget.value)}
                onKeyDown={(event) => {
                  // Enter adds the line; it must not submit (and close) the dialog around it.
                  if (event.key !== 'Enter') return;
                  event.preventDefault();
                  void add();
                }}
              />
            </label>
            <button
              type="button"
              class="botao botao-primario"
              disabled={saving}
              onClick={() => void add()}
            >
              {saving ? t('acao.salvando') : t('ficha.acrescentar')}
            </button>
            {problem && (
              <p class="record-form-failure" role="alert">
                {inReaderLanguage(problem)}
              </p>
            )}
          </div>
        ))}
    </RecordFormDialog>
  );
}

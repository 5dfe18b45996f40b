import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import type { Product } from '../../core/shell/records';
import { categoryTone } from './category-tones';
import { effectiveCost, marginText, productMargin } from './product-cost';

export interface ProductRowActions {
  toggle: (product: Product) => void;
  edit: (product: Product) => void;
  openSheet: (product: Product) => void;
  remove: (product: Product) => void;
}

function MarginCell(props: { product: Product; actions: ProductRowActions }) {
  const { product, actions } = props;
  const margin = productMargin(product);
  const origin = effectiveCost(product).origin;
  if (!margin) {
    return origin === 'incompleta' ? (
      <button
        type="button"
        class="link-action texto-aviso"
        onClick={() => actions.openSheet(product)}
      >
        {t('cardapio.insumoSemCusto')}
      </button>
    ) : (
      <button type="button" class="link-action" onClick={() => actions.edit(product)}>
        {t('cardapio.definirCusto')}
      </button>
    );
  }
  const tooltip = t('cardapio.sobramPorUnidade', {
    valor: moeda(margin.lucro),
    origem: origin === 'ficha' ? t('cardapio.custoDaFicha') : t('cardapio.custoDigitado'),
  });
  return (
    <span title={tooltip} class={margin.lucro < 0 ? 'texto-perigo' : undefined}>
      {marginText(margin)}
    </span>
  );
}

/** One product of the menu list. */
export function ProductRow(props: {
  product: Product;
  managerView: boolean;
  actions: ProductRowActions;
}) {
  const { product, managerView, actions } = props;
  return (
    <tr class={product.pendente ? 'pendente' : undefined}>
      <td>
        <div class="product-cell">
          <span class="product-emoji" aria-hidden="true">
            {product.emoji}
          </span>
          <div>
            <strong>{product.name}</strong>
            {product.description && <small>{product.description}</small>}
          </div>
        </div>
      </td>
      <td data-label={t('cardapio.categoria')}>
        <span class={`chip chip-${categoryTone(product.category)}`}>{product.category}</span>
      </td>
      <td class="numero" data-label={t('cardapio.preco')}>
        {moeda(product.price)}
      </td>
      {managerView && (
        <td class="numero" data-label={t('cardapio.margem')}>
          <MarginCell product={product} actions={actions} />
        </td>
      )}
      <td data-label={t('cardapio.disponivel')}>
        <label class="check-switch">
          <input
            type="checkbox"
            role="switch"
            checked={product.available}
            aria-label={`${t('cardapio.alterarDisponibilidade')}: ${product.name}`}
            onChange={() => actions.toggle(product)}
          />
        </label>
      </td>
      {managerView && (
        <td class="row-end">
          <div class="row-actions">
            <button
              type="button"
              class="icon-button"
              title={t('cardapio.fichaTecnica')}
              onClick={() => actions.openSheet(product)}
            >
              {/* Named by its content, so the count shown beside the icon is part of the name. */}
              <span class="visually-hidden">
                {t('cardapio.fichaTecnicaDe', { nome: product.name, n: product.ingredientes })}
              </span>
              <span aria-hidden="true">📋</span>
              {product.ingredientes > 0 && <small aria-hidden="true">{product.ingredientes}</small>}
            </button>
            <button
              type="button"
              class="icon-button"
              aria-label={t('cardapio.editarProduto', { nome: product.name })}
              onClick={() => actions.edit(product)}
            >
              <span aria-hidden="true">✏️</span>
            </button>
            <button
              type="button"
              class="icon-button"
              aria-label={t('cardapio.removerProduto', { nome: product.name })}
              onClick={() => actions.remove(product)}
            >
              <span aria-hidden="true">🗑️</span>
            </button>
          </div>
        </td>
      )}
    </tr>
  );
}

import { useState } from 'preact/hooks';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { useShell } from '../../core/dashboard/shell-context';
import { addToCart } from './cart';
import { categoryTone } from '../../management/catalogue/category-tones';
import { ALL_CATEGORIES, categoryChips } from '../../management/catalogue/product-filter';
import '../../management/management.css';
import { posState } from './pos-state';
import { productsFound } from './product-search';

/** Search, category chips and the product cards that fill the current order. */
export function ProductGrid() {
  const shell = useShell();
  const products = shell.products.value;
  const search = posState.search.value;
  const category = posState.category.value;
  const [printing, setPrinting] = useState(false);
  const categories = categoryChips(products);
  const found = productsFound(products, search, category);

  const reprint = async () => {
    setPrinting(true);
    shell.toast(await shell.operations.orders.printLast(posState.lastReceipt.value));
    setPrinting(false);
  };

  return (
    <section class="pos-grid" aria-label={t('pdv.produtos')}>
      <div class="pos-toolbar">
        <input
          class="campo"
          type="search"
          aria-label={t('pdv.buscarProdutoRotulo')}
          placeholder={t('pdv.buscarProduto')}
          value={search}
          onInput={(event) => (posState.search.value = event.currentTarget.value)}
        />
        <button type="button" class="botao" disabled={printing} onClick={() => void reprint()}>
          {printing ? t('botao.imprimindo') : t('botao.imprimirUltima')}
        </button>
      </div>
      <div class="pos-chips" role="group" aria-label={t('pdv.categorias')}>
        {categories.map((name) => (
          <button
            type="button"
            key={name}
            class={name === ALL_CATEGORIES ? 'botao' : `botao chip-${categoryTone(name)}`}
            aria-pressed={name === category}
            onClick={() => (posState.category.value = name)}
          >
            {name === ALL_CATEGORIES ? t('pdv.todasCategorias') : name}
          </button>
        ))}
      </div>
      {found.length === 0 && search.trim() !== '' && (
        <p class="pos-search-empty" role="status">
          {t('pdv.nadaEncontrado', { busca: search.trim() })}
          <button type="button" class="botao" onClick={() => (posState.search.value = '')}>
            {t('pdv.limparBusca')}
          </button>
        </p>
      )}
      <div class="pos-products">
        {found.map((product) => (
          <button
            type="button"
            class="pos-product"
            key={product.id}
            disabled={!product.available}
            onClick={() => (posState.cart.value = addToCart(posState.cart.value, product))}
          >
            <span class="pos-product-top">
              <span class="pos-emoji" aria-hidden="true">
                {product.emoji}
              </span>
              <span class={`pos-chip chip chip-${categoryTone(product.category)}`}>
                {product.category}
              </span>
            </span>
            <strong>{product.name}</strong>
            <span class="pos-description">{product.description}</span>
            <span class="pos-price">{moeda(product.price)}</span>
            <span class="pos-prep">{product.prepTime} min</span>
          </button>
        ))}
      </div>
    </section>
  );
}

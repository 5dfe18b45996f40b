import { useState } from 'preact/hooks';
import { RecordFormDialog } from '../../core/forms/RecordFormDialog';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import type { Product } from '../../core/shell/records';
import { posState } from '../../operations/pos/pos-state';
import { TechnicalSheetDialog } from '../inventory/TechnicalSheetDialog';
import { isManagerView } from '../manager-view';
import { CategoriesDialog } from './CategoriesDialog';
import { ProductFormDialog } from './ProductFormDialog';
import { ProductRow, type ProductRowActions } from './ProductRow';
import { productsFound } from '../../operations/pos/product-search';
import '../management.css';

type Dialog =
  | { kind: 'produto' }
  | { kind: 'produto-edicao'; product: Product }
  | { kind: 'remover'; product: Product }
  | { kind: 'categorias' }
  | { kind: 'ficha'; productId: string };

/**
 * "Cardápio": the store's products with availability for every member, and
 * for managers the margin, the form, the technical sheet and the removals.
 * It shares the search text and the category chip with the point of sale.
 */
export function MenuScreen() {
  const shell = useShell();
  const catalogue = shell.operations.catalogue;
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const managerView = isManagerView(shell.role.value, shell.connection.value);
  const products = shell.products.value;
  const search = posState.search.value;
  // The same search as the point of sale: accents, case and word order do not matter.
  const listed = productsFound(products, search, posState.category.value);
  const close = () => setDialog(null);

  const actions: ProductRowActions = {
    toggle: (product) =>
      void catalogue
        .toggleProduct(product.id)
        .catch((failure: unknown) => shell.toast(messageOr(failure, t('erro.salvar')), 'falha')),
    edit: (product) => setDialog({ kind: 'produto-edicao', product }),
    openSheet: (product) => setDialog({ kind: 'ficha', productId: product.id }),
    remove: (product) => setDialog({ kind: 'remover', product }),
  };

  return (
    <div class="management">
      <section class="panel">
        <div class="panel-header">
          <input
            class="campo"
            type="search"
            aria-label={t('cardapio.buscar')}
            placeholder={t('cardapio.buscar')}
            value={search}
            onInput={(event) => (posState.search.value = event.currentTarget.value)}
          />
          {managerView && (
            <div class="panel-actions">
              <button type="button" class="botao" onClick={() => setDialog({ kind: 'categorias' })}>
                {t('categorias.titulo')}
              </button>
              <button
                type="button"
                class="botao botao-primario"
                onClick={() => setDialog({ kind: 'produto' })}
              >
                {t('cardapio.novoProduto')}
              </button>
            </div>
          )}
        </div>
        {listed.length === 0 ? (
          <div class="empty-note">
            <p>{products.length === 0 ? t('cardapio.vazio') : t('cardapio.nadaNaBusca')}</p>
            {products.length === 0 && managerView && (
              <button
                type="button"
                class="botao botao-primario"
                onClick={() => setDialog({ kind: 'produto' })}
              >
                {t('cardapio.cadastrarPrimeiro')}
              </button>
            )}
          </div>
        ) : (
          <div class="table-scroll">
            <table class="data-table card-rows menu-table">
              <thead>
                <tr>
                  <th>{t('cardapio.produto')}</th>
                  <th>{t('cardapio.categoria')}</th>
                  <th class="numero">{t('cardapio.preco')}</th>
                  {managerView && <th class="numero">{t('cardapio.margem')}</th>}
                  <th>{t('cardapio.disponivel')}</th>
                  {managerView && <th class="numero">{t('cardapio.editar')}</th>}
                </tr>
              </thead>
              <tbody>
                {listed.map((product) => (
                  <ProductRow
                    key={product.id}
                    product={product}
                    managerView={managerView}
                    actions={actions}
                  />
                ))}
              </tbody>
            </table>
          </div>
        )}
      </section>
      {dialog?.kind === 'produto' && (
        <ProductFormDialog key="produto:novo" editing={null} onClose={close} />
      )}
      {dialog?.kind === 'produto-edicao' && (
        <ProductFormDialog
          key={`produto-edicao:${dialog.product.id}`}
          editing={dialog.product}
          onClose={close}
        />
      )}
      {dialog?.kind === 'remover' && (
        <RecordFormDialog
          key={`remover:${dialog.product.id}`}
          title={t('cardapio.removerProduto', { nome: dialog.product.name })}
          subtitle={t('cardapio.removerExplicacao')}
          submitLabel={t('cardapio.removerBotao')}
          submitTone="perigo"
          fields={[]}
          onSubmit={async () => {
            await catalogue.removeProduct(dialog.product.id);
            shell.toast(t('cardapio.produtoRemovido', { nome: dialog.product.name }));
          }}
          onClose={close}
        />
      )}
      {dialog?.kind === 'categorias' && <CategoriesDialog onClose={close} />}
      {dialog?.kind === 'ficha' && (
        <TechnicalSheetDialog productId={dialog.productId} editable={managerView} onClose={close} />
      )}
    </div>
  );
}

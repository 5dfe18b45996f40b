import { useState } from 'preact/hooks';
import { RecordFormDialog } from '../../core/forms/RecordFormDialog';
import { readTypedNumber } from '../../core/forms/typed-number';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda, numero } from '../../core/format';
import { t } from '../../core/i18n';
import { isLowStock } from '../../core/shell/notices';
import type { StockItem } from '../../core/shell/records';
import { isManagerView } from '../manager-view';
import { MetricCard, MetricCards } from '../cards/MetricCard';
import { stockItemFromForm, plainQuantity } from './stock-item-data';
import { entryFields, stockItemFields } from './stock-forms';
import { stockLevel, stockValue } from './stock-level';
import '../management.css';

type Dialog =
  | { kind: 'estoque' }
  | { kind: 'insumo'; item: StockItem | null }
  | { kind: 'remover'; item: StockItem };

/** "Estoque": the stock items against their minimum and maximum, and the arrival of goods. */
export function InventoryScreen() {
  const shell = useShell();
  const inventory = shell.operations.inventory;
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const items = shell.stockItems.value;
  const low = items.filter(isLowStock).length;
  const mayEditItems =
    isManagerView(shell.role.value, shell.connection.value) ||
    shell.visibleTabs.value.includes('settings');
  const close = () => setDialog(null);

  return (
    <div class="management">
      <MetricCards>
        <MetricCard
          label={t('estoque.itensCadastrados')}
          value={String(items.length)}
          hint={t('estoque.insumosNoControle')}
        />
        <MetricCard
          label={t('dash.estoqueBaixo')}
          value={String(low)}
          hint={low > 0 ? t('estoque.acaoNecessaria') : t('estoque.tudoEmOrdem')}
          hintTone={low > 0 ? 'perigo' : 'sucesso'}
        />
        <MetricCard
          label={t('estoque.valorEmEstoque')}
          value={moeda(stockValue(items))}
          hint={t('estoque.quantidadeXCusto')}
        />
      </MetricCards>
      <section class="panel">
        <div class="panel-header">
          <div>
            <h2>{t('estoque.insumosEIngredientes')}</h2>
            <p>{t('estoque.posicaoAtual')}</p>
          </div>
          <div class="panel-actions">
            {mayEditItems && (
              <button
                type="button"
                class="botao"
                onClick={() => setDialog({ kind: 'insumo', item: null })}
              >
                {t('estoque.novoInsumo')}
              </button>
            )}
            <button
              type="button"
              class="botao botao-primario"
              onClick={() => setDialog({ kind: 'estoque' })}
            >
              {t('estoque.registrarEntrada')}
            </button>
          </div>
        </div>
        {items.length === 0 ? (
          <p class="empty-note">{t('estoque.vazio')}</p>
        ) : (
          <div class="table-scroll">
            <table class="data-table card-rows stock-table">
              <thead>
                <tr>
                  <th>{t('estoque.item')}</th>
                  <th>{t('cardapio.categoria')}</th>
                  <th class="numero">{t('estoque.quantidade')}</th>
                  <th>{t('estoque.nivel')}</th>
                  <th>{t('estoque.status')}</th>
                  {mayEditItems && <th class="numero">{t('cardapio.editar')}</th>}
                </tr>
              </thead>
              <tbody>
                {items.map((item) => {
                  const itemLow = isLowStock(item);
                  const level = stockLevel(item);
                  return (
                    <tr key={item.id} data-item={item.name}>
                      <td>
                        <strong>{item.name}</strong>
                      </td>
                      <td data-label={t('cardapio.categoria')}>{item.category}</td>
                      <td class="numero" data-label={t('estoque.quantidade')}>
                        {`${numero(item.quantity, 3)} ${item.unit}`}
                      </td>
                      <td data-label={t('estoque.nivel')}>
                        <div
                          class="level-bar"
                          role="meter"
                          aria-valuemin={0}
                          aria-valuemax={100}
                          aria-valuenow={level}
                          aria-label={`${t('estoque.nivel')} ${item.name}`}
                        >
                          <span
                            class={itemLow ? 'level-low' : 'level-ok'}
                            style={{ width: `${level}%` }}
                          />
                        </div>
                      </td>
                      <td data-label={t('estoque.status')}>
                        <span class={`chip ${itemLow ? 'chip-perigo' : 'chip-sucesso'}`}>
                          {itemLow ? t('estoque.repor') : t('estoque.normal')}
                        </span>
                      </td>
                      {mayEditItems && (
                        <td class="row-end">
                          <div class="row-actions">
                            <button
                              type="button"
                              class="icon-button"
                              aria-label={t('estoque.editarInsumo', { nome: item.name })}
                              onClick={() => setDialog({ kind: 'insumo', item })}
                            >
                              <span aria-hidden="true">✏️</span>
                            </button>
                            <button
                              type="button"
                              class="icon-button"
                              aria-label={t('estoque.removerInsumo', { nome: item.name })}
                              onClick={() => setDialog({ kind: 'remover', item })}
                            >
                              <span aria-hidden="true">🗑️</span>
                            </button>
                          </div>
                        </td>
                      )}
                    </tr>
                  );
                })}
              </tbody>
            </table>
          </div>
        )}
      </section>
      {dialog?.kind === 'estoque' && (
        <RecordFormDialog
          key="estoque"
          title={t('form.estoque.titulo')}
          subtitle={t('form.estoque.sub')}
          submitLabel={t('estoque.registrarEntrada')}
          fields={entryFields(items)}
          onSubmit={async (values) => {
            const item = items.find((candidate) => candidate.name === values.item);
            if (!item) throw new Error(t('erro.insumoNaoEncontrado'));
            const quantity = readTypedNumber(values.quantity ?? '');
            const reason = (values.reason ?? '').trim();
            await inventory.registerStockEntry({
              stockItemId: item.id,
              quantity,
              ...(reason ? { reason } : {}),
            });
            shell.toast(
              t('estoque.entradaRegistrada', {
                quantidade: plainQuantity(quantity),
                unidade: item.unit,
                nome: item.name,
              }),
            );
          }}
          onClose={close}
        />
      )}
      {dialog?.kind === 'insumo' && (
        <RecordFormDialog
          key={`insumo:${dialog.item?.id ?? 'novo'}`}
          title={
            dialog.item
              ? t('estoque.editarInsumo', { nome: dialog.item.name })
              : t('estoque.novoInsumo')
          }
          subtitle={t('estoque.insumoSub')}
          submitLabel={t('acao.salvar')}
          fields={stockItemFields(dialog.item)}
          onSubmit={async (values) => {
            const data = stockItemFromForm(values);
            await inventory.saveStockItem(dialog.item?.id ?? null, data);
            shell.toast(t('estoque.insumoSalvo', { nome: data.name }));
          }}
          onClose={close}
        />
      )}
      {dialog?.kind === 'remover' && (
        <RecordFormDialog
          key={`remover-insumo:${dialog.item.id}`}
          title={t('estoque.removerInsumo', { nome: dialog.item.name })}
          subtitle={t('estoque.removerExplicacao')}
          submitLabel={t('cardapio.removerBotao')}
          submitTone="perigo"
          fields={[]}
          onSubmit={async () => {
            await inventory.removeStockItem(dialog.item.id);
            shell.toast(t('estoque.insumoRemovido', { nome: dialog.item.name }));
          }}
          onClose={close}
        />
      )}
    </div>
  );
}

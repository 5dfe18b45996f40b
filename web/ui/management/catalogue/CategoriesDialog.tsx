import { useState } from 'preact/hooks';
import { RecordFormDialog } from '../../core/forms/RecordFormDialog';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import { categoryChips, ALL_CATEGORIES } from './product-filter';
import './categories.css';

type Change = { kind: 'rename' | 'remove'; name: string };

/**
 * Renaming and removing categories. Categories exist through their products,
 * so the list is the menu's; a removed category's products move to "Outros".
 */
export function CategoriesDialog(props: { onClose: () => void }) {
  const shell = useShell();
  const [change, setChange] = useState<Change | null>(null);
  const names = categoryChips(shell.products.value).filter((name) => name !== ALL_CATEGORIES);
  const catalogue = shell.operations.catalogue;

  if (change?.kind === 'rename') {
    return (
      <RecordFormDialog
        key={`categoria:${change.name}`}
        title={t('categorias.renomear')}
        subtitle={t('categorias.renomearSub', { nome: change.name })}
        submitLabel={t('acao.salvar')}
        fields={[
          { name: 'name', label: t('form.campo.nome'), required: true, defaultValue: change.name },
        ]}
        onSubmit={async (values) => {
          await catalogue.renameCategory(change.name, values.name ?? '');
          shell.toast(t('categorias.renomeada', { nome: (values.name ?? '').trim() }));
        }}
        onClose={() => setChange(null)}
      />
    );
  }
  if (change?.kind === 'remove') {
    return (
      <RecordFormDialog
        key={`categoria-remover:${change.name}`}
        title={t('categorias.remover', { nome: change.name })}
        subtitle={t('categorias.removerSub')}
        submitLabel={t('categorias.removerBotao')}
        submitTone="perigo"
        fields={[]}
        onSubmit={async () => {
          await catalogue.removeCategory(change.name);
          shell.toast(t('categorias.removida', { nome: change.name }));
        }}
        onClose={() => setChange(null)}
      />
    );
  }
  return (
    <RecordFormDialog
      title={t('categorias.titulo')}
      subtitle={t('categorias.sub')}
      submitLabel={t('modal.fechar')}
      fields={[]}
      onClose={props.onClose}
    >
      <ul class="category-list">
        {names.map((name) => (
          <li key={name}>
            <span>{name}</span>
            <span class="row-actions">
              <button
                type="button"
                class="botao"
                onClick={() => setChange({ kind: 'rename', name })}
              >
                {t('categorias.renomearBotao')}
              </button>
              <button
                type="button"
                class="botao botao-perigo"
                aria-label={t('categorias.remover', { nome: name })}
                onClick={() => setChange({ kind: 'remove', name })}
              >
                {t('ficha.remover')}
              </button>
            </span>
          </li>
        ))}
        {names.length === 0 && <li class="empty-note">{t('cardapio.vazio')}</li>}
      </ul>
    </RecordFormDialog>
  );
}

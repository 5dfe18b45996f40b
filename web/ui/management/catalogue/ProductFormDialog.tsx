import { RecordFormDialog } from '../../core/forms/RecordFormDialog';
import type { RecordValues } from '../../core/forms/record-form-types';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import type { Product } from '../../core/shell/records';
import { graphemes, productFromForm } from './product-data';
import { productFormFields } from './product-form-fields';

/** The new-product and edit-product dialog of the menu. */
export function ProductFormDialog(props: { editing: Product | null; onClose: () => void }) {
  const shell = useShell();
  const { editing } = props;
  const submit = async (values: RecordValues) => {
    // Ten emoji typed into the picture field is a slip, not a choice of the first.
    if (graphemes((values.emoji ?? '').trim()).length > 1)
      throw new Error(t('form.produto.soUmEmoji'));
    const data = productFromForm(values);
    if (editing) {
      await shell.operations.catalogue.updateProduct(editing.id, data);
      shell.toast(t('cardapio.produtoAtualizado', { nome: data.name }));
    } else {
      await shell.operations.catalogue.createProduct(data);
      shell.toast(t('cardapio.produtoCadastrado', { nome: data.name }));
    }
  };
  return (
    <RecordFormDialog
      title={editing ? t('form.produto.editar.titulo') : t('form.produto.novo.titulo')}
      subtitle={
        editing ? t('form.produto.editar.sub', { nome: editing.name }) : t('form.produto.novo.sub')
      }
      submitLabel={editing ? t('form.produto.editar.enviar') : t('form.produto.novo.enviar')}
      fields={productFormFields(shell.products.value, editing)}
      onSubmit={submit}
      onClose={props.onClose}
    />
  );
}

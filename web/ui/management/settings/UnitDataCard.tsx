import { useState } from 'preact/hooks';
import { t } from '../../core/i18n';
import { percentual, storeCurrency } from '../../core/format';
import { useShell } from '../../core/dashboard/shell-context';
import { RecordFormDialog } from '../../core/forms/RecordFormDialog';
import { unitFormFields, unitSettingsFromForm } from './unit-form';
import { SampleDataBanner, SampleMenuOffer } from './SampleData';

/** "Dados da unidade": what orders and receipts show, and the form that changes it. */
export function UnitDataCard() {
  const shell = useShell();
  const settings = shell.unitSettings.value;
  const [editing, setEditing] = useState(false);
  const figures: [string, string][] = [
    [t('form.campo.nomeFantasia'), settings.tradeName],
    [t('form.campo.telefone'), settings.phone || '—'],
    ['CNPJ', settings.document || '—'],
    [t('config.taxaDeServico'), percentual(settings.serviceFee, 2)],
    [t('config.moeda'), storeCurrency(settings.currency)],
  ];

  const save = async (values: Record<string, string>) => {
    await shell.operations.settings.saveUnitSettings(unitSettingsFromForm(values, settings));
    shell.toast(t('aviso.unidadeSalva'));
    setEditing(false);
  };

  return (
    <section class="card" aria-labelledby="unit-title">
      <header>
        <h3 id="unit-title">{t('config.dadosDaUnidade')}</h3>
        <p>{t('config.informacoesNosPedidos')}</p>
      </header>
      <dl class="figures">
        {figures.map(([label, value]) => (
          <div key={label}>
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      <div class="card-actions">
        <button type="button" class="botao" onClick={() => setEditing(true)}>
          {t('config.editarUnidade')}
        </button>
        <SampleMenuOffer />
      </div>
      <SampleDataBanner />
      {editing && (
        <RecordFormDialog
          key={`configuracoes:${shell.teamId.value ?? 'local'}`}
          title={t('form.unidade.titulo')}
          subtitle={t('form.unidade.sub')}
          submitLabel={t('form.produto.editar.enviar')}
          fields={unitFormFields(settings)}
          onSubmit={save}
          onClose={() => setEditing(false)}
        />
      )}
    </section>
  );
}

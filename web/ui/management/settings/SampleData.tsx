import { useState } from 'preact/hooks';
import { t } from '../../core/i18n';
import { useShell } from '../../core/dashboard/shell-context';
import { isManager } from '../../core/store/roles';
import { failureMessage } from '../failure-message';

/**
 * "Esta loja tem dados de exemplo": how much of the menu and stock came from
 * the sample, and the button that takes it away. For the menu screen's
 * manager view; shows nothing when the store holds no sample rows.
 */
export function SampleDataBanner() {
  const shell = useShell();
  const counts = shell.operations.settings.sampleCounts.value;
  const [removing, setRemoving] = useState(false);
  if (!counts || counts.produtos + counts.insumos === 0) return null;

  const remove = async () => {
    setRemoving(true);
    try {
      const removed = await shell.operations.settings.removeSampleData();
      shell.toast(t('exemplo.removidos', { ...removed }));
    } catch (failure) {
      shell.toast(failureMessage(failure, t('erro.exemplo.limpar')), 'falha');
    } finally {
      setRemoving(false);
    }
  };

  return (
    <section class="note note-aviso sample-banner" aria-labelledby="sample-title">
      <h3 id="sample-title">{t('cardapio.temExemplo')}</h3>
      <p>
        {t('exemplo.vieram', { ...counts })}
        {counts.proprios > 0 && t('exemplo.proprios', { ...counts })}
      </p>
      <button type="button" class="botao" disabled={removing} onClick={() => void remove()}>
        {removing ? t('botao.removendo') : t('botao.removerExemplo')}
      </button>
    </section>
  );
}

/**
 * "Preencher com cardápio de exemplo", offered to owners and managers of a
 * connected store whose menu is empty: the quickest way to try the program.
 */
export function SampleMenuOffer() {
  const shell = useShell();
  const [seeding, setSeeding] = useState(false);
  const offered =
    shell.connection.value === 'connected' &&
    shell.teamId.value !== null &&
    isManager(shell.role.value) &&
    shell.products.value.length === 0;
  if (!offered) return null;

  const seed = async () => {
    setSeeding(true);
    try {
      await shell.operations.settings.seedDemoData();
      shell.toast(t('aviso.exemploAdicionado'));
    } catch (failure) {
      shell.toast(failureMessage(failure, t('erro.exemplo.preencher')), 'falha');
    } finally {
      setSeeding(false);
    }
  };

  return (
    <button type="button" class="botao" disabled={seeding} onClick={() => void seed()}>
      {seeding ? t('botao.preenchendo') : t('botao.preencherExemplo')}
    </button>
  );
}

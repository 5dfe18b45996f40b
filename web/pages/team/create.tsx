import { useState } from 'preact/hooks';
import { backend } from '../../ui/core/backend/client';
import { backendErrorText } from '../../ui/core/backend/error-text';
import { t } from '../../ui/core/i18n';
import { mountAccountPage } from '../../ui/core/account/account-page';
import { PageFrame } from '../../ui/core/account/PageFrame';
import { FormCard } from '../../ui/core/account/form-card';
import { PageLink, SubmitButton, TextField } from '../../ui/core/account/fields';
import { showToast } from '../../ui/core/account/toasts';
import { BackToSignIn } from '../../ui/core/account/leave-to-sign-in';
import { useWorking } from '../../ui/core/account/working';

function CreateTeamPage() {
  const [name, setName] = useState('');
  const [working, run] = useWorking();

  const submit = async (event: Event) => {
    event.preventDefault();
    const trimmed = name.trim();
    if (!trimmed) {
      showToast('erro', 'Nome obrigatório', 'Por favor, digite o nome da equipe.');
      return;
    }
    await run(async () => {
      const { error } = await backend.rpc('create_restaurant_team', { p_name: trimmed });
      if (error) {
        showToast('erro', t('auth.erro.aoCriarLoja'), error.message || backendErrorText(error));
        return;
      }
      showToast('sucesso', t('auth.ok.equipeCriada'), 'Você será redirecionado para o dashboard.');
      // A full load, so the dashboard shell starts afresh and finds the new store.
      location.assign('/');
    });
  };

  return (
    <PageFrame
      heading={`${t('equipe.criar')} ${t('equipe.titulo')}`}
      line={t('equipe.digiteNomeEquipe')}
    >
      <FormCard
        title={t('equipe.novaEquipe')}
        line={t('equipe.digiteNomeEquipe')}
        onSubmit={submit}
      >
        <TextField
          id="team-name"
          label={t('equipe.nomeDaEquipe')}
          value={name}
          onInput={setName}
          placeholder={t('equipe.exemploNome')}
        />
        <SubmitButton
          working={working}
          label={t('auth.botao.criarEquipe')}
          workingLabel={t('auth.botao.criandoEquipe')}
        />
      </FormCard>
      <div class="links">
        <PageLink
          question={t('auth.jaTemCodigo')}
          href="/auth/join-team"
          label={t('equipe.entrarExistente')}
        />
        <BackToSignIn />
      </div>
    </PageFrame>
  );
}

mountAccountPage(<CreateTeamPage />);

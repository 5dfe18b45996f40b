import { useState } from 'preact/hooks';
import { backend } from '../../ui/core/backend/client';
import { edgeFunctionFailure } from '../../ui/core/backend/error-text';
import { t } from '../../ui/core/i18n';
import { mountAccountPage, goTo } from '../../ui/core/account/account-page';
import { PageFrame } from '../../ui/core/account/PageFrame';
import { FormCard } from '../../ui/core/account/form-card';
import { PageLink, SubmitButton, TextField } from '../../ui/core/account/fields';
import { showToast } from '../../ui/core/account/toasts';
import { BackToSignIn } from '../../ui/core/account/leave-to-sign-in';
import { useWorking } from '../../ui/core/account/working';

const JOIN_FALLBACK = 'Não foi possível enviar a solicitação. Tente novamente.';

function JoinTeamPage() {
  const [code, setCode] = useState('');
  const [working, run] = useWorking();

  const submit = async (event: Event) => {
    event.preventDefault();
    if (!code) {
      showToast('erro', t('auth.erro.codigoObrigatorio'), 'Por favor, digite o código de convite.');
      return;
    }
    await run(async () => {
      const { data, error } = await backend.functions.invoke('request-join-with-code', {
        body: { invite_code: code },
      });
      const failure = await edgeFunctionFailure(error, data, JOIN_FALLBACK);
      if (failure !== null) {
        showToast('erro', 'Não foi possível entrar na equipe', failure);
        return;
      }
      showToast('sucesso', 'Solicitação enviada!', t('auth.ok.aguardeAprovacao'));
      goTo('/auth/waiting-approval');
    });
  };

  return (
    <PageFrame
      heading={`${t('equipe.junteSeA')} ${t('equipe.titulo')}`}
      line={t('equipe.digiteParaSolicitar')}
    >
      <FormCard
        title={t('equipe.entrarNaEquipe')}
        line={t('equipe.digiteCodigoRecebido')}
        onSubmit={submit}
      >
        <TextField
          id="invite-code"
          class="code"
          label={t('equipe.codigoDeConvite')}
          value={code}
          onInput={(value) => setCode(value.toUpperCase())}
          placeholder={t('equipe.digiteCodigo')}
        />
        <SubmitButton
          working={working}
          label="Solicitar entrada"
          workingLabel={t('auth.botao.enviandoSolicitacao')}
        />
      </FormCard>
      <div class="links">
        <PageLink
          question={t('auth.naoTemCodigo')}
          href="/team/create"
          label={t('equipe.criarPropria')}
        />
        <BackToSignIn />
      </div>
    </PageFrame>
  );
}

mountAccountPage(<JoinTeamPage />);

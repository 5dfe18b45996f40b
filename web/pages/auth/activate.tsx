import { useEffect, useState } from 'preact/hooks';
import { backend } from '../../ui/core/backend/client';
import { t } from '../../ui/core/i18n';
import { mountAccountPage, goTo } from '../../ui/core/account/account-page';
import { PageFrame } from '../../ui/core/account/PageFrame';
import { FormCard } from '../../ui/core/account/form-card';
import { PageLink, ResendButton, SubmitButton } from '../../ui/core/account/fields';
import { EmailCodeField, EmailField } from '../../ui/core/account/standard-fields';
import { showToast } from '../../ui/core/account/toasts';
import { useCaptcha } from '../../ui/core/account/captcha';
import { hasMembership, memberStoreId } from '../../ui/core/account/membership';

const emailFromAddress = new URLSearchParams(location.search).get('email') ?? '';

function ActivatePage() {
  const [email, setEmail] = useState(emailFromAddress);
  const [code, setCode] = useState('');
  const [working, setWorking] = useState(false);
  const [resending, setResending] = useState(false);
  const captcha = useCaptcha();

  useEffect(() => {
    void backend.auth.getSession().then(async ({ data }) => {
      if (!data.session) return;
      goTo((await hasMembership(data.session.user.id)) ? '/' : '/auth/join-team', 'replace');
    });
  }, []);

  const submit = async (event: Event) => {
    event.preventDefault();
    if (!email || !code) {
      showToast(
        'erro',
        t('auth.erro.camposObrigatorios'),
        'Por favor, preencha email e código de ativação.',
      );
      return;
    }
    setWorking(true);
    const { data, error } = await backend.auth.verifyOtp({ email, token: code, type: 'email' });
    if (error || !data.user) {
      setWorking(false);
      showToast('erro', t('auth.erro.naAtivacao'), t('auth.erro.codigoInvalidoOuExpirado'));
      return;
    }
    const member = (await memberStoreId(data.user.id)) !== null;
    showToast(
      'sucesso',
      t('auth.ok.contaAtivada'),
      member ? 'Você será redirecionado para o dashboard.' : t('auth.ok.agoraPodeSolicitar'),
    );
    goTo(member ? '/' : '/auth/join-team');
  };

  const resend = async () => {
    if (!email) {
      showToast('erro', t('auth.erro.emailObrigatorio'), t('auth.ok.digiteEmailParaReenviar'));
      return;
    }
    setResending(true);
    const { error } = await backend.auth.resend({
      type: 'signup',
      email,
      options: { captchaToken: captcha.token ?? undefined },
    });
    setResending(false);
    if (error) {
      captcha.renew();
      showToast('erro', t('auth.erro.aoReenviar'), error.message);
      return;
    }
    showToast('sucesso', t('auth.ok.codigoReenviado'), 'Verifique sua caixa de entrada.');
  };

  return (
    <PageFrame heading={t('auth.quaseLa')} line={t('auth.verifiqueEmail')}>
      <FormCard
        title={t('auth.ativarConta')}
        line={t('auth.digiteCodigoEnviado')}
        onSubmit={submit}
      >
        <EmailField
          value={email}
          onInput={setEmail}
          readOnly={emailFromAddress !== ''}
          showExample={false}
        />
        <EmailCodeField
          label={t('auth.codigoDeAtivacao')}
          value={code}
          onInput={setCode}
          placeholder={t('auth.digiteCodigo6')}
        />
        <SubmitButton
          working={working}
          label={t('auth.botao.ativarConta')}
          workingLabel={t('auth.botao.ativando')}
        />
      </FormCard>
      <div class="links">
        <span>{t('auth.naoRecebeu')}</span>
        {captcha.widget}
        <ResendButton working={resending} ready={captcha.ready} onResend={() => void resend()} />
        <PageLink question={t('auth.jaTemContaAtiva')} href="/auth" label={t('auth.fazerLogin')} />
      </div>
    </PageFrame>
  );
}

mountAccountPage(<ActivatePage />);

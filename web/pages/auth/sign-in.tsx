import { useEffect, useState } from 'preact/hooks';
import { backend } from '../../ui/core/backend/client';
import { t } from '../../ui/core/i18n';
import { PRODUCT_NAME } from '../../ui/core/config';
import { logEvent } from '../../ui/core/diary/log';
import { setDemoMode } from '../../ui/core/demo-flag';
import { mountAccountPage, goTo } from '../../ui/core/account/account-page';
import { PageFrame } from '../../ui/core/account/PageFrame';
import { FormCard } from '../../ui/core/account/form-card';
import { PageLink, PasswordField } from '../../ui/core/account/fields';
import { EmailField } from '../../ui/core/account/standard-fields';
import { SubmitWithCaptcha } from '../../ui/core/account/submit-with-captcha';
import { showToast } from '../../ui/core/account/toasts';
import { useCaptcha } from '../../ui/core/account/captcha';

/** An unconfirmed address can still be activated: send the user to the code page. */
function isUnconfirmedEmail(error: { message: string; code?: string }): boolean {
  return error.code === 'email_not_confirmed' || /email not confirmed/i.test(error.message);
}

function SignInPage() {
  const [email, setEmail] = useState('');
  const [password, setPassword] = useState('');
  const [working, setWorking] = useState(false);
  const captcha = useCaptcha();

  useEffect(() => {
    void backend.auth.getSession().then(({ data }) => {
      if (data.session) goTo('/', 'replace');
    });
  }, []);

  const submit = async (event: Event) => {
    event.preventDefault();
    if (!email || !password) {
      showToast('erro', t('auth.erro.camposObrigatorios'), 'Por favor, preencha email e senha.');
      return;
    }
    setWorking(true);
    const { error } = await backend.auth.signInWithPassword({
      email,
      password,
      options: { captchaToken: captcha.token ?? undefined },
    });
    if (error) {
      logEvent('SIGN_IN_FAILED', { motivo: error.message });
      captcha.renew();
      setWorking(false);
      if (isUnconfirmedEmail(error)) {
        showToast('info', t('auth.quaseLa'), t('auth.verifiqueEmail'));
        goTo(`/auth/activate?email=${encodeURIComponent(email)}`);
      } else if (error.message === 'Invalid login credentials') {
        showToast('erro', t('auth.erro.credenciaisInvalidas'), t('auth.erro.emailOuSenha'));
      } else {
        showToast('erro', t('auth.erro.noLogin'), 'Tente novamente em alguns instantes.');
      }
      return;
    }
    logEvent('SIGNED_IN');
    showToast('sucesso', 'Login realizado com sucesso!', 'Bem-vindo de volta!');
    setDemoMode(false);
    goTo('/');
  };

  const exploreWithoutAccount = (event: Event) => {
    event.preventDefault();
    setDemoMode(true);
    goTo('/');
  };

  return (
    <PageFrame heading={PRODUCT_NAME} line={t('auth.chamada.login')}>
      <FormCard title={t('auth.entrar')} line={t('auth.acesseParaContinuar')} onSubmit={submit}>
        <EmailField value={email} onInput={setEmail} />
        <PasswordField
          id="password"
          label={t('auth.senha')}
          value={password}
          onInput={setPassword}
        />
        <a href="/auth/reset-password">{t('auth.esqueceuSenha')}</a>
        <SubmitWithCaptcha
          captcha={captcha}
          working={working}
          label={t('auth.botao.entrar')}
          workingLabel={t('auth.botao.entrando')}
        />
      </FormCard>
      <div class="links">
        <PageLink
          question={t('auth.naoTemConta')}
          href="/auth/register"
          label={t('auth.criarConta')}
        />
        <a href="/" onClick={exploreWithoutAccount}>
          {t('auth.explorarSemConta')}
        </a>
      </div>
    </PageFrame>
  );
}

mountAccountPage(<SignInPage />);

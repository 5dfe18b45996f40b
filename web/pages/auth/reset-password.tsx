import { useState } from 'preact/hooks';
import { backend } from '../../ui/core/backend/client';
import { t } from '../../ui/core/i18n';
import { mountAccountPage, goTo } from '../../ui/core/account/account-page';
import { PageFrame } from '../../ui/core/account/PageFrame';
import { FormCard } from '../../ui/core/account/form-card';
import {
  NewPasswordFields,
  PageLink,
  ResendButton,
  SubmitButton,
} from '../../ui/core/account/fields';
import { EmailCodeField, EmailField } from '../../ui/core/account/standard-fields';
import { SubmitWithCaptcha } from '../../ui/core/account/submit-with-captcha';
import { useNewPassword } from '../../ui/core/account/new-password';
import { useWorking } from '../../ui/core/account/working';
import { showToast } from '../../ui/core/account/toasts';
import { useCaptcha } from '../../ui/core/account/captcha';
import { refusedNewPassword } from '../../ui/core/account/password-rules';

type Step = 'email' | 'code' | 'password';

function ResetPasswordPage() {
  const [step, setStep] = useState<Step>('email');
  const [email, setEmail] = useState('');
  const [code, setCode] = useState('');
  const newPassword = useNewPassword();
  const { password, confirmation } = newPassword;
  const [working, run] = useWorking();
  const captcha = useCaptcha();

  const requestCode = async (withRedirect: boolean) => {
    const { error } = await backend.auth.resetPasswordForEmail(email, {
      ...(withRedirect ? { redirectTo: `${location.origin}/auth/reset-password` } : {}),
      captchaToken: captcha.token ?? undefined,
    });
    captcha.renew();
    return error;
  };

  const sendCode = async (event: Event) => {
    event.preventDefault();
    if (!email) {
      showToast('erro', t('auth.erro.emailObrigatorio'), t('auth.ok.digiteEmailParaCodigo'));
      return;
    }
    await run(async () => {
      const error = await requestCode(true);
      if (error) {
        showToast('erro', t('auth.erro.aoEnviarEmail'), error.message);
        return;
      }
      showToast('sucesso', t('auth.ok.emailEnviado'), 'Verifique sua caixa de entrada.');
      setStep('code');
    });
  };

  const resend = async () => {
    await run(async () => {
      // A failed resend is silent: the first code may still arrive.
      if (!(await requestCode(false))) {
        showToast('sucesso', t('auth.ok.codigoReenviado'), 'Verifique sua caixa de entrada.');
      }
    });
  };

  const acceptCode = (event: Event) => {
    event.preventDefault();
    if (!code) {
      showToast('erro', t('auth.erro.codigoObrigatorio'), t('auth.ok.digiteCodigoRecebido'));
      return;
    }
    setStep('password');
  };

  const changePassword = async (event: Event) => {
    event.preventDefault();
    if (!password || !confirmation) {
      showToast('erro', t('auth.erro.camposObrigatorios'), 'Preencha a nova senha e confirmação.');
      return;
    }
    if (refusedNewPassword(password, confirmation)) return;
    await run(async () => {
      const verified = await backend.auth.verifyOtp({ email, token: code, type: 'recovery' });
      if (verified.error) {
        showToast('erro', t('auth.erro.codigoInvalido'), t('auth.erro.codigoExpirado'));
        return;
      }
      const { error } = await backend.auth.updateUser({ password });
      if (error) {
        showToast('erro', t('auth.erro.aoRedefinir'), error.message);
        return;
      }
      showToast('sucesso', 'Senha redefinida!', 'Sua senha foi alterada com sucesso.');
      goTo('/auth');
    });
  };

  return (
    <PageFrame
      heading={`${t('auth.recuperar')} ${t('auth.acesso')}`}
      line={t('auth.redefinaComSeguranca')}
    >
      {step === 'email' && (
        <FormCard
          title={t('auth.redefinirSenha')}
          line={t('auth.digiteEmailParaCodigo')}
          onSubmit={sendCode}
        >
          <EmailField value={email} onInput={setEmail} />
          <SubmitWithCaptcha
            captcha={captcha}
            working={working}
            label={t('auth.botao.enviarCodigo')}
            workingLabel={t('auth.botao.enviando')}
          />
        </FormCard>
      )}
      {step === 'code' && (
        <>
          <FormCard
            title={t('auth.verificarCodigoTitulo')}
            line={`Digite o código enviado para ${email}`}
            onSubmit={acceptCode}
          >
            <EmailCodeField label={t('auth.codigoDeRecuperacao')} value={code} onInput={setCode} />
            <button type="submit" class="action">
              {t('auth.verificarCodigo')}
            </button>
          </FormCard>
          {captcha.widget}
          <ResendButton working={working} ready={captcha.ready} onResend={() => void resend()} />
        </>
      )}
      {step === 'password' && (
        <FormCard title={t('auth.novaSenhaTitulo')} onSubmit={changePassword}>
          <NewPasswordFields
            ids={['new-password', 'new-confirmation']}
            labels={[t('auth.novaSenha'), t('auth.confirmarNovaSenha')]}
            {...newPassword}
          />
          <SubmitButton working={working} label="Redefinir senha" workingLabel="Redefinindo..." />
        </FormCard>
      )}
      <div class="links">
        <PageLink question={t('auth.lembrouDaSenha')} href="/auth" label={t('auth.fazerLogin')} />
      </div>
    </PageFrame>
  );
}

mountAccountPage(<ResetPasswordPage />);

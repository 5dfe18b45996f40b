import { useState } from 'preact/hooks';
import { backend } from '../../ui/core/backend/client';
import { t } from '../../ui/core/i18n';
import { PRODUCT_NAME } from '../../ui/core/config';
import { mountAccountPage, goTo } from '../../ui/core/account/account-page';
import { PageFrame } from '../../ui/core/account/PageFrame';
import { FormCard } from '../../ui/core/account/form-card';
import { NewPasswordFields, PageLink, TextField } from '../../ui/core/account/fields';
import { EmailField } from '../../ui/core/account/standard-fields';
import { SubmitWithCaptcha } from '../../ui/core/account/submit-with-captcha';
import { useNewPassword } from '../../ui/core/account/new-password';
import { useWorking } from '../../ui/core/account/working';
import { showToast } from '../../ui/core/account/toasts';
import { useCaptcha } from '../../ui/core/account/captcha';
import { hasMembership } from '../../ui/core/account/membership';
import { refusedNewPassword } from '../../ui/core/account/password-rules';

function RegisterPage() {
  const [firstName, setFirstName] = useState('');
  const [lastName, setLastName] = useState('');
  const [email, setEmail] = useState('');
  const newPassword = useNewPassword();
  const { password, confirmation } = newPassword;
  const [working, run] = useWorking();
  const captcha = useCaptcha();

  const submit = async (event: Event) => {
    event.preventDefault();
    if (!email || !password || !confirmation || !firstName) {
      showToast('erro', t('auth.erro.camposObrigatorios'), 'Por favor, preencha todos os campos.');
      return;
    }
    if (refusedNewPassword(password, confirmation)) return;
    await run(async () => {
      const { data, error } = await backend.auth.signUp({
        email,
        password,
        options: {
          data: { first_name: firstName, last_name: lastName },
          captchaToken: captcha.token ?? undefined,
        },
      });
      if (error) {
        captcha.renew();
        showToast('erro', 'Erro no registro', error.message);
        return;
      }
      if (data.session && data.user) {
        const member = await hasMembership(data.user.id);
        showToast(
          'sucesso',
          t('auth.ok.contaCriada'),
          member ? t('auth.ok.entrandoNoApp') : t('auth.ok.agoraEntreEmEquipe'),
        );
        goTo(member ? '/' : '/auth/join-team');
      } else if (data.user) {
        showToast('sucesso', 'Registro realizado!', 'Verifique seu email para ativar a conta.');
        goTo(`/auth/activate?email=${encodeURIComponent(email)}`);
      }
    });
  };

  return (
    <PageFrame
      heading={`${t('equipe.junteSeAo')} ${PRODUCT_NAME}`}
      line={t('auth.chamada.cadastro')}
    >
      <FormCard
        title={t('auth.criarContaTitulo')}
        line={t('auth.preenchaParaComecar')}
        onSubmit={submit}
      >
        <TextField
          id="first-name"
          label={t('auth.nome')}
          value={firstName}
          onInput={setFirstName}
          placeholder={t('auth.seuPrimeiroNome')}
        />
        <TextField
          id="last-name"
          label={t('auth.sobrenome')}
          value={lastName}
          onInput={setLastName}
          placeholder={t('auth.seuSobrenome')}
        />
        <EmailField value={email} onInput={setEmail} />
        <NewPasswordFields
          ids={['password', 'confirmation']}
          labels={[t('auth.senha'), t('auth.confirmarSenha')]}
          {...newPassword}
        />
        <SubmitWithCaptcha
          captcha={captcha}
          working={working}
          label={t('auth.botao.criarConta')}
          workingLabel={t('auth.botao.criandoConta')}
        />
      </FormCard>
      <div class="links">
        <PageLink question={t('auth.jaTemConta')} href="/auth" label={t('auth.fazerLogin')} />
      </div>
    </PageFrame>
  );
}

mountAccountPage(<RegisterPage />);

import { t } from '../i18n';
import { PRODUCT_NAME } from '../config';
import { setDemoMode } from '../demo-flag';
import { useShell } from './shell-context';

function initials(name: string): string {
  return name.slice(0, 2).toUpperCase();
}

export function openSignIn(): void {
  setDemoMode(false);
  location.assign('/auth');
}

export function IdentityBox() {
  const shell = useShell();
  const connection = shell.connection.value;
  const name = shell.userName.value;
  const email = shell.userEmail.value;
  const connected = connection === 'connected';
  const secondLine = connected
    ? name && email
      ? email
      : t('conexao.sincronizado')
    : connection === 'sem-rede'
      ? t('conexao.semRede')
      : t('conexao.dadosLocais');
  return (
    <div class="identity">
      <span class="avatar" aria-hidden="true">
        {connected ? initials(PRODUCT_NAME) : 'DE'}
      </span>
      <span class="identity-lines">
        <strong>{name ?? email ?? t('conexao.modoDemonstracao')}</strong>
        <small>{secondLine}</small>
      </span>
      {connected ? (
        <button type="button" class="identity-action" onClick={() => void shell.signOut()}>
          {t('casca.sairDaConta')}
        </button>
      ) : (
        <button type="button" class="identity-action" onClick={openSignIn}>
          {t('casca.entrarNaConta')}
        </button>
      )}
    </div>
  );
}

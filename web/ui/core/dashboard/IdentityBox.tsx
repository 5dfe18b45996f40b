import { t } from '../i18n';
import { Avatar } from '../avatar/Avatar';
import { setDemoMode } from '../demo-flag';
import { useShell } from './shell-context';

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
  // The avatar's letters come from the line beside it.
  const shown = name ?? email ?? t('conexao.modoDemonstracao');
  const secondLine = connected
    ? name && email
      ? email
      : t('conexao.sincronizado')
    : connection === 'sem-rede'
      ? t('conexao.semRede')
      : t('conexao.dadosLocais');
  return (
    <div class="identity">
      <Avatar name={shown} />
      <span class="identity-lines">
        <strong>{shown}</strong>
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

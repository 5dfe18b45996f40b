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
  // While the first load runs nobody is known yet: saying "demo mode" then would
  // tell a signed-in owner on a slow line that the store is gone.
  const checking = connection === 'checking';
  // Offline with the store restored, the person is still signed in.
  const signedIn = connected || (connection === 'sem-rede' && (name ?? email) !== null);
  // The avatar's letters come from the line beside it.
  const shown =
    name ?? email ?? (checking ? t('conexao.sincronizando') : t('conexao.modoDemonstracao'));
  const secondLine = connected
    ? name && email
      ? email
      : t('conexao.sincronizado')
    : connection === 'sem-rede'
      ? t('conexao.semRede')
      : checking
        ? null
        : t('conexao.dadosLocais');
  return (
    <div class="identity">
      <Avatar name={shown} />
      <span class="identity-lines">
        <strong>{shown}</strong>
        {secondLine && <small>{secondLine}</small>}
      </span>
      {signedIn ? (
        <button type="button" class="identity-action" onClick={() => void shell.signOut()}>
          {t('casca.sairDaConta')}
        </button>
      ) : (
        !checking && (
          <button type="button" class="identity-action" onClick={openSignIn}>
            {t('casca.entrarNaConta')}
          </button>
        )
      )}
    </div>
  );
}

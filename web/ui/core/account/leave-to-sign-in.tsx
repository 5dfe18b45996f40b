import { backend } from '../backend/client';
import { t } from '../i18n';
import { goTo } from './account-page';

/** "voltar para a tela de login": ends this device's session, then shows the sign-in page. */
export async function leaveToSignIn(event?: Event): Promise<void> {
  event?.preventDefault();
  await backend.auth.signOut({ scope: 'local' });
  goTo('/auth', 'replace');
}

export function BackToSignIn() {
  return (
    <span>
      {t('auth.ou')}{' '}
      <a href="/auth" onClick={(event) => void leaveToSignIn(event)}>
        {t('auth.voltarParaLogin')}
      </a>
    </span>
  );
}

import { backend } from '../backend/client';
import { goTo } from './account-page';

/** "voltar para a tela de login": ends the session on the server, then shows the sign-in page. */
export async function leaveToSignIn(event?: Event): Promise<void> {
  event?.preventDefault();
  await backend.auth.signOut();
  goTo('/auth', 'replace');
}

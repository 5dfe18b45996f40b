import { askToConfirm } from '../../core/confirm/ask-to-confirm';
import { t } from '../../core/i18n';
import { useShell } from '../../core/dashboard/shell-context';
import { openSignIn } from '../../core/dashboard/IdentityBox';
import { messageOr } from '../../core/queue/failure-text';
import type { SignOutScope } from '../../core/shell/session';

/** Who this device works as: the signed-in account, or the demonstration data. */
export function AccountCard() {
  const shell = useShell();
  const connected = shell.connection.value === 'connected';
  const signOut = async (scope: SignOutScope) => {
    await shell.signOut(scope);
    openSignIn();
  };
  // Every terminal of the account, the kitchen's included, loses its session:
  // ask before doing something another person will notice mid-service.
  const signOutEverywhere = async () => {
    const yes = await askToConfirm({
      question: t('conta.sairDeTodosPergunta'),
      confirmLabel: t('conta.sairDeTodos'),
    });
    if (!yes) return;
    signOut('global').catch((failure: unknown) =>
      shell.toast(messageOr(failure, t('conta.sairDeTodosFalhou')), 'falha'),
    );
  };
  return (
    <section class="card" aria-labelledby="account-title">
      <header>
        <h3 id="account-title">
          {connected ? t('conexao.contaConectada') : t('conexao.modoDemonstracao')}
        </h3>
        <p>
          {connected
            ? t('conexao.dadosSalvosEm', {
                conta: shell.userEmail.value ?? t('conexao.suaConta'),
              })
            : t('conexao.entreNaConta')}
        </p>
      </header>
      <div class="card-actions">
        {connected ? (
          <>
            <button type="button" class="botao" onClick={() => void signOut('local')}>
              {t('casca.sairDaConta')}
            </button>
            <button type="button" class="botao" onClick={() => void signOutEverywhere()}>
              {t('conta.sairDeTodos')}
            </button>
          </>
        ) : (
          <button type="button" class="botao botao-primario" onClick={openSignIn}>
            {t('conta.entrarNaMinha')}
          </button>
        )}
      </div>
    </section>
  );
}

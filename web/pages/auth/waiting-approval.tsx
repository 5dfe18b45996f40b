import { useEffect, useState } from 'preact/hooks';
import { t } from '../../ui/core/i18n';
import { PRODUCT_NAME } from '../../ui/core/config';
import { mountAccountPage } from '../../ui/core/account/account-page';
import { CardHead, PageFrame } from '../../ui/core/account/PageFrame';
import { memberStoreId } from '../../ui/core/account/membership';
import { PageLink } from '../../ui/core/account/fields';
import { currentUser } from '../../ui/core/account/user-context';

const APPROVAL_POLL_MS = 5000;

/** Entered in full so the dashboard shell starts afresh with the new membership. */
const openDashboard = () => location.assign('/');

function WaitingApprovalPage() {
  const user = currentUser.value;
  const [checking, setChecking] = useState(false);

  useEffect(() => {
    if (!user) return;
    let active = true;
    const check = async () => {
      if (active && (await memberStoreId(user.id))) openDashboard();
    };
    void check();
    const timer = setInterval(() => void check(), APPROVAL_POLL_MS);
    return () => {
      active = false;
      clearInterval(timer);
    };
  }, [user?.id]);

  const checkNow = async () => {
    if (!user) return;
    setChecking(true);
    if (await memberStoreId(user.id)) openDashboard();
    else setChecking(false);
  };

  return (
    <PageFrame heading={PRODUCT_NAME} line={t('equipe.digiteParaSolicitar')}>
      <CardHead title={t('equipe.aguardandoAprovacao')} line={t('equipe.solicitacaoEnviada')} />
      <div class="highlight">
        <strong>{t('equipe.solicitacaoPendente')}</strong>
        <p>{t('equipe.verificandoAprovacao')}</p>
      </div>
      <button
        type="button"
        class="action"
        disabled={checking || !user}
        onClick={() => void checkNow()}
      >
        {checking ? (
          <>
            <span class="spinner inline" aria-hidden="true" /> Verificando...
          </>
        ) : (
          'Verificar Agora'
        )}
      </button>
      <div class="links">
        <PageLink
          question={t('auth.ou')}
          href="/auth/join-team"
          label={t('equipe.tentarOutroCodigo')}
        />
      </div>
    </PageFrame>
  );
}

mountAccountPage(<WaitingApprovalPage />);

import { t, tChave } from '../i18n';
import { dataLonga } from '../format';
import type { TabKey } from '../store/tabs';
import { NoticesBell } from './NoticesBell';
import type { Notice } from '../shell/notices';

interface HeaderProps {
  tab: TabKey;
  notices: Notice[];
  onOpenTab: (tab: TabKey) => void;
  onOpenMenu: () => void;
}

function capitalised(text: string): string {
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export function Header({ tab, notices, onOpenTab, onOpenMenu }: HeaderProps) {
  const above =
    tab === 'dashboard' ? capitalised(dataLonga(new Date())) : tChave(`titulo.${tab}.acima`);
  return (
    <header class="shell-header">
      <button type="button" class="drawer-open" onClick={onOpenMenu}>
        {t('casca.abrirMenu')}
      </button>
      <div class="titles">
        <p class="above-title">{above}</p>
        <h1>{tChave(`titulo.${tab}`)}</h1>
      </div>
      <div class="header-actions">
        {tab !== 'orders' && (
          <button type="button" class="action" onClick={() => onOpenTab('orders')}>
            {t('dash.novoPedido')}
          </button>
        )}
        <NoticesBell notices={notices} onOpenTab={onOpenTab} />
      </div>
    </header>
  );
}

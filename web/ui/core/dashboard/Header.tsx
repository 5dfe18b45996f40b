import { t, tChave } from '../i18n';
import { idioma } from '../i18n';
import { MenuIcon } from '../icons';
import type { TabKey } from '../store/tabs';
import { NoticesBell } from './NoticesBell';
import type { Notice } from '../shell/notices';

interface HeaderProps {
  tab: TabKey;
  notices: Notice[];
  onOpenTab: (tab: TabKey) => void;
  onOpenMenu: () => void;
}

/** "Sexta-feira, 12 de dezembro": weekday, day and month in full, first letter upper-cased. */
export function headerDate(language: string, date: Date): string {
  const text = new Intl.DateTimeFormat(language, {
    weekday: 'long',
    day: 'numeric',
    month: 'long',
  }).format(date);
  return text.charAt(0).toUpperCase() + text.slice(1);
}

export function Header({ tab, notices, onOpenTab, onOpenMenu }: HeaderProps) {
  const above =
    tab === 'dashboard' ? headerDate(idioma.value, new Date()) : tChave(`titulo.${tab}.acima`);
  return (
    <header class="shell-header">
      <button
        type="button"
        class="drawer-open"
        aria-label={t('casca.abrirMenu')}
        onClick={onOpenMenu}
      >
        <MenuIcon />
      </button>
      <div class="titles">
        <p class="above-title">{above}</p>
        <h1>{tChave(`titulo.${tab}`)}</h1>
      </div>
      <div class="header-actions">
        {tab !== 'orders' && (
          <button type="button" class="botao botao-primario" onClick={() => onOpenTab('orders')}>
            {t('dash.novoPedido')}
          </button>
        )}
        <NoticesBell notices={notices} onOpenTab={onOpenTab} />
      </div>
    </header>
  );
}

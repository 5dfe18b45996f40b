import { t, tChave } from '../i18n';
import { PRODUCT_NAME } from '../config';
import type { NavigationGroups } from '../store/navigation';
import type { TabKey } from '../store/tabs';
import { IdentityBox } from './IdentityBox';

interface NavigationProps {
  groups: NavigationGroups;
  current: TabKey;
  badges: Partial<Record<TabKey, number>>;
  open: boolean;
  onChoose: (tab: TabKey) => void;
  onClose: () => void;
}

export function Navigation({ groups, current, badges, open, onChoose, onClose }: NavigationProps) {
  const item = (tab: TabKey) => {
    const badge = badges[tab] ?? 0;
    return (
      <li key={tab}>
        <button
          type="button"
          class={`nav-item${tab === current ? ' current' : ''}`}
          aria-current={tab === current ? 'page' : undefined}
          data-tab={tab}
          onClick={() => onChoose(tab)}
        >
          <span>{tChave(`menu.${tab}`)}</span>
          {badge > 0 && <span class="nav-badge">{badge}</span>}
        </button>
      </li>
    );
  };
  return (
    <>
      {open && <div class="drawer-backdrop" onClick={onClose} aria-hidden="true" />}
      <nav class={`side-nav${open ? ' open' : ''}`} aria-label={PRODUCT_NAME}>
        <button type="button" class="brand" onClick={() => onChoose('dashboard')}>
          <img src="/images/logo.png" alt="" width={36} height={36} />
          <span>
            <strong>{PRODUCT_NAME}</strong>
            <small>{t('marca.subtitulo')}</small>
          </span>
        </button>
        <button type="button" class="drawer-close" onClick={onClose}>
          {t('casca.fecharMenu')}
        </button>
        {groups.operations.length > 0 && (
          <section>
            <h2>{t('menu.operacao')}</h2>
            <ul>{groups.operations.map(item)}</ul>
          </section>
        )}
        <section>
          <h2>{t('menu.conta')}</h2>
          <ul>{groups.account.map(item)}</ul>
        </section>
        <IdentityBox />
      </nav>
    </>
  );
}

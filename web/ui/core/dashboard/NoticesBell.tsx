import { h, type ComponentType } from 'preact';
import { useEffect, useRef, useState } from 'preact/hooks';
import { t } from '../i18n';
import { BellIcon, BoxIcon, ReceiptIcon, UsersIcon } from '../icons';
import { bellBadge, bellLabel, type Notice } from '../shell/notices';
import type { TabKey } from '../store/tabs';

const ICONS: Record<Notice['icone'], ComponentType<{ size?: number }>> = {
  equipe: UsersIcon,
  pedido: ReceiptIcon,
  estoque: BoxIcon,
};

interface NoticesBellProps {
  notices: Notice[];
  onOpenTab: (tab: TabKey) => void;
}

export function NoticesBell({ notices, onOpenTab }: NoticesBellProps) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const onClick = (event: MouseEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpen(false);
    };
    document.addEventListener('mousedown', onClick);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('mousedown', onClick);
      document.removeEventListener('keydown', onKey);
    };
  }, [open]);

  return (
    <div class="bell" ref={root}>
      <button
        type="button"
        class="bell-button"
        aria-label={bellLabel(notices.length)}
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        <BellIcon />
        {notices.length > 0 && <span class="bell-badge">{bellBadge(notices.length)}</span>}
      </button>
      {open && (
        <div class="bell-panel" role="dialog" aria-label={t('avisos.titulo')}>
          <h2>{t('avisos.titulo')}</h2>
          {notices.length === 0 ? (
            <p class="muted">{t('avisos.nada')}</p>
          ) : (
            <ul>
              {notices.map((notice) => (
                <li key={notice.id}>
                  <button
                    type="button"
                    onClick={() => {
                      setOpen(false);
                      onOpenTab(notice.destino);
                    }}
                  >
                    {h(ICONS[notice.icone], {})}
                    <span>
                      <strong>{notice.titulo}</strong>
                      <small>{notice.detalhe}</small>
                    </span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
      )}
    </div>
  );
}

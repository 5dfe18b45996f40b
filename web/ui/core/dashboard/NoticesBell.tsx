import { useEffect, useRef, useState } from 'preact/hooks';
import { t } from '../i18n';
import { bellBadge, bellLabel, type Notice } from '../shell/notices';
import type { TabKey } from '../store/tabs';

const ICONS: Record<Notice['icone'], string> = { equipe: '👥', pedido: '🍽', estoque: '📦' };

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
        <span aria-hidden="true">🔔</span>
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
                    <span aria-hidden="true">{ICONS[notice.icone]}</span>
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

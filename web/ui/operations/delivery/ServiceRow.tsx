import type { ComponentChildren } from 'preact';
import { t } from '../../core/i18n';

interface ServiceRowProps {
  name: string;
  active: boolean;
  /** The tag shown beside the name while switched off. */
  offTag: string;
  detail?: ComponentChildren;
  /** Without it the row is read-only. */
  actions?: { busy: boolean; onToggle: () => void; onRemove: () => void };
}

/**
 * One courier or delivery area: its name and details, and for those who may
 * change it "Desligar"/"Religar" and the × that removes it.
 */
export function ServiceRow({ name, active, offTag, detail, actions }: ServiceRowProps) {
  return (
    <li class={active ? undefined : 'floor-off'}>
      <span class="floor-list-name">
        {name}
        {!active && <span class="floor-tag">{offTag}</span>}
        {detail && <small>{detail}</small>}
      </span>
      {actions && (
        <span class="floor-row-actions">
          <button type="button" class="botao" disabled={actions.busy} onClick={actions.onToggle}>
            {active ? t('entrega.desligar') : t('entrega.religar')}
          </button>
          <button
            type="button"
            class="botao botao-perigo"
            disabled={actions.busy}
            aria-label={t('entrega.removerNome', { nome: name })}
            onClick={actions.onRemove}
          >
            ×
          </button>
        </span>
      )}
    </li>
  );
}

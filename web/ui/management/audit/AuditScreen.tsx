import { useMemo, useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { idioma, t, tChave } from '../../core/i18n';
import { RefreshIcon } from '../../core/icons';
import { isManager } from '../../core/store/roles';
import {
  actionLabel,
  actionTone,
  detailLines,
  entityLabel,
  entrySentence,
  isCancellation,
  matchesAuditFilter,
  shownChanges,
  type AuditEntry,
} from './entries';
import { SearchField } from '../cards/SearchField';
import { useAuditLog } from './use-audit-log';
import type { ValueWriters } from './values';
import '../numbers.css';

const EVERY_ENTITY = 'Todas';

function useWriters(): ValueWriters {
  const language = idioma.value;
  return useMemo(() => {
    const dateTime = new Intl.DateTimeFormat(language, {
      day: '2-digit',
      month: '2-digit',
      year: '2-digit',
      hour: '2-digit',
      minute: '2-digit',
      hourCycle: 'h23',
    });
    return {
      text: tChave,
      money: moeda,
      dateTime: (moment) => dateTime.format(moment).replace(',', ''),
    };
  }, [language]);
}

function dayOf(entry: AuditEntry, language: string): string {
  return new Intl.DateTimeFormat(language, {
    weekday: 'long',
    day: '2-digit',
    month: '2-digit',
  }).format(new Date(entry.createdAt));
}

/** "Auditoria": who changed what in the store, as the database recorded it. */
export function AuditScreen() {
  const shell = useShell();
  const allowed =
    shell.connection.value === 'connected' && isManager(shell.role.value)
      ? shell.teamId.value
      : null;
  const log = useAuditLog(allowed, shell.operations.numbers.loadAuditLog);
  const writers = useWriters();
  const [search, setSearch] = useState('');
  const [entity, setEntity] = useState(EVERY_ENTITY);
  const [openId, setOpenId] = useState<string | null>(null);
  const language = idioma.value;

  const entities = [...new Set(log.entries.map((entry) => entry.entity))];
  const shown = log.entries.filter((entry) => matchesAuditFilter(entry, entity, search, tChave));
  const days = new Map<string, AuditEntry[]>();
  for (const entry of shown) {
    const day = dayOf(entry, language);
    days.set(day, [...(days.get(day) ?? []), entry]);
  }
  const time = new Intl.DateTimeFormat(language, {
    hour: '2-digit',
    minute: '2-digit',
    hourCycle: 'h23',
  });

  let body;
  if (log.error !== null) body = <p class="numbers-error">{log.error || t('auditoria.falhou')}</p>;
  else if (log.loading && log.entries.length === 0)
    body = <p class="numbers-empty">{t('auditoria.carregando')}</p>;
  else if (log.entries.length === 0) body = <p class="numbers-empty">{t('auditoria.vazio')}</p>;
  else if (shown.length === 0) body = <p class="numbers-empty">{t('auditoria.semFiltro')}</p>;
  else
    body = [...days].map(([day, entries]) => (
      <section key={day} class="numbers-panel audit-day">
        <h3>{day}</h3>
        <ul class="audit-entries">
          {entries.map((entry) => {
            const fields = shownChanges(entry).length;
            const open = openId === entry.id && fields > 0;
            return (
              <li
                key={entry.id}
                class={`audit-entry${isCancellation(entry) ? ' audit-cancelled' : ''}`}
              >
                <button
                  type="button"
                  class="audit-line"
                  aria-expanded={fields > 0 ? open : undefined}
                  disabled={fields === 0}
                  onClick={() => setOpenId(open ? null : entry.id)}
                >
                  <span class="audit-what">
                    <strong>{entrySentence(entry, tChave)}</strong>
                    <span class="muted">{t('auditoria.campos', { n: fields })}</span>
                  </span>
                  <span class="audit-when">
                    <span class={`badge badge-${actionTone(entry)}`}>
                      {actionLabel(entry, tChave)}
                    </span>
                    <span class="muted">{time.format(new Date(entry.createdAt))}</span>
                  </span>
                </button>
                {open && (
                  <ul class="audit-details">
                    {detailLines(entry, writers).map((line) => (
                      <li key={line}>{line}</li>
                    ))}
                  </ul>
                )}
              </li>
            );
          })}
        </ul>
      </section>
    ));

  return (
    <section class="numbers-screen" aria-labelledby="screen-title">
      <h2 id="screen-title" class="visually-hidden">
        {t('titulo.audit')}
      </h2>
      <section class="numbers-panel">
        <header class="panel-header">
          <div>
            <h3>{t('auditoria.titulo')}</h3>
            <p>{t('auditoria.explicacao')}</p>
          </div>
        </header>
        <div class="history-toolbar">
          <SearchField label={t('auditoria.buscar')} value={search} onInput={setSearch} />
          <select
            class="campo"
            aria-label={t('auditoria.filtrarTipo')}
            value={entity}
            onChange={(event) => setEntity(event.currentTarget.value)}
          >
            <option value={EVERY_ENTITY}>{t('auditoria.todosOsTipos')}</option>
            {entities.map((name) => (
              <option key={name} value={name}>
                {entityLabel(name, tChave)}
              </option>
            ))}
          </select>
          <button type="button" class="botao" disabled={log.loading} onClick={log.refresh}>
            <span class={log.loading ? 'spinning' : ''}>
              <RefreshIcon />
            </span>{' '}
            {t('auditoria.atualizar')}
          </button>
          <span class="muted">{t('auditoria.eventos', { n: shown.length })}</span>
        </div>
      </section>
      {body}
    </section>
  );
}

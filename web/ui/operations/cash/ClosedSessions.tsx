import { useEffect, useState } from 'preact/hooks';
import { dataHora, moeda } from '../../core/format';
import { t } from '../../core/i18n';
import type { ClosedSession } from './cash-records';
import { closingVerdict } from './closing-verdict';
import { verdictText } from './ClosingCard';

const COLUMNS = [
  'caixa.historico.data',
  'caixa.historico.quem',
  'caixa.esperado',
  'caixa.contado',
  'caixa.diferenca',
] as const;

/**
 * The drawers closed in the last 30 days, so an owner can check yesterday's
 * drawer the next morning. Reloaded whenever `version` changes.
 */
export function ClosedSessions(props: { load: () => Promise<ClosedSession[]>; version: number }) {
  const [sessions, setSessions] = useState<ClosedSession[] | null>(null);
  const [failed, setFailed] = useState(false);
  const { load, version } = props;
  useEffect(() => {
    let current = true;
    load()
      .then((list) => {
        if (!current) return;
        setSessions(list);
        setFailed(false);
      })
      .catch(() => current && setFailed(true));
    return () => {
      current = false;
    };
  }, [load, version]);

  const someone = (name: string | null) => name ?? t('caixa.historico.semNome');
  return (
    <section class="floor-card" aria-labelledby="cash-history-title">
      <h3 id="cash-history-title">{t('caixa.historico.titulo')}</h3>
      {failed && <p class="floor-note">{t('caixa.historico.erro')}</p>}
      {sessions?.length === 0 && <p class="floor-note">{t('caixa.historico.vazio')}</p>}
      {sessions && sessions.length > 0 && (
        <table class="floor-table">
          <thead>
            <tr>
              {COLUMNS.map((key) => (
                <th key={key} scope="col">
                  {t(key)}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {sessions.map((session) => (
              <tr key={session.id}>
                <td data-label={t(COLUMNS[0])}>{dataHora(session.fechada_em)}</td>
                <td data-label={t(COLUMNS[1])}>
                  {t('caixa.historico.abriuFechou', {
                    abriu: someone(session.aberta_por),
                    fechou: someone(session.fechada_por),
                  })}
                </td>
                <td data-label={t(COLUMNS[2])}>{moeda(session.esperado)}</td>
                <td data-label={t(COLUMNS[3])}>{moeda(session.contado)}</td>
                <td
                  data-label={t(COLUMNS[4])}
                  class={`cash-text-${closingVerdict(session.diferenca).tone}`}
                >
                  {verdictText(session.diferenca)}
                </td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </section>
  );
}

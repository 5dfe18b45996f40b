import { useEffect, useState } from 'preact/hooks';
import { dataHora, moeda } from '../../core/format';
import { t } from '../../core/i18n';
import type { ClosedSession } from './cash-records';
import { closingVerdict } from './closing-verdict';
import { verdictText } from './ClosingCard';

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
        <div class="floor-table-wrap">
          <table class="floor-table">
            <thead>
              <tr>
                <th scope="col">{t('caixa.historico.data')}</th>
                <th scope="col">{t('caixa.historico.quem')}</th>
                <th scope="col">{t('caixa.esperado')}</th>
                <th scope="col">{t('caixa.contado')}</th>
                <th scope="col">{t('caixa.diferenca')}</th>
              </tr>
            </thead>
            <tbody>
              {sessions.map((session) => (
                <tr key={session.id}>
                  <td>{dataHora(session.fechada_em)}</td>
                  <td>
                    {t('caixa.historico.abriuFechou', {
                      abriu: someone(session.aberta_por),
                      fechou: someone(session.fechada_por),
                    })}
                  </td>
                  <td>{moeda(session.esperado)}</td>
                  <td>{moeda(session.contado)}</td>
                  <td class={`cash-text-${closingVerdict(session.diferenca).tone}`}>
                    {verdictText(session.diferenca)}
                  </td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
    </section>
  );
}

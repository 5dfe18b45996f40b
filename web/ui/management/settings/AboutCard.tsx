import { useEffect, useState } from 'preact/hooks';
import { t, type MessageKey } from '../../core/i18n';
import { PRODUCT_NAME } from '../../core/config';
import { CheckIcon, RefreshIcon } from '../../core/icons';
import { hostBridge } from '../../core/host-bridge';
import { useShell } from '../../core/dashboard/shell-context';
import { readDiary } from '../../core/diary/log';
import { saveDiary } from '../../core/diary/save-diary';
import { messageOr } from '../../core/queue/failure-text';
import { updater, type CheckAnswer } from '../../updates';

const ANSWER_LINES: Record<CheckAnswer, MessageKey> = {
  disponivel: 'sobre.recado.disponivel',
  atualizado: 'sobre.recado.atualizado',
  indisponivel: 'sobre.recado.indisponivel',
  erro: 'sobre.recado.erro',
};

/** The program's version, once per opening; null outside the desktop program or when unreadable. */
function useProgramVersion(): string | null {
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    const host = hostBridge();
    if (!host) return;
    host
      .invoke('app:version')
      .then((answer) => typeof answer === 'string' && answer && setVersion(answer))
      .catch(() => undefined);
  }, []);
  return version;
}

/** "Sobre": version, the update search and the daily log export. */
export function AboutCard() {
  const shell = useShell();
  const inHost = hostBridge() !== undefined;
  const version = useProgramVersion();
  const [checking, setChecking] = useState(false);
  const [answer, setAnswer] = useState<CheckAnswer | null>(null);
  const [savedAt, setSavedAt] = useState<string | null>(null);
  const events = readDiary().length;

  const check = async () => {
    setAnswer(null);
    setChecking(true);
    setAnswer(await updater.check());
    setChecking(false);
  };

  const exportDiary = async () => {
    try {
      const path = await saveDiary(version, shell.teamId.value);
      if (path) setSavedAt(path);
    } catch (failure) {
      shell.toast(messageOr(failure, t('erro.salvarArquivo')), 'falha');
    }
  };

  return (
    <section class="card" aria-labelledby="about-title">
      <header>
        <h3 id="about-title">{t('sobre.titulo')}</h3>
        <p>{t('sobre.sub')}</p>
      </header>
      <dl class="figures">
        <div>
          <dt>{t('sobre.programa')}</dt>
          <dd>{PRODUCT_NAME}</dd>
        </div>
        <div>
          <dt>{t('sobre.versao')}</dt>
          <dd class={version ? 'mono' : undefined}>
            {version ?? (inHost ? t('sobre.naoLeu') : t('sobre.modoNavegador'))}
          </dd>
        </div>
      </dl>
      {inHost && (
        <div class="card-actions">
          <button type="button" class="botao" disabled={checking} onClick={() => void check()}>
            {checking && (
              <span class="spin">
                <RefreshIcon />
              </span>
            )}
            {checking ? t('sobre.procurando') : t('sobre.procurar')}
          </button>
          {answer && (
            <p class="card-line" role="status">
              {answer === 'atualizado' && <CheckIcon />} {t(ANSWER_LINES[answer])}
            </p>
          )}
        </div>
      )}
      <div>
        <h4>{t('sobre.diario')}</h4>
        <p class="card-line">{t('sobre.diarioExplicacao')}</p>
      </div>
      <div class="card-actions">
        <button
          type="button"
          class="botao"
          disabled={events === 0}
          onClick={() => void exportDiary()}
        >
          {events === 0 ? t('sobre.nadaRegistrado') : t('sobre.exportarDiario', { n: events })}
        </button>
        {savedAt && (
          <p class="card-line" role="status">
            {t('sobre.salvoEm')} <span class="mono">{savedAt}</span>
          </p>
        )}
      </div>
    </section>
  );
}

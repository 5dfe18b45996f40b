import { t } from '../core/i18n';
import { CloseIcon, RefreshIcon } from '../core/icons';
import { tx } from '../management/settings/texts';
import { updater } from './updater-instance';
import './updates.css';

function Progress({ value }: { value: number | null }) {
  if (value === null) return null;
  return (
    <div
      class="update-progress"
      role="progressbar"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={value}
    >
      <span style={{ width: `${value}%` }} />
    </div>
  );
}

/** The bottom banner that offers, follows and reports an update of the desktop program. */
export function UpdateBanner() {
  const situation = updater.situation.value;
  const { version, progress, error } = updater.state.value;
  if (situation === 'ocioso') return null;

  const working = situation === 'baixando' || situation === 'instalando';
  let title: string;
  let text: string;
  if (situation === 'disponivel') {
    title = tx('Atualização disponível') + (version ? tx(' — versão {v}', { v: version }) : '');
    text = t('atualizacao.explicacao');
  } else if (situation === 'baixando') {
    title = tx('Baixando a atualização');
    text = tx('Pode continuar usando enquanto baixa.');
  } else if (situation === 'instalando') {
    title = tx('Instalando a atualização');
    text = tx('O Gastrovia vai reiniciar sozinho em instantes.');
  } else {
    title = t('atualizacao.falhou');
    text = `${error ?? ''} ${tx('O aplicativo continua funcionando normalmente.')}`.trim();
  }

  return (
    <div class="update-banner" role="status" aria-live="polite" data-situation={situation}>
      <span class={working ? 'spin' : undefined}>
        <RefreshIcon size={22} />
      </span>
      <div class="texts">
        <strong>{title}</strong>
        <p>{text}</p>
        {working && <Progress value={progress} />}
      </div>
      {situation === 'disponivel' && (
        <button type="button" class="botao botao-primario" onClick={() => void updater.install()}>
          {t('auditoria.atualizar')}
        </button>
      )}
      {(situation === 'disponivel' || situation === 'erro') && (
        <button
          type="button"
          class="botao"
          aria-label={
            situation === 'disponivel' ? t('atualizacao.agoraNao') : t('atualizacao.fechar')
          }
          onClick={() => updater.dismiss()}
        >
          <CloseIcon />
        </button>
      )}
    </div>
  );
}

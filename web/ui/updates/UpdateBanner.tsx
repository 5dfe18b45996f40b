import { t } from '../core/i18n';
import { CloseIcon, RefreshIcon } from '../core/icons';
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
    title = t('atualizacao.disponivel') + (version ? t('atualizacao.versao', { v: version }) : '');
    text = t('atualizacao.explicacao');
  } else if (situation === 'baixando') {
    title = t('atualizacao.baixando');
    text = t('atualizacao.podeUsar');
  } else if (situation === 'instalando') {
    title = t('atualizacao.instalando');
    text = t('atualizacao.vaiReiniciar');
  } else {
    title = t('atualizacao.falhou');
    text = `${error ?? ''} ${t('atualizacao.continua')}`.trim();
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

import { inReaderLanguage, t } from '../i18n';
import { moeda } from '../format';
import { discardQueuedOrderIfConfirmed } from '../queue/discard-queued-order';
import { queueHeadlines, queuedOrderErrorLine } from '../shell/queue-banners';
import { openSignIn } from './IdentityBox';
import { useShell } from './shell-context';

/** The banners above the current screen, in their fixed order, each only when it applies. */
export function Banners() {
  const shell = useShell();
  const connection = shell.connection.value;
  const syncing = shell.isSyncing.value;
  const error = shell.error.value;
  const queues = {
    orders: shell.queuedOrders.value,
    statuses: shell.queuedStatuses.value,
    writes: shell.queuedWrites.value,
  };
  const headlines = queueHeadlines(queues, moeda);
  const sending = shell.queue.sending.value;

  return (
    <div class="banners">
      {headlines.writes && (
        <div class="banner banner-aviso" role="status">
          <strong>{headlines.writes}</strong> <span>{t('offline.pedidosSalvos')}</span>
        </div>
      )}
      {headlines.statuses && (
        <div class="banner banner-aviso" role="status">
          <strong>{headlines.statuses}</strong> <span>{t('offline.statusSalvo')}</span>
        </div>
      )}
      {headlines.orders && (
        <div class="banner banner-aviso" role="status">
          <strong>{headlines.orders}</strong> <span>{t('offline.cozinhaNaoVe')}</span>
          <button type="button" disabled={sending} onClick={() => void shell.queue.sendNow()}>
            {sending ? t('botao.enviando') : t('botao.tentarEnviarAgora')}
          </button>
          <ul>
            {queues.orders.map((order) => {
              const line = queuedOrderErrorLine(order);
              return (
                line && (
                  <li key={order.clientId}>
                    {line}
                    <button
                      type="button"
                      onClick={() =>
                        void discardQueuedOrderIfConfirmed(shell.queue, order.clientId, `(${line})`)
                      }
                    >
                      {t('kds.descartar')}
                    </button>
                  </li>
                )
              );
            })}
          </ul>
        </div>
      )}
      {connection !== 'connected' && connection !== 'checking' && connection !== 'sem-rede' && (
        <div class="banner banner-info" role="status">
          <strong>{t('conta.dadosLocaisAviso')}</strong> <span>{t('conta.entreParaSalvar')}</span>
          <button type="button" onClick={openSignIn}>
            {t('conta.entrarOuCriar')}
          </button>
        </div>
      )}
      {connection === 'sem-rede' && (
        <div class="banner banner-perigo" role="alert">
          <strong>{t('conta.semConexao')}</strong> <span>{t('offline.lojaComoEstava')}</span>
          <button type="button" disabled={syncing} onClick={() => void shell.refresh()}>
            {syncing ? t('botao.tentando') : t('botao.tentarReconectar')}
          </button>
        </div>
      )}
      {error !== null && (
        <div class="banner banner-perigo" role="alert">
          <span>{inReaderLanguage(error)}</span>
          <button type="button" disabled={syncing} onClick={() => void shell.refresh()}>
            {syncing ? t('conexao.sincronizando') : t('botao.tentarNovamente')}
          </button>
        </div>
      )}
    </div>
  );
}

import { useCallback, useEffect, useRef, useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { TextField } from '../../core/forms/Field';
import { dataHora, moeda, paraDigitar } from '../../core/format';
import { t } from '../../core/i18n';
import { FailureLine } from '../FailureLine';
import { RepeatKey } from '../repeat-key';
import { useSingleAction } from '../use-single-action';
import { nonNegativeAmount, positiveAmount } from './cash-amount';
import type { ClosingResult } from './cash-records';
import type { MovementKind } from './cash-operations';
import { ClosedSessions } from './ClosedSessions';
import { ClosingCard } from './ClosingCard';
import '../floor.css';

/** "Caixa": open the drawer, record drops and top-ups, close it against the count. */
export function CashScreen() {
  const shell = useShell();
  const cash = shell.operations.cash;
  const summary = cash.drawer.value;
  const connected = shell.connection.value === 'connected';
  const [closing, setClosing] = useState<ClosingResult | null>(null);
  const { busy, failure, setFailure, run } = useSingleAction(() => t('caixa.erro.concluir'));
  const [float, setFloat] = useState('');
  const [movement, setMovement] = useState({ valor: '', motivo: '' });
  const [count, setCount] = useState({ contado: '', observacao: '' });
  const [version, setVersion] = useState(0);
  const closeKey = useRef(new RepeatKey());
  const loadHistory = useCallback(() => cash.closedDrawers(), [cash]);

  // Sales taken since the last load show up when the tab is opened.
  useEffect(() => {
    void cash.loadDrawer().catch(() => undefined);
  }, [cash]);

  const open = (event: Event) => {
    event.preventDefault();
    const value = nonNegativeAmount(float);
    if (value === null) {
      setFailure(t('caixa.erro.abertura'));
      return;
    }
    void run(async () => {
      await cash.openDrawer(value);
      setFloat('');
      setClosing(null);
    });
  };

  const move = (kind: MovementKind) => {
    const value = positiveAmount(movement.valor);
    if (value === null) {
      setFailure(t('erro.valorMaiorQueZero'));
      return;
    }
    void run(async () => {
      await cash.moveCash(kind, value, movement.motivo.trim());
      setMovement({ valor: '', motivo: '' });
    });
  };

  const close = (event: Event) => {
    event.preventDefault();
    const value = nonNegativeAmount(count.contado);
    if (value === null) {
      setFailure(t('caixa.erro.contado'));
      return;
    }
    const note = count.observacao.trim();
    void run(async () => {
      const key = closeKey.current.for([summary?.id, value, note]);
      const result = await cash.closeDrawer(value, note, key);
      closeKey.current.succeeded();
      setCount({ contado: '', observacao: '' });
      setClosing(result);
      setVersion((current) => current + 1);
    });
  };

  return (
    <section class="floor-screen" aria-labelledby="screen-title">
      {/* The shell's header shows the title; this one names the screen for screen readers. */}
      <h2 id="screen-title" class="visually-hidden">
        {t('titulo.cash')}
      </h2>
      <fieldset class="cash-body" disabled={busy}>
        {summary === null ? (
          <>
            {closing && <ClosingCard result={closing} />}
            <section class="floor-card" aria-labelledby="cash-none-title">
              <h3 id="cash-none-title">{t('caixa.nenhumAberto')}</h3>
              <p class="floor-note">{t('caixa.explicacao.semCaixa')}</p>
              {connected ? (
                <form class="floor-row" onSubmit={open} noValidate>
                  <TextField
                    label={t('caixa.fundoDeTroco')}
                    inputMode="decimal"
                    placeholder="200"
                    value={float}
                    onValue={setFloat}
                  />
                  <button type="submit" class="botao botao-primario">
                    {busy ? t('caixa.abrindo') : t('caixa.abrir')}
                  </button>
                </form>
              ) : (
                <p class="floor-note">{t('caixa.explicacao.precisaConexao')}</p>
              )}
            </section>
          </>
        ) : (
          <>
            <section class="floor-card cash-open" aria-labelledby="cash-open-title">
              <div class="cash-open-heading">
                <div>
                  <h3 id="cash-open-title">{t('caixa.aberto')}</h3>
                  <p class="floor-note">
                    {t('caixa.desde', { quando: dataHora(summary.aberta_em) })}
                  </p>
                </div>
                <div class="cash-expected">
                  <span>{t('caixa.deveriaHaver')}</span>
                  <strong>{moeda(summary.esperado)}</strong>
                </div>
              </div>
              <dl class="cash-parcels">
                <div>
                  <dt>{t('caixa.parcela.abertura')}</dt>
                  <dd>{moeda(summary.valor_inicial)}</dd>
                  <dd class="cash-note">{t('caixa.parcela.abertura.nota')}</dd>
                </div>
                <div>
                  <dt>{t('caixa.parcela.vendas')}</dt>
                  <dd>{moeda(summary.vendas_em_dinheiro)}</dd>
                  <dd class="cash-note">{t('caixa.parcela.vendas.nota')}</dd>
                </div>
                <div>
                  <dt>{t('caixa.parcela.suprimentos')}</dt>
                  <dd>{moeda(summary.suprimentos)}</dd>
                  <dd class="cash-note">{t('caixa.parcela.suprimentos.nota')}</dd>
                </div>
                <div>
                  <dt>{t('caixa.parcela.sangrias')}</dt>
                  <dd class="cash-text-perigo">− {moeda(summary.sangrias)}</dd>
                  <dd class="cash-note">{t('caixa.parcela.sangrias.nota')}</dd>
                </div>
              </dl>
            </section>
            {connected && (
              <section class="floor-card" aria-labelledby="cash-movement-title">
                <h3 id="cash-movement-title">{t('caixa.sangriaESuprimento')}</h3>
                <p class="floor-note">{t('caixa.explicacao.movimentos')}</p>
                <div class="floor-row">
                  <TextField
                    label={t('caixa.valor')}
                    inputMode="decimal"
                    placeholder="100"
                    value={movement.valor}
                    onValue={(valor) => setMovement({ ...movement, valor })}
                  />
                  <TextField
                    label={t('caixa.motivo')}
                    placeholder={t('caixa.levadoAoCofre')}
                    value={movement.motivo}
                    onValue={(motivo) => setMovement({ ...movement, motivo })}
                  />
                  <div class="floor-buttons">
                    <button type="button" class="botao" onClick={() => move('sangria')}>
                      {t('caixa.sangria')}
                    </button>
                    <button type="button" class="botao" onClick={() => move('suprimento')}>
                      {t('caixa.suprimento')}
                    </button>
                  </div>
                </div>
              </section>
            )}
            {connected && (
              <section class="floor-card" aria-labelledby="cash-close-title">
                <h3 id="cash-close-title">{t('caixa.fecharOCaixa')}</h3>
                <p class="floor-note">{t('caixa.explicacao.fechamento')}</p>
                <form class="floor-row" onSubmit={close} noValidate>
                  <TextField
                    label={t('caixa.contadoNaGaveta')}
                    inputMode="decimal"
                    placeholder={paraDigitar(summary.esperado, 2)}
                    value={count.contado}
                    onValue={(contado) => setCount({ ...count, contado })}
                  />
                  <TextField
                    label={t('caixa.observacao')}
                    placeholder={t('caixa.opcional')}
                    value={count.observacao}
                    onValue={(observacao) => setCount({ ...count, observacao })}
                  />
                  <button type="submit" class="botao botao-primario">
                    {busy ? t('caixa.fechando') : t('caixa.fechar')}
                  </button>
                </form>
              </section>
            )}
          </>
        )}
        <FailureLine text={failure} />
      </fieldset>
      {connected && <ClosedSessions load={loadHistory} version={version} />}
    </section>
  );
}

import { useEffect } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t, tChave } from '../../core/i18n';
import { useUndoWindow } from '../../core/undo/use-undo-window';
import { effectiveServiceRate } from '../orders/kitchen-copy';
import { PAYMENT_METHODS, paymentName } from '../vocabulary/payments';
import { OrderBar } from './OrderBar';
import { OrderLines } from './OrderLines';
import { CustomerFields } from './CustomerFields';
import { posState } from './pos-state';
import { findArea, posTotals } from './totals';
import { useOrderSender } from './use-order-sender';

const CHANNELS = ['Mesa', 'Balcão', 'Delivery'] as const;

/** How long a cleared order can be brought back. */
const CLEAR_UNDO_MS = 5000;

export function CurrentOrder() {
  const shell = useShell();
  const tables = shell.tables.value;
  const areas = shell.deliveryAreas.value;
  const { cart, channel, table, bairro, paymentMethod } = posState;
  const connection = shell.connection.value;

  useEffect(() => {
    if (connection !== 'checking' && tables.length === 0 && channel.value === 'Mesa') {
      channel.value = 'Balcão';
    }
  }, [connection, tables.length, channel]);

  useEffect(() => {
    const first = tables[0];
    if (first && !tables.some((item) => item.number === table.value)) table.value = first.number;
  }, [tables, table]);

  const rate = effectiveServiceRate(shell.unitSettings.value);
  const totals = posTotals({
    lines: cart.value,
    channel: channel.value,
    serviceRate: rate,
    areas,
    bairro: bairro.value,
  });
  const area = channel.value === 'Delivery' ? findArea(areas, bairro.value) : undefined;

  const { send, sending } = useOrderSender(totals);
  const cleared = useUndoWindow(CLEAR_UNDO_MS);
  const clear = () => {
    const lines = cart.value;
    cart.value = [];
    cleared.offer(() => (cart.value = lines));
  };
  // Once a new order is begun, the cleared one is no longer the way back.
  const hasLines = cart.value.length > 0;
  useEffect(() => {
    if (hasLines) cleared.forget();
  }, [hasLines]);
  const sendLabel =
    sending && cart.value.length === 0
      ? t('botao.enviando')
      : paymentMethod.value
        ? t('botao.enviarERegistrar')
        : t('botao.enviarParaCozinha');

  const open = posState.orderOpen.value;
  return (
    <>
      <aside id="pos-order" class="pos-order" data-open={open} aria-labelledby="pos-order-title">
        <header class="pos-order-header">
          <div>
            <p>{t('pdv.pedidoAtual')}</p>
            <h3 id="pos-order-title">{t('pdv.novaComanda')}</h3>
          </div>
          <button type="button" class="botao" disabled={cart.value.length === 0} onClick={clear}>
            {t('pdv.limparPedido')}
          </button>
          <button
            type="button"
            class="botao pos-order-fold"
            aria-label={t('pdv.recolherPedido')}
            onClick={() => (posState.orderOpen.value = false)}
          >
            ⌄
          </button>
        </header>
        <div class="pos-channels" role="group" aria-label={t('pdv.canal')}>
          {CHANNELS.map((name) => (
            <button
              type="button"
              class="botao"
              key={name}
              aria-pressed={channel.value === name}
              disabled={name === 'Mesa' && tables.length === 0}
              title={name === 'Mesa' && tables.length === 0 ? t('aviso.semMesa') : undefined}
              onClick={() => (channel.value = name)}
            >
              {tChave(`canal.${name}`)}
            </button>
          ))}
        </div>
        <CustomerFields />
        {cart.value.length === 0 ? (
          <div class="pos-empty">
            {cleared.pending ? (
              <>
                <strong>{t('pdv.pedidoLimpo')}</strong>
                <button type="button" class="botao" onClick={cleared.undo}>
                  {t('pdv.desfazer')}
                </button>
              </>
            ) : (
              <>
                <strong>{t('pdv.pedidoVazio')}</strong>
                <span>{t('pdv.toqueParaAdicionar')}</span>
              </>
            )}
          </div>
        ) : (
          <OrderLines />
        )}
        <dl class="pos-totals">
          <dt>{t('pdv.subtotal')}</dt>
          <dd>{moeda(totals.subtotal)}</dd>
          {channel.value === 'Mesa' && (
            <>
              <dt>{t('pdv.servicoTaxa', { taxa: rate })}</dt>
              <dd>{moeda(totals.serviceFee)}</dd>
            </>
          )}
          {channel.value === 'Delivery' && bairro.value && (
            <>
              <dt>
                {t('pdv.entrega')}
                {area && area.minutes > 0
                  ? ` · ${t('pdv.minutosEstimados', { n: area.minutes })}`
                  : ''}
              </dt>
              <dd>{moeda(totals.deliveryFee)}</dd>
            </>
          )}
          <dt>{t('pdv.total')}</dt>
          <dd>{moeda(totals.total)}</dd>
        </dl>
        <label>
          {t('pdv.pagamento')}
          <select
            class="campo"
            aria-label={t('pdv.formaDePagamento')}
            value={paymentMethod.value}
            onChange={(event) => (paymentMethod.value = event.currentTarget.value)}
          >
            <option value="">{t('pdv.receberDepois')}</option>
            {PAYMENT_METHODS.map((method) => (
              <option key={method} value={method}>
                {paymentName(method)}
              </option>
            ))}
          </select>
        </label>
        <button
          type="button"
          class="botao botao-primario pos-send"
          disabled={cart.value.length === 0}
          onClick={() => void send()}
        >
          {sendLabel}
        </button>
      </aside>
      <OrderBar total={totals.total} sendLabel={sendLabel} onSend={() => void send()} />
    </>
  );
}

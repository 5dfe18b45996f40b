import { messageOr } from '../../core/queue/failure-text';
import { useEffect, useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import type { OrderInput } from '../orders/order-input';
import { receiptForSent } from '../orders/receipts';
import { effectiveServiceRate, kitchenTicketFor } from '../orders/kitchen-copy';
import { PAYMENT_METHODS } from '../vocabulary/payments';
import { changeQuantity } from './cart';
import { phoneHint } from './phone';
import { posState } from './pos-state';
import { saleMessage } from './sale-message';
import { findArea, posTotals } from './totals';

const CHANNELS = ['Mesa', 'Balcão', 'Delivery'] as const;

/** The order being built: channel, who and where, the lines, totals, payment and the send button. */
export function CurrentOrder() {
  const shell = useShell();
  const tables = shell.tables.value;
  const areas = shell.deliveryAreas.value;
  const customers = shell.customers.value;
  const loyaltyOn = shell.loyalty.value?.active === true;
  const { cart, channel, table, phone, bairro, endereco, customerId, paymentMethod } = posState;
  const [sending, setSending] = useState(false);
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

  const clearCustomerFields = () => {
    cart.value = [];
    bairro.value = '';
    endereco.value = '';
    phone.value = '';
    customerId.value = '';
  };

  const send = async () => {
    const input: OrderInput = {
      items: cart.value,
      orderType: channel.value,
      subtotal: totals.subtotal,
      serviceFee: totals.serviceFee,
      total: totals.total,
    };
    if (channel.value === 'Mesa') input.tableNumber = table.value;
    if (paymentMethod.value) input.paymentMethod = paymentMethod.value;
    if (channel.value === 'Delivery' && bairro.value.trim()) input.bairro = bairro.value;
    if (channel.value === 'Delivery' && endereco.value.trim()) input.endereco = endereco.value;
    if (customerId.value) input.customerId = customerId.value;
    if (channel.value !== 'Mesa' && phone.value.trim()) input.telefone = phone.value;
    // The order leaves the form at once, so the next customer can be served
    // while it travels; a failure puts it back unless a new order was begun.
    const taken = {
      cart: cart.value,
      bairro: bairro.value,
      endereco: endereco.value,
      phone: phone.value,
      customerId: customerId.value,
    };
    clearCustomerFields();
    setSending(true);
    try {
      const created = await shell.operations.orders.createOrder(input);
      const now = new Date();
      posState.lastReceipt.value = receiptForSent(input, created, shell.unitSettings.value, now);
      shell.toast(saleMessage(created, input.paymentMethod));
      const kitchenFailure = await shell.operations.orders.printKitchenCopy(
        kitchenTicketFor(input, created, shell.products.value, now),
      );
      if (kitchenFailure) shell.toast(kitchenFailure);
    } catch (failure) {
      if (cart.value.length === 0) {
        cart.value = taken.cart;
        bairro.value = taken.bairro;
        endereco.value = taken.endereco;
        phone.value = taken.phone;
        customerId.value = taken.customerId;
      }
      shell.toast(messageOr(failure, t('erro.pedido.criar')));
    } finally {
      setSending(false);
    }
  };

  return (
    <aside class="pos-order" aria-labelledby="pos-order-title">
      <header>
        <p>{t('pdv.pedidoAtual')}</p>
        <h3 id="pos-order-title">{t('pdv.novaComanda')}</h3>
        <button type="button" aria-label={t('pdv.limparPedido')} onClick={() => (cart.value = [])}>
          ×
        </button>
      </header>
      <div class="pos-channels" role="group" aria-label="Canal">
        {CHANNELS.map((name) => (
          <button
            type="button"
            key={name}
            aria-pressed={channel.value === name}
            disabled={name === 'Mesa' && tables.length === 0}
            title={name === 'Mesa' && tables.length === 0 ? t('aviso.semMesa') : undefined}
            onClick={() => (channel.value = name)}
          >
            {name}
          </button>
        ))}
      </div>
      {channel.value === 'Mesa' && (
        <label>
          {t('pdv.mesa')}
          <select
            value={table.value}
            onChange={(event) => (table.value = Number(event.currentTarget.value))}
          >
            {tables.map((item) => (
              <option key={item.id} value={item.number}>
                {String(item.number).padStart(2, '0')}
              </option>
            ))}
          </select>
        </label>
      )}
      {channel.value !== 'Mesa' && (
        <label>
          {t('pdv.telefoneCliente')}
          <input
            type="tel"
            inputMode="tel"
            placeholder={t('pdv.telefoneExemplo')}
            value={phone.value}
            onInput={(event) => (phone.value = event.currentTarget.value)}
          />
          <small>{phoneHint(phone.value)}</small>
        </label>
      )}
      {channel.value === 'Delivery' && (
        <>
          {areas.length === 0 ? (
            <p class="pos-note">{t('pdv.semAreas')}</p>
          ) : (
            <label>
              {t('pdv.bairro')}
              <select
                value={bairro.value}
                onChange={(event) => (bairro.value = event.currentTarget.value)}
              >
                <option value="">{t('pdv.escolhaBairro')}</option>
                {areas.map((item) => (
                  <option key={item.name} value={item.name}>
                    {item.name}
                  </option>
                ))}
              </select>
              {area && !area.active && <small>{t('pdv.bairroNaoAtendido')}</small>}
            </label>
          )}
          <label>
            {t('pdv.endereco')}
            <input
              placeholder={t('pdv.enderecoAjuda')}
              value={endereco.value}
              onInput={(event) => (endereco.value = event.currentTarget.value)}
            />
          </label>
        </>
      )}
      {loyaltyOn && customers.length > 0 && (
        <label>
          {t('pdv.clienteFiel')}
          <select
            value={customerId.value}
            onChange={(event) => (customerId.value = event.currentTarget.value)}
          >
            <option value="">{t('pdv.semCliente')}</option>
            {customers.map((customer) => (
              <option key={customer.id} value={customer.id}>
                {customer.phone ? `${customer.name} — ${customer.phone}` : customer.name}
              </option>
            ))}
          </select>
        </label>
      )}
      {cart.value.length === 0 ? (
        <div class="pos-empty">
          <strong>{t('pdv.pedidoVazio')}</strong>
          <span>{t('pdv.toqueParaAdicionar')}</span>
        </div>
      ) : (
        <ul class="pos-lines">
          {cart.value.map((line) => (
            <li key={line.id}>
              <span aria-hidden="true">{line.emoji}</span>
              <span>{line.name}</span>
              <span>{moeda(line.price * line.quantity)}</span>
              <button
                type="button"
                aria-label={t('pdv.diminuir')}
                onClick={() => (cart.value = changeQuantity(cart.value, line.id, -1))}
              >
                −
              </button>
              <span>{line.quantity}</span>
              <button
                type="button"
                aria-label={t('pdv.aumentar')}
                onClick={() => (cart.value = changeQuantity(cart.value, line.id, 1))}
              >
                +
              </button>
            </li>
          ))}
        </ul>
      )}
      <dl class="pos-totals">
        <dt>{t('pdv.subtotal')}</dt>
        <dd>{moeda(totals.subtotal)}</dd>
        {channel.value === 'Mesa' && (
          <>
            <dt>{`Serviço (${rate}%)`}</dt>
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
          aria-label={t('pdv.formaDePagamento')}
          value={paymentMethod.value}
          onChange={(event) => (paymentMethod.value = event.currentTarget.value)}
        >
          <option value="">{t('pdv.receberDepois')}</option>
          {PAYMENT_METHODS.map((method) => (
            <option key={method} value={method}>
              {method}
            </option>
          ))}
        </select>
      </label>
      <button
        type="button"
        class="pos-send"
        disabled={cart.value.length === 0}
        onClick={() => void send()}
      >
        {sending && cart.value.length === 0
          ? t('botao.enviando')
          : paymentMethod.value
            ? t('botao.enviarERegistrar')
            : t('botao.enviarParaCozinha')}
      </button>
    </aside>
  );
}

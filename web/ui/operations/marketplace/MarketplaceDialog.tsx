import { useState } from 'preact/hooks';
import { Field, TextField } from '../../core/forms/Field';
import { moeda, paraDigitar } from '../../core/format';
import { t } from '../../core/i18n';
import { FailureLine } from '../FailureLine';
import { FloorDialog } from '../FloorDialog';
import { useSingleAction } from '../use-single-action';
import { originName } from '../vocabulary/payments';
import { draftTotals } from './draft-totals';
import type { MarketplaceOrder } from './register-order';
import { readMarketplaceAmount } from './marketplace-amount';
import { parseMarketplaceItems } from './parse-items';

const ORIGINS = ['ifood', '99food', 'rappi', 'keeta', 'ubereats'] as const;

interface Draft {
  origem: string;
  numero: string;
  canal: 'delivery' | 'counter';
  itens: string;
  cliente: string;
  telefone: string;
  endereco: string;
  taxa: string;
  desconto: string;
  totalPago: string;
}

const EMPTY: Draft = {
  origem: 'ifood',
  numero: '',
  canal: 'delivery',
  itens: '',
  cliente: '',
  telefone: '',
  endereco: '',
  taxa: '',
  desconto: '',
  totalPago: '',
};

/**
 * "Lançar pedido de marketplace": an order received on a delivery app, typed
 * in as free text at the price the customer paid there. Each amount shows
 * what was read beside it, so "5.50" is seen as R$ 5,50 before sending.
 */
export function MarketplaceDialog(props: {
  send: (order: MarketplaceOrder) => Promise<unknown>;
  onSent: (message: string) => void;
  onClose: () => void;
}) {
  const [draft, setDraft] = useState<Draft>(EMPTY);
  const { busy, failure, setFailure, run } = useSingleAction(() => t('marketplace.erro.gravar'));
  const items = parseMarketplaceItems(draft.itens);
  const totals = draftTotals(items, {
    fee: draft.taxa,
    discount: draft.desconto,
    totalPaid: draft.totalPago,
  });
  const set = (field: keyof Draft, text: string) => setDraft({ ...draft, [field]: text });
  const edit = (field: keyof Draft) => (event: Event) =>
    set(field, (event.currentTarget as HTMLSelectElement | HTMLTextAreaElement).value);

  const submit = (event: Event) => {
    event.preventDefault();
    if (draft.numero.trim() === '') {
      setFailure(t('marketplace.erro.numero'));
      return;
    }
    if (items.length === 0) {
      setFailure(t('marketplace.erro.itens'));
      return;
    }
    const number = draft.numero.trim();
    void run(async () => {
      await props.send({
        origem: draft.origem,
        origemPedidoId: number,
        canal: draft.canal,
        cliente: draft.cliente.trim(),
        telefone: draft.telefone.trim(),
        endereco: draft.endereco.trim(),
        itens: items,
        taxaEntrega: totals.fee,
        desconto: totals.discount,
        total: totals.total,
      });
      props.onSent(t('marketplace.lancado', { numero: number }));
    });
  };

  const amountField = (field: 'taxa' | 'desconto' | 'totalPago', label: string) => {
    const placeholder =
      field === 'totalPago' && totals.computed !== 0 ? moeda(totals.computed) : paraDigitar(0, 2);
    const typed = draft[field];
    const readId = `market-${field}-read`;
    return (
      <TextField
        class="market-amount"
        label={label}
        inputMode="decimal"
        placeholder={placeholder}
        value={typed}
        aria-describedby={readId}
        onValue={(text) => set(field, text)}
        note={
          <small id={readId} aria-live="polite">
            {typed.trim() === ''
              ? ''
              : t('marketplace.lido', { valor: moeda(readMarketplaceAmount(typed)) })}
          </small>
        }
      />
    );
  };

  return (
    <FloorDialog
      id="marketplace"
      title={t('marketplace.titulo')}
      subtitle={t('marketplace.sub')}
      busy={busy}
      wide
      onClose={props.onClose}
    >
      <form class="market-layout" onSubmit={submit} noValidate>
        <fieldset class="market-fields" disabled={busy}>
          <Field label={t('marketplace.deOnde')}>
            <select class="campo" value={draft.origem} onChange={edit('origem')}>
              {ORIGINS.map((key) => (
                <option key={key} value={key}>
                  {originName(key)}
                </option>
              ))}
            </select>
          </Field>
          <TextField
            label={
              <span>
                {t('marketplace.numero')} <span aria-hidden="true">*</span>
              </span>
            }
            required
            placeholder="4821"
            value={draft.numero}
            onValue={(text) => set('numero', text)}
          />
          <Field label={t('marketplace.entregaOuRetirada')}>
            <select class="campo" value={draft.canal} onChange={edit('canal')}>
              <option value="delivery">{t('marketplace.canal.entrega')}</option>
              <option value="counter">{t('marketplace.canal.retirada')}</option>
            </select>
          </Field>
          <Field
            class="market-wide"
            label={t('marketplace.itens')}
            note={<small id="market-items-help">{t('marketplace.itensAjuda')}</small>}
          >
            <textarea
              class="campo market-items"
              rows={4}
              placeholder={`2x Pizza Calabresa ${paraDigitar(37.9, 2)}\n1x Suco Natural ${paraDigitar(9.5, 2)}`}
              aria-describedby="market-items-help"
              value={draft.itens}
              onInput={edit('itens')}
            />
          </Field>
          <TextField
            label={t('marketplace.cliente')}
            placeholder={t('marketplace.clienteAjuda')}
            value={draft.cliente}
            onValue={(text) => set('cliente', text)}
          />
          <TextField
            label={t('marketplace.telefone')}
            type="tel"
            placeholder={t('marketplace.telefoneAjuda')}
            value={draft.telefone}
            onValue={(text) => set('telefone', text)}
          />
          {draft.canal === 'delivery' && (
            <TextField
              class="market-wide"
              label={t('marketplace.endereco')}
              placeholder={t('marketplace.enderecoAjuda')}
              value={draft.endereco}
              onValue={(text) => set('endereco', text)}
            />
          )}
          {amountField('taxa', t('marketplace.entrega'))}
          {amountField('desconto', t('marketplace.desconto'))}
          {amountField('totalPago', t('marketplace.totalPago'))}
        </fieldset>
        <section class="market-preview" aria-labelledby="market-preview-title">
          <h3 id="market-preview-title">{t('marketplace.previa')}</h3>
          {items.length === 0 ? (
            <p class="floor-note">{t('marketplace.previaVazia')}</p>
          ) : (
            <>
              <ul class="market-lines">
                {items.map((item, index) => (
                  <li key={index}>
                    <span>{item.quantity} ×</span>
                    <span>{item.name}</span>
                    <span>
                      {item.unit_price > 0 ? moeda(item.quantity * item.unit_price) : '—'}
                    </span>
                  </li>
                ))}
              </ul>
              <dl class="market-totals">
                <dt>{t('marketplace.itens')}</dt>
                <dd>{moeda(totals.items)}</dd>
                {totals.fee > 0 && (
                  <>
                    <dt>{t('marketplace.entrega')}</dt>
                    <dd>{moeda(totals.fee)}</dd>
                  </>
                )}
                {totals.discount > 0 && (
                  <>
                    <dt>{t('marketplace.desconto')}</dt>
                    <dd>− {moeda(totals.discount)}</dd>
                  </>
                )}
                <dt>{t('marketplace.total')}</dt>
                <dd>{moeda(totals.total)}</dd>
              </dl>
              {totals.difference !== null && (
                <p class="market-warning" role="status">
                  {t('marketplace.diferenca', { valor: moeda(totals.difference) })}
                </p>
              )}
            </>
          )}
          <FailureLine text={failure} />
          <div class="market-buttons">
            <button type="button" class="botao" disabled={busy} onClick={props.onClose}>
              {t('modal.cancelar')}
            </button>
            <button
              type="submit"
              class="botao botao-primario"
              disabled={busy || draft.numero.trim() === '' || items.length === 0}
            >
              {busy ? t('marketplace.gravando') : t('marketplace.lancar')}
            </button>
          </div>
        </section>
      </form>
    </FloorDialog>
  );
}

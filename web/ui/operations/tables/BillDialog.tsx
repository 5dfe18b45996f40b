import { useEffect, useRef, useState } from 'preact/hooks';
import { Field, TextField } from '../../core/forms/Field';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import { positiveAmount } from '../cash/cash-amount';
import { FailureLine } from '../FailureLine';
import { FloorDialog } from '../FloorDialog';
import { RepeatKey } from '../repeat-key';
import { PAYMENT_METHODS, paymentName } from '../vocabulary/payments';
import { afterPayment, amountFieldText, peopleFrom, splitBill } from './bill-split';
import type { TabLine } from './tab-lines';
import type { Bill } from './table-replies';
import type { TableOperations } from './table-operations';

const padded = (number: number) => String(number).padStart(2, '0');

/**
 * "Conta da mesa NN": the tab's figures from the backend, split among people
 * to the cent, and payments taken one at a time, each with its own method,
 * until the bill is settled.
 */
export function BillDialog(props: {
  tableNumber: number;
  orderIds: readonly string[];
  lines: readonly TabLine[];
  operations: Pick<TableOperations, 'openBill' | 'receivePayment'>;
  onClose: () => void;
}) {
  const [bill, setBill] = useState<Bill | null>(null);
  const [people, setPeople] = useState(1);
  const [amount, setAmount] = useState('');
  const [method, setMethod] = useState<string>(PAYMENT_METHODS[0]);
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const sending = useRef(false);
  const repeatKey = useRef(new RepeatKey());

  useEffect(() => {
    props.operations
      .openBill(props.orderIds)
      .then((opened) => {
        setBill(opened);
        setAmount(amountFieldText(opened.restante));
      })
      .catch((error: unknown) => setFailure(messageOr(error, t('conta.erro.abrir'))));
    // The bill is read once, when the dialog opens.
  }, []);

  const shares = bill ? splitBill(bill.restante, people) : [];
  const settled = bill !== null && bill.restante <= 0;

  const changePeople = (typed: string) => {
    const count = peopleFrom(typed);
    setPeople(count);
    if (bill) setAmount(amountFieldText(splitBill(bill.restante, count)[0] ?? 0));
  };

  const receive = async (event: Event) => {
    event.preventDefault();
    if (sending.current || !bill) return;
    const value = positiveAmount(amount);
    if (value === null) {
      setFailure(t('erro.valorMaiorQueZero'));
      return;
    }
    sending.current = true;
    setBusy(true);
    setFailure(null);
    try {
      const key = repeatKey.current.for([props.orderIds, value, method]);
      const paid = await props.operations.receivePayment(props.orderIds, value, method, key);
      repeatKey.current.succeeded();
      const next = afterPayment(paid.restante, people);
      setBill(paid);
      setPeople(next.people);
      setAmount(next.amount);
    } catch (error) {
      setFailure(messageOr(error, t('conta.erro.receber')));
    } finally {
      sending.current = false;
      setBusy(false);
    }
  };

  return (
    <FloorDialog
      id="bill"
      title={t('conta.titulo', { mesa: padded(props.tableNumber) })}
      subtitle={bill ? t('conta.pedidos', { n: bill.pedidos }) : t('conta.abrindo')}
      busy={busy}
      onClose={props.onClose}
    >
      {bill && (
        <dl class="bill-figures">
          <div>
            <dt>{t('conta.total')}</dt>
            <dd>{moeda(bill.devido)}</dd>
          </div>
          <div>
            <dt>{t('conta.recebido')}</dt>
            <dd>{moeda(bill.recebido)}</dd>
          </div>
          <div class={settled ? 'bill-settled' : undefined}>
            <dt>{t('conta.faltaReceber')}</dt>
            <dd>{moeda(bill.restante)}</dd>
          </div>
        </dl>
      )}
      {props.lines.length > 0 && (
        <ul class="bill-lines" aria-label={t('conta.itens')}>
          {props.lines.map((line) => (
            <li key={line.name}>
              <span>{line.quantity} ×</span>
              <span>{line.name}</span>
            </li>
          ))}
        </ul>
      )}
      {settled && <p class="bill-settled-line">{t('conta.quitada')}</p>}
      {bill && !settled && (
        <form class="bill-payment" onSubmit={receive} noValidate>
          <div class="bill-split">
            <label for="bill-people">{t('conta.dividirPor')}</label>
            <input
              id="bill-people"
              class="campo"
              type="number"
              min={1}
              inputMode="numeric"
              aria-label={t('conta.numeroDePessoas')}
              value={people}
              disabled={busy}
              onChange={(event) => changePeople(event.currentTarget.value)}
            />
            <span>
              {people === 1
                ? t('conta.contaInteira')
                : t('conta.cada', { valor: moeda(shares[0] ?? 0) })}
            </span>
          </div>
          {people > 1 && (
            <p class="bill-shares">
              {shares.map((share) => moeda(share)).join(' · ')} — {t('conta.parteDeCadaVez')}
            </p>
          )}
          <div class="bill-fields">
            <TextField
              label={t('conta.valorRecebido')}
              inputMode="decimal"
              value={amount}
              disabled={busy}
              onValue={setAmount}
            />
            <Field label={t('conta.forma')}>
              <select
                class="campo"
                value={method}
                disabled={busy}
                onChange={(event) => setMethod(event.currentTarget.value)}
              >
                {PAYMENT_METHODS.map((name) => (
                  <option key={name} value={name}>
                    {paymentName(name)}
                  </option>
                ))}
              </select>
            </Field>
            <button type="submit" class="botao botao-primario" disabled={busy}>
              {busy ? t('conta.recebendo') : t('conta.receber')}
            </button>
          </div>
        </form>
      )}
      <FailureLine text={failure} />
    </FloorDialog>
  );
}

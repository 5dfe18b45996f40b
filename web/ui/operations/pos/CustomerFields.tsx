import { useShell } from '../../core/dashboard/shell-context';
import { Field, TextField } from '../../core/forms/Field';
import { t } from '../../core/i18n';
import { phoneHint } from './phone';
import { posState } from './pos-state';
import { findArea } from './totals';

/** Who and where the order is for: the table, or the phone and address, and the loyal customer. */
export function CustomerFields() {
  const shell = useShell();
  const tables = shell.tables.value;
  const areas = shell.deliveryAreas.value;
  const customers = shell.customers.value;
  const loyaltyOn = shell.loyalty.value?.active === true;
  const { channel, table, phone, bairro, endereco, customerId } = posState;
  const area = channel.value === 'Delivery' ? findArea(areas, bairro.value) : undefined;
  return (
    <>
      {channel.value === 'Mesa' && (
        <Field label={t('pdv.mesa')}>
          <select
            class="campo"
            value={table.value}
            onChange={(event) => (table.value = Number(event.currentTarget.value))}
          >
            {tables.map((item) => (
              <option key={item.id} value={item.number}>
                {String(item.number).padStart(2, '0')}
              </option>
            ))}
          </select>
        </Field>
      )}
      {channel.value !== 'Mesa' && (
        <TextField
          label={t('pdv.telefoneCliente')}
          type="tel"
          inputMode="tel"
          placeholder={t('pdv.telefoneExemplo')}
          value={phone.value}
          onValue={(text) => (phone.value = text)}
          note={<small>{phoneHint(phone.value)}</small>}
        />
      )}
      {channel.value === 'Delivery' && (
        <>
          {areas.length === 0 ? (
            <p class="pos-note">{t('pdv.semAreas')}</p>
          ) : (
            <Field
              label={t('pdv.bairro')}
              note={area && !area.active && <small>{t('pdv.bairroNaoAtendido')}</small>}
            >
              <select
                class="campo"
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
            </Field>
          )}
          <TextField
            label={t('pdv.endereco')}
            placeholder={t('pdv.enderecoAjuda')}
            value={endereco.value}
            onValue={(text) => (endereco.value = text)}
          />
        </>
      )}
      {loyaltyOn && customers.length > 0 && (
        <Field label={t('pdv.clienteFiel')}>
          <select
            class="campo"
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
        </Field>
      )}
    </>
  );
}

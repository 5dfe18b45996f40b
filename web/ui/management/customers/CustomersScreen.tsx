import { useState } from 'preact/hooks';
import { Avatar } from '../../core/avatar/Avatar';
import { RecordFormDialog } from '../../core/forms/RecordFormDialog';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import type { Customer } from '../../core/shell/records';
import { MetricCard, MetricCards } from '../cards/MetricCard';
import { customerFields, customerFromForm } from './customer-form';
import { customerMetrics } from './customer-metrics';
import { RedeemRow } from './RedeemRow';
import '../management.css';

/** "Clientes": who buys, how often and how much, and their points when the programme is on. */
export function CustomersScreen() {
  const shell = useShell();
  const customers = shell.customers.value;
  const loyalty = shell.loyalty.value;
  const programmeOn = loyalty?.active === true;
  const balances = new Map(
    shell.pointBalances.value.map((entry) => [entry.customerId, entry.points]),
  );
  const [editing, setEditing] = useState<Customer | 'novo' | null>(null);
  const [redeeming, setRedeeming] = useState<string | null>(null);
  const metrics = customerMetrics(customers);
  const current = editing === 'novo' ? null : editing;

  return (
    <div class="management">
      <MetricCards>
        <MetricCard
          label={t('clientes.cadastrados')}
          value={String(metrics.count)}
          hint={t('clientes.naBaseDaUnidade')}
        />
        <MetricCard
          label={t('clientes.taxaDeRetorno')}
          value={`${metrics.returnRate}%`}
          hint={t('clientes.comMaisDeUmPedido')}
        />
        <MetricCard
          label={t('clientes.ticketPorCliente')}
          value={moeda(metrics.spendPerActive)}
          hint={t('clientes.faturamentoPorAtivo')}
        />
      </MetricCards>
      <section class="panel">
        <div class="panel-header">
          <h2>{t('clientes.recentes')}</h2>
          <button type="button" class="botao botao-primario" onClick={() => setEditing('novo')}>
            {t('clientes.novo')}
          </button>
        </div>
        {customers.length === 0 && <p class="empty-note">{t('clientes.semClientes')}</p>}
        <ul class="customer-list">
          {customers.map((customer) => {
            const balance = balances.get(customer.id) ?? 0;
            return (
              <li
                key={customer.id}
                class={customer.pendente ? 'pendente' : undefined}
                data-customer={customer.name}
              >
                <div class="customer-row">
                  <Avatar name={customer.name} large />
                  <div class="customer-name">
                    <strong>{customer.name}</strong>
                    <small>{customer.phone}</small>
                  </div>
                  <span>{t('clientes.pedidos', { n: customer.orders })}</span>
                  <span class="numero">{moeda(customer.total)}</span>
                  {programmeOn && (
                    <span class="customer-points">
                      {balance > 0
                        ? t('fidelidade.pontos', { pontos: balance })
                        : t('fidelidade.semPontos')}
                    </span>
                  )}
                  <span class="row-actions">
                    {programmeOn && balance > 0 && (
                      <button
                        type="button"
                        class="botao"
                        aria-expanded={redeeming === customer.id}
                        aria-label={`${t('fidelidade.resgatar')} — ${customer.name}`}
                        onClick={() => setRedeeming(redeeming === customer.id ? null : customer.id)}
                      >
                        {t('fidelidade.resgatar')}
                      </button>
                    )}
                    <button
                      type="button"
                      class="icon-button"
                      aria-label={t('clientes.editar', { nome: customer.name })}
                      onClick={() => setEditing(customer)}
                    >
                      <span aria-hidden="true">✏️</span>
                    </button>
                  </span>
                </div>
                {programmeOn && redeeming === customer.id && (
                  <RedeemRow
                    customer={customer}
                    balance={balance}
                    realsPerPoint={loyalty.realsPerPoint}
                    onDone={() => setRedeeming(null)}
                  />
                )}
              </li>
            );
          })}
        </ul>
      </section>
      {editing !== null && (
        <RecordFormDialog
          key={`cliente:${current?.id ?? 'novo'}`}
          title={current ? t('clientes.editar', { nome: current.name }) : t('form.cliente.titulo')}
          subtitle={t('form.cliente.sub')}
          submitLabel={current ? t('form.produto.editar.enviar') : t('form.cliente.enviar')}
          fields={customerFields(current)}
          onSubmit={async (values) => {
            const data = customerFromForm(values);
            if (current) {
              await shell.operations.customers.updateCustomer(current.id, data);
              shell.toast(t('clientes.atualizado', { nome: data.name }));
            } else {
              await shell.operations.customers.createCustomer(data);
              shell.toast(t('clientes.cadastrado', { nome: data.name }));
            }
          }}
          onClose={() => setEditing(null)}
        />
      )}
    </div>
  );
}

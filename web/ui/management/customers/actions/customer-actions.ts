import type { Customer } from '../../../core/shell/records';
import { randomUuid } from '../../../core/random-uuid';
import { queueStoreWrite, tryWrite } from '../../store-writes';
import type { CustomerData, CustomersShell } from '../customers-shell';
import { saveCustomer } from '../save-customer';

const saveAndReload =
  (shell: CustomersShell, teamId: string, id: string, data: CustomerData) => async () => {
    await saveCustomer(shell.client, teamId, id, data);
    await shell.refresh();
  };

/**
 * `createCustomer`: saved at once when connected; without network it is
 * queued as "cliente" and shown pending at the top of the list.
 */
export async function createCustomer(shell: CustomersShell, data: CustomerData): Promise<void> {
  const teamId = shell.teamId.value;
  const id = teamId ? randomUuid() : `demo-customer-${Date.now()}`;
  if (teamId && (await tryWrite(shell, saveAndReload(shell, teamId, id, data)))) return;
  if (teamId)
    queueStoreWrite(shell, {
      alvo: id,
      entidade: 'cliente',
      operacao: 'criar',
      dados: { ...data },
    });
  const created: Customer = {
    id,
    ...data,
    orders: 0,
    total: 0,
    ...(teamId ? { pendente: true } : {}),
  };
  shell.customers.value = [created, ...shell.customers.value];
}

/**
 * Changes a customer's name, phone, e-mail and notes, queued offline like a
 * creation. Past orders keep the name they were taken under.
 */
export async function updateCustomer(
  shell: CustomersShell,
  id: string,
  data: CustomerData,
): Promise<void> {
  const teamId = shell.teamId.value;
  const remote = teamId !== null && !id.startsWith('demo-');
  if (teamId && remote && (await tryWrite(shell, saveAndReload(shell, teamId, id, data)))) return;
  if (remote)
    queueStoreWrite(shell, {
      alvo: id,
      entidade: 'cliente',
      operacao: 'atualizar',
      dados: { ...data },
    });
  shell.customers.value = shell.customers.value.map((customer) =>
    customer.id === id ? { ...customer, ...data, ...(remote ? { pendente: true } : {}) } : customer,
  );
}

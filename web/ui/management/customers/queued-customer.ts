import type { CustomerData } from './customers-shell';

const text = (value: unknown): string => (typeof value === 'string' ? value.trim() : '');

/** The customer data of a queued "cliente" entry, each field read by its type. */
export function queuedCustomerData(dados: Record<string, unknown>): CustomerData {
  const email = text(dados.email);
  const notes = text(dados.notes);
  return {
    name: text(dados.name),
    phone: text(dados.phone),
    ...(email ? { email } : {}),
    ...(notes ? { notes } : {}),
  };
}

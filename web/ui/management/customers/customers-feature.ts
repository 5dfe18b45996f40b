import { defineFeature } from '../../core/dashboard/shell-feature';
import { t } from '../../core/i18n';
import { createCustomer, updateCustomer } from './actions/customer-actions';
import { redeemPoints, saveLoyalty } from './actions/loyalty-actions';
import type { CustomerData } from './customers-shell';
import type { LoyaltyRule } from './loyalty-rule';
import { queuedCustomerData } from './queued-customer';
import { saveCustomer } from './save-customer';

/** The "Clientes" tab's operations and the points card's, and how offline customer saves are sent. */
export const customersFeature = defineFeature('customers', (shell) => ({
  operations: {
    createCustomer: (data: CustomerData) => createCustomer(shell, data),
    updateCustomer: (id: string, data: CustomerData) => updateCustomer(shell, id, data),
    saveLoyalty: (rule: LoyaltyRule) => saveLoyalty(shell, rule),
    redeemPoints: (customerId: string, points: number) => redeemPoints(shell, customerId, points),
  },
  senders: {
    writes: {
      cliente: (entry) => {
        const teamId = shell.teamId.value;
        if (!teamId) return Promise.reject(new Error(t('erro.semLoja')));
        return saveCustomer(shell.client, teamId, entry.alvo, queuedCustomerData(entry.dados));
      },
    },
  },
}));

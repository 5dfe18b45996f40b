import { backendErrorText } from '../../../core/backend/error-text';
import { requireStore, unwrap } from '../../store-writes';
import type { CustomersShell } from '../customers-shell';
import type { LoyaltyRule } from '../loyalty-rule';

/** `salvarFidelidade`: stores the store's points programme. Needs the connection. */
export async function saveLoyalty(shell: CustomersShell, rule: LoyaltyRule): Promise<void> {
  const teamId = requireStore(shell);
  await unwrap(
    shell.client.from('restaurant_loyalty_settings').upsert(
      {
        team_id: teamId,
        ativo: rule.active,
        pontos_por_real: rule.pointsPerReal,
        reais_por_ponto: rule.realsPerPoint,
        minimo_para_resgatar: rule.minimumToRedeem,
        updated_at: new Date().toISOString(),
      },
      { onConflict: 'team_id' },
    ),
  );
  await shell.refresh();
}

/**
 * `resgatarPontos`: the backend checks the balance and the minimum and
 * answers the new balance, which replaces this customer's balance only.
 */
export async function redeemPoints(
  shell: CustomersShell,
  customerId: string,
  points: number,
): Promise<number> {
  const teamId = requireStore(shell);
  const { data, error } = await shell.client.rpc('resgatar_pontos', {
    p_team_id: teamId,
    p_customer_id: customerId,
    p_pontos: points,
  });
  if (error) throw new Error(backendErrorText(error), { cause: error });
  const balance = Number(data);
  shell.pointBalances.value = [
    ...shell.pointBalances.value.filter((entry) => entry.customerId !== customerId),
    { customerId, points: balance },
  ];
  return balance;
}

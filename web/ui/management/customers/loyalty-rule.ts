import { readTypedNumber } from '../../core/forms/typed-number';

/** The store's points programme, as the screens hold it. */
export interface LoyaltyRule {
  ativo: boolean;
  pontosPorReal: number;
  reaisPorPonto: number;
  minimoParaResgatar: number;
}

/** What the settings card shows for a store that never saved a programme. */
export const DEFAULT_LOYALTY_RULE: LoyaltyRule = {
  ativo: true,
  pontosPorReal: 1,
  reaisPorPonto: 0.01,
  minimoParaResgatar: 100,
};

/** The card's three inputs, as typed. */
export interface LoyaltyInputs {
  pontosPorReal: string;
  reaisPorPonto: string;
  minimoParaResgatar: string;
}

/** Empty reads as 0; text that is not a number falls back to the default. */
function typed(text: string, fallback: number): number {
  if (text.trim() === '') return 0;
  const value = readTypedNumber(text);
  return Number.isFinite(value) ? value : fallback;
}

export function ruleFromInputs(ativo: boolean, inputs: LoyaltyInputs): LoyaltyRule {
  return {
    ativo,
    pontosPorReal: typed(inputs.pontosPorReal, 1),
    reaisPorPonto: typed(inputs.reaisPorPonto, 0.01),
    minimoParaResgatar: Math.max(0, Math.floor(typed(inputs.minimoParaResgatar, 0))),
  };
}

export function inputsFromRule(rule: LoyaltyRule): LoyaltyInputs {
  const text = (value: number) => String(value).replace('.', ',');
  return {
    pontosPorReal: text(rule.pontosPorReal),
    reaisPorPonto: text(rule.reaisPorPonto),
    minimoParaResgatar: String(rule.minimoParaResgatar),
  };
}

export const EXAMPLE_SPEND = 100;

/** The example under the card: what R$ 100 earns and what those points give back. */
export function loyaltyExample(rule: LoyaltyRule): {
  gasto: number;
  pontos: number;
  volta: number;
} {
  // 100 × 0,29 is 28.999… in binary: round away the float noise before
  // taking the whole part, as the backend does in exact decimals.
  const pontos = Math.floor(Number((EXAMPLE_SPEND * rule.pontosPorReal).toFixed(6)));
  return { gasto: EXAMPLE_SPEND, pontos, volta: pontos * rule.reaisPorPonto };
}

/** The points typed in a redemption row: the whole part, or null when it is not above zero. */
export function pointsToRedeem(text: string): number | null {
  const points = Math.floor(readTypedNumber(text));
  return Number.isFinite(points) && points > 0 ? points : null;
}

import { readTypedNumber } from '../../core/forms/typed-number';
import { paraDigitar } from '../../core/format';

/** The store's points programme, as the screens hold it. */
export interface LoyaltyRule {
  active: boolean;
  pointsPerReal: number;
  realsPerPoint: number;
  minimumToRedeem: number;
}

/** What the settings card shows for a store that never saved a programme. */
export const DEFAULT_LOYALTY_RULE: LoyaltyRule = {
  active: true,
  pointsPerReal: 1,
  realsPerPoint: 0.01,
  minimumToRedeem: 100,
};

/** The card's three inputs, as typed. */
export interface LoyaltyInputs {
  pointsPerReal: string;
  realsPerPoint: string;
  minimumToRedeem: string;
}

/** Empty reads as 0; text that is not a number falls back to the default. */
function typed(text: string, fallback: number): number {
  if (text.trim() === '') return 0;
  const value = readTypedNumber(text);
  return Number.isFinite(value) ? value : fallback;
}

export function ruleFromInputs(active: boolean, inputs: LoyaltyInputs): LoyaltyRule {
  return {
    active,
    pointsPerReal: typed(inputs.pointsPerReal, 1),
    realsPerPoint: typed(inputs.realsPerPoint, 0.01),
    minimumToRedeem: Math.max(0, Math.floor(typed(inputs.minimumToRedeem, 0))),
  };
}

export function inputsFromRule(rule: LoyaltyRule): LoyaltyInputs {
  return {
    pointsPerReal: paraDigitar(rule.pointsPerReal),
    realsPerPoint: paraDigitar(rule.realsPerPoint),
    minimumToRedeem: String(rule.minimumToRedeem),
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
  const pontos = Math.floor(Number((EXAMPLE_SPEND * rule.pointsPerReal).toFixed(6)));
  return { gasto: EXAMPLE_SPEND, pontos, volta: pontos * rule.realsPerPoint };
}

/** The points typed in a redemption row: the whole part, or null when it is not above zero. */
export function pointsToRedeem(text: string): number | null {
  const points = Math.floor(readTypedNumber(text));
  return Number.isFinite(points) && points > 0 ? points : null;
}

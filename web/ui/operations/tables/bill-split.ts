/**
 * Splits an amount among `people` to the cent: the shares always add up to
 * the amount, and the odd cents go to the first shares, so the larger shares
 * come first. Fewer than one person gives no shares.
 */
export function splitBill(amount: number, people: number): number[] {
  if (!(people >= 1)) return [];
  const count = Math.floor(people);
  const cents = Math.round(amount * 100);
  const base = Math.floor(cents / count);
  const rest = cents - base * count;
  return Array.from({ length: count }, (_, index) => (index < rest ? base + 1 : base) / 100);
}

/** The people field as typed: rounded, at least 1 (blank or not a number counts as 1). */
export function peopleFrom(text: string): number {
  const value = Math.round(Number(text.trim() === '' ? Number.NaN : text));
  return Number.isFinite(value) && value >= 1 ? value : 1;
}

/** An amount as the bill's amount field shows it: two decimals, a point as the mark. */
export function amountFieldText(amount: number): string {
  return amount.toFixed(2);
}

/**
 * What the bill dialog proposes after a payment: one person fewer (at least
 * one) and the first share of what is still owed among them; nothing once the
 * bill is settled.
 */
export function afterPayment(restante: number, people: number): { people: number; amount: string } {
  const remainingPeople = Math.max(1, people - 1);
  if (restante <= 0) return { people: remainingPeople, amount: '' };
  return {
    people: remainingPeople,
    amount: amountFieldText(splitBill(restante, remainingPeople)[0] ?? 0),
  };
}

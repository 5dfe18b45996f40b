/**
 * A money amount typed in the marketplace dialog (fee, discount, total paid,
 * and prices written at the end of an item line). A comma is the decimal
 * mark and points beside it are thousands separators ("1.234,56"). Without a
 * comma, a point followed by exactly three digits groups thousands ("1.500"
 * is fifteen hundred) while a point followed by one or two final digits is
 * the decimal mark ("5.50" is five reais fifty, as a cashier used to the
 * point would mean it). Blank, unreadable or negative text reads as 0.
 */
export function readMarketplaceAmount(text: string): number {
  const trimmed = text.trim();
  if (trimmed === '') return 0;
  let normalised: string;
  if (trimmed.includes(',')) normalised = trimmed.replaceAll('.', '').replace(',', '.');
  else if (/^-?\d{1,3}(\.\d{3})+$/u.test(trimmed)) normalised = trimmed.replaceAll('.', '');
  else normalised = trimmed;
  if (!/^-?\d+(\.\d+)?$/u.test(normalised)) return 0;
  const value = Number(normalised);
  return Number.isFinite(value) && value > 0 ? value : 0;
}

/** Rounds reais to the cent without the binary drift of `x * 100`. */
export function roundToCent(value: number): number {
  return Math.round(Number((value * 100).toFixed(6))) / 100;
}

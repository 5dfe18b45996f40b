import { readTypedNumber } from '../../core/forms/typed-number';

/**
 * An amount typed on the drawer or the bill: the first comma is the decimal
 * mark. Blank text, or anything that does not read as a number (including
 * "1.234,56" with a thousands point), is no amount at all: null.
 */
export function readAmount(text: string): number | null {
  const value = readTypedNumber(text);
  return Number.isNaN(value) ? null : value;
}

/** An amount above zero, or null (the message "Informe um valor maior que zero." follows). */
export function positiveAmount(text: string): number | null {
  const value = readAmount(text);
  return value !== null && value > 0 ? value : null;
}

/** An amount of zero or more (a float or a count may be 0), or null. */
export function nonNegativeAmount(text: string): number | null {
  const value = readAmount(text);
  return value !== null && value >= 0 ? value : null;
}

// Fixed-width line helpers for a receipt W characters wide. Lengths count the
// characters of the text as the page holds it.

export class ReceiptLayout {
  constructor(readonly width: number) {}

  rule(character = '-'): string {
    return character.repeat(this.width);
  }

  centre(text: string): string {
    return ' '.repeat(Math.max(0, Math.floor((this.width - [...text].length) / 2))) + text;
  }

  /** Left and right text on one line; a pair wider than the line keeps one blank and runs over. */
  pair(left: string, right: string): string {
    const blanks = Math.max(1, this.width - [...left].length - [...right].length);
    return left + ' '.repeat(blanks) + right;
  }

  cut(text: string): string {
    return [...text].slice(0, this.width).join('');
  }
}

/** "R$ 12,50": two decimals, a comma, no thousands separator, whatever the page language. */
export function receiptMoney(value: number): string {
  return `R$ ${value.toFixed(2).replace('.', ',')}`;
}

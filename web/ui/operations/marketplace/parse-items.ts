import { readMarketplaceAmount } from './marketplace-amount';

export interface MarketplaceItem {
  name: string;
  quantity: number;
  unit_price: number;
}

// "2x ", "2 x ", "2× " or "2 " at the start: 1 to 4 digits.
const QUANTITY = /^(\d{1,4})(?:\s*[x×]\s*|\s+)/iu;
// A number that may group thousands with points.
const NUMBER = String.raw`-?(?:\d{1,3}(?:\.\d{3})+|\d+)`;
// At the end: "R$" and a number, or a bare number with cents (so that
// "Refrigerante 600" keeps its 600 in the name).
const PRICE = new RegExp(
  String.raw`\s+(?:R\$\s*(${NUMBER}(?:[.,]\d{1,2})?)|(${NUMBER}[.,]\d{1,2}))\s*$`,
  'u',
);
const TRAILING_DASHES = /[\s\-–—]+$/u;
// "R$" alone is what is left of a line that held only a price.
const ONLY_A_NUMBER = /^(?:R\$\s*)?[\d.,]*$/u;

/** One understood item per line of the typed text; lines without a name are dropped. */
export function parseMarketplaceItems(text: string): MarketplaceItem[] {
  const items: MarketplaceItem[] = [];
  for (const rawLine of text.split(/\r?\n/u)) {
    let line = rawLine.trim();
    if (line === '') continue;
    let quantity = 1;
    const quantityMatch = QUANTITY.exec(line);
    if (quantityMatch && Number(quantityMatch[1]) > 0) {
      quantity = Number(quantityMatch[1]);
      line = line.slice(quantityMatch[0].length);
    }
    let unitPrice = 0;
    const priceMatch = PRICE.exec(line);
    if (priceMatch) {
      unitPrice = readMarketplaceAmount(priceMatch[1] ?? priceMatch[2] ?? '');
      line = line.slice(0, priceMatch.index);
    }
    const name = line.replace(TRAILING_DASHES, '').trim();
    if (name === '' || ONLY_A_NUMBER.test(name)) continue;
    items.push({ name, quantity, unit_price: unitPrice });
  }
  return items;
}

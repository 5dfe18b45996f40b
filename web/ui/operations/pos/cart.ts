import type { Product } from '../../core/shell/records';
import type { CartLine } from './totals';

/** Adds one of the product: a new line, or one more on its line. */
export function addToCart(cart: readonly CartLine[], product: Product): CartLine[] {
  if (cart.some((line) => line.id === product.id)) {
    return cart.map((line) =>
      line.id === product.id ? { ...line, quantity: line.quantity + 1 } : line,
    );
  }
  return [
    ...cart,
    { id: product.id, name: product.name, price: product.price, quantity: 1, emoji: product.emoji },
  ];
}

/** Changes a line by `step`; a line that reaches 0 leaves the cart. */
export function changeQuantity(
  cart: readonly CartLine[],
  productId: string,
  step: 1 | -1,
): CartLine[] {
  return cart
    .map((line) => (line.id === productId ? { ...line, quantity: line.quantity + step } : line))
    .filter((line) => line.quantity > 0);
}

/** Theme tones of the category chips; any other category is neutral. */
const TONES: Record<string, string> = {
  Lanches: 'aviso',
  Porções: 'aviso',
  Combos: 'marca',
  Pizzas: 'perigo',
  Bebidas: 'info',
  Sobremesas: 'doce',
  Pratos: 'sucesso',
};

export const BUILT_IN_CATEGORIES = Object.keys(TONES);

export function categoryTone(category: string): string {
  return TONES[category] ?? 'neutro';
}

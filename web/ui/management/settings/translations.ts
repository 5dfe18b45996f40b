/** English and Spanish of the settings cards' own sentences, by their pt-BR text. */
export const TRANSLATIONS: Readonly<Record<string, readonly [en: string, es: string]>> = {};

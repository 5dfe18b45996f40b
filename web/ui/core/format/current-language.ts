import { idioma } from '../i18n/language-state';
import { formatadoresDe, type Moment } from './formatters';
import { moedaDaLoja } from './store-currency';

// The formatters of the current language (and the store's currency). Reading them inside a component
// subscribes it to the language, so amounts and dates follow a switch at once.

export const moeda = (amount: number): string =>
  formatadoresDe(idioma.value, moedaDaLoja.value).moeda(amount);

export const simboloMoeda = (): string =>
  formatadoresDe(idioma.value, moedaDaLoja.value).simboloMoeda;

export const numero = (value: number, maxFractionDigits?: number): string =>
  formatadoresDe(idioma.value).numero(value, maxFractionDigits);

export const paraDigitar = (value: number, fractionDigits?: number): string =>
  formatadoresDe(idioma.value).paraDigitar(value, fractionDigits);

export const percentual = (percent: number, fractionDigits?: number): string =>
  formatadoresDe(idioma.value).percentual(percent, fractionDigits);

export const hora = (moment: Moment): string => formatadoresDe(idioma.value).hora(moment);

export const dataCurta = (moment: Moment): string => formatadoresDe(idioma.value).dataCurta(moment);

export const dataLonga = (moment: Moment): string => formatadoresDe(idioma.value).dataLonga(moment);

export const dataHora = (moment: Moment): string => formatadoresDe(idioma.value).dataHora(moment);

export { formatadoresDe, SEM_VALOR, type Formatters, type Moment } from './formatters';
export {
  moeda,
  simboloMoeda,
  numero,
  paraDigitar,
  percentual,
  hora,
  dataCurta,
  dataLonga,
  dataHora,
} from './current-language';
export { DEFAULT_CURRENCY, moedaDaLoja, storeCurrency } from './store-currency';

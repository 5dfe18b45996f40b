import './fonts/fonts.css';
import './theme/theme.css';
import './page.css';
import { effect } from '@preact/signals';
import { iniciarIdioma, idioma } from './i18n';
import { iniciarTema, acompanharCorDeDestaque } from './theme';

// Shared start of every page: language (and the page's lang attribute), theme
// following the system and other windows, accent colour.
iniciarIdioma();
effect(() => {
  document.documentElement.lang = idioma.value;
});
iniciarTema();
acompanharCorDeDestaque();

export {
  THEME_CHOICES,
  THEME_STORAGE_KEY,
  parseThemeChoice,
  resolveTheme,
  type ResolvedTheme,
  type ThemeChoice,
} from './theme-choice';
export { applyTheme, Transitions } from './apply-theme';
export { temaEscolhido, temaAplicado, definirTema, iniciarTema } from './theme-state';
export { THEME_BOOT_SCRIPT, themeBootScriptDigest } from './boot-script';
export {
  ACCENTS,
  ACCENT_STORAGE_KEY,
  parseAccent,
  corDeDestaque,
  acompanharCorDeDestaque,
  type Accent,
} from './accent';

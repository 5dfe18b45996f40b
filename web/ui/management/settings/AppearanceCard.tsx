import {
  t,
  LANGUAGES,
  idioma,
  definirIdioma,
  isLanguageCode,
  type MessageKey,
} from '../../core/i18n';
import { THEME_CHOICES, temaEscolhido, definirTema, type ThemeChoice } from '../../core/theme';

const THEME_LABELS: Record<ThemeChoice, MessageKey> = {
  light: 'tema.claro',
  dark: 'tema.escuro',
  system: 'tema.sistema',
};

/** Theme and language of this device; both apply at once and are remembered here. */
export function AppearanceCard() {
  const chosen = temaEscolhido.value;
  return (
    <section class="card" aria-labelledby="appearance-title">
      <header>
        <h3 id="appearance-title">{t('aparencia.titulo')}</h3>
        <p>{t('aparencia.sub')}</p>
      </header>
      <div role="group" aria-labelledby="theme-label" class="card-actions">
        <span id="theme-label" class="card-line">
          {t('tema.rotulo')}
        </span>
        {THEME_CHOICES.map((choice) => (
          <button
            key={choice}
            type="button"
            class="botao"
            aria-pressed={choice === chosen}
            onClick={() => definirTema(choice)}
          >
            {t(THEME_LABELS[choice])}
          </button>
        ))}
      </div>
      <label>
        {t('idioma.rotulo')}
        <select
          value={idioma.value}
          onChange={(event) => {
            const code = event.currentTarget.value;
            if (isLanguageCode(code)) definirIdioma(code);
          }}
        >
          {LANGUAGES.map((language) => (
            <option key={language.code} value={language.code}>
              {language.name}
            </option>
          ))}
        </select>
      </label>
    </section>
  );
}

import { tChave } from '../i18n';
import type { TabKey } from '../store/tabs';

/** What a tab shows until its screen is built: its title and nothing that pretends to work. */
export function ScreenPlaceholder({ tab }: { tab: TabKey }) {
  return (
    <section class="screen-placeholder" aria-labelledby="screen-title">
      <h2 id="screen-title">{tChave(`titulo.${tab}`)}</h2>
      <p>Esta tela ainda não está disponível nesta versão.</p>
    </section>
  );
}

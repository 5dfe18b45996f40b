import type { ComponentChildren } from 'preact';

export type CardTone = 'marca' | 'sucesso' | 'info' | 'destaque' | 'aviso' | 'perigo';

interface MetricCardProps {
  label: string;
  value: string;
  icon: ComponentChildren;
  tone: CardTone;
  hint?: string;
}

/**
 * The card every metric is shown in: label, large value, an icon in a
 * coloured badge, and a hint line (kept blank when there is none, so cards in
 * a row line up).
 */
export function MetricCard({ label, value, icon, tone, hint }: MetricCardProps) {
  return (
    <article class="metric-card">
      <div class="metric-top">
        <div>
          <h3 class="metric-label">{label}</h3>
          <p class="metric-value">{value}</p>
        </div>
        <span class={`metric-icon tone-${tone}`}>{icon}</span>
      </div>
      <p class="metric-hint">{hint ?? '\u00a0'}</p>
    </article>
  );
}

/** A row of metric cards that wraps on narrow screens. */
export function MetricCards({ children }: { children: ComponentChildren }) {
  return <div class="metric-cards">{children}</div>;
}

interface PanelProps {
  title: string;
  line?: string;
  action?: ComponentChildren;
  children: ComponentChildren;
  class?: string;
}

/** A titled card of a numbers screen, with its explanation line and an optional action. */
export function Panel({ title, line, action, children, class: extra }: PanelProps) {
  return (
    <section class={`numbers-panel ${extra ?? ''}`.trim()}>
      <header class="panel-header">
        <div>
          <h3>{title}</h3>
          {line && <p>{line}</p>}
        </div>
        {action}
      </header>
      {children}
    </section>
  );
}

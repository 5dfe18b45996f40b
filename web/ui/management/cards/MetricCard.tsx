import { toChildArray, type ComponentChildren } from 'preact';
import './metric-card.css';

export type CardTone = 'marca' | 'sucesso' | 'info' | 'destaque' | 'aviso' | 'perigo';

interface MetricCardProps {
  label: string;
  value: string;
  /** An icon in a badge of the tone's colours, top right. */
  badge?: { icon: ComponentChildren; tone: CardTone };
  hint?: string;
  /** The hint's colour when it is news: stock to buy, or all in order. */
  hintTone?: 'perigo' | 'sucesso';
}

/**
 * The card every figure is shown in: label, large value, an optional icon in
 * a coloured badge, and a hint line (kept blank when there is none, so cards
 * in a row line up).
 */
export function MetricCard({ label, value, badge, hint, hintTone }: MetricCardProps) {
  return (
    <article class="metric-card">
      <div class="metric-top">
        <div>
          <h3 class="metric-label">{label}</h3>
          <p class="metric-value">{value}</p>
        </div>
        {badge && <span class={`metric-icon tone-${badge.tone}`}>{badge.icon}</span>}
      </div>
      <p class={hintTone ? `metric-hint metric-hint-${hintTone}` : 'metric-hint'}>
        {hint ?? '\u00a0'}
      </p>
    </article>
  );
}

/** A row of metric cards that wraps on narrow screens; three share a row where four would not fit. */
export function MetricCards({ children }: { children: ComponentChildren }) {
  const three = toChildArray(children).length === 3;
  return <div class={three ? 'metric-cards metric-cards-3' : 'metric-cards'}>{children}</div>;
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

export interface Bar {
  label: string;
  value: number;
  /** What a pointer resting on the bar reads. */
  title: string;
}

const LOWEST_HEIGHT = 4;

/** A bar's height in percent of the tallest; never below 4 % so a small sale still shows. */
export function barHeight(value: number, largest: number): number {
  if (largest <= 0) return LOWEST_HEIGHT;
  return Math.max(LOWEST_HEIGHT, (value / largest) * 100);
}

/**
 * Bars drawn as heights in CSS; the tallest can be marked in the strong brand
 * colour. A month of days scrolls sideways, so the list takes the keyboard's
 * focus and carries the panel's title as its name.
 */
export function Bars({
  bars,
  label,
  markTallest = false,
}: {
  bars: Bar[];
  label: string;
  markTallest?: boolean;
}) {
  const largest = Math.max(0, ...bars.map((bar) => bar.value));
  return (
    <ol class="bars" tabIndex={0} aria-label={label}>
      {bars.map((bar) => (
        <li key={bar.label} title={bar.title}>
          <span class="bar-track">
            <span
              class={`bar${markTallest && bar.value === largest ? ' bar-tallest' : ''}`}
              style={{ height: `${barHeight(bar.value, largest)}%` }}
            />
          </span>
          <span class="bar-label">{bar.label}</span>
          <span class="visually-hidden">{bar.title}</span>
        </li>
      ))}
    </ol>
  );
}

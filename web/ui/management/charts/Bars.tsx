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

/** Bars drawn as heights in CSS; the tallest can be marked in the strong brand colour. */
export function Bars({ bars, markTallest = false }: { bars: Bar[]; markTallest?: boolean }) {
  const largest = Math.max(0, ...bars.map((bar) => bar.value));
  return (
    <ol class="bars">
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

import type { ComponentChildren } from 'preact';

// The channel colours of the ring: the first share orange, the second green,
// the rest in the text colour, which stands out from the card in either theme.
export const RING_COLOURS = ['#ea580c', '#10b981', 'var(--conteudo)'] as const;

/**
 * The ring's arcs as a conic gradient: the first share from 0 to its
 * percentage, the second from there to the sum of both, the rest to 100 %.
 */
export function ringGradient(shares: readonly number[]): string {
  const first = Math.min(100, Math.max(0, shares[0] ?? 0));
  const second = Math.min(100, first + Math.max(0, shares[1] ?? 0));
  const [orange, green, dark] = RING_COLOURS;
  return `conic-gradient(${orange} 0% ${first}%, ${green} ${first}% ${second}%, ${dark} ${second}% 100%)`;
}

export function Ring({
  shares,
  children,
}: {
  shares: readonly number[];
  children: ComponentChildren;
}) {
  return (
    <div class="ring" style={{ background: ringGradient(shares) }}>
      <div class="ring-hole">{children}</div>
    </div>
  );
}

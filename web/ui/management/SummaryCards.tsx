/** One figure of a screen's top row: label, value and a hint under it. */
export interface SummaryCard {
  label: string;
  value: string;
  hint: string;
  tone?: 'perigo' | 'sucesso';
}

/** The row of figure cards at the top of the management screens. */
export function SummaryCards(props: { cards: readonly SummaryCard[] }) {
  return (
    <ul class="summary-cards">
      {props.cards.map((card) => (
        <li key={card.label} class="summary-card">
          <span>{card.label}</span>
          <strong>{card.value}</strong>
          <small class={card.tone ? `texto-${card.tone}` : undefined}>{card.hint}</small>
        </li>
      ))}
    </ul>
  );
}

/** "sexta-feira, 12/12": the weekday in full with two-digit day and month; "Hoje" without an instant. */
export function historyDayLabel(createdAtISO: string, language: string, today: string): string {
  const instant = createdAtISO ? new Date(createdAtISO) : null;
  if (!instant || Number.isNaN(instant.getTime())) return today;
  return new Intl.DateTimeFormat(language, {
    weekday: 'long',
    day: '2-digit',
    month: '2-digit',
  }).format(instant);
}

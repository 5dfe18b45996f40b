// Credentials must never reach the log: every text inside the logged data is
// cleaned before it is stored, however deep it sits.

const TOKEN_CHARS = '[A-Za-z0-9_-]';
const replacements: [RegExp, string][] = [
  [new RegExp(`eyJ${TOKEN_CHARS}{8,}\\.${TOKEN_CHARS}+\\.${TOKEN_CHARS}+`, 'g'), '[jwt]'],
  [/\b(?:sk|pk|rk)_(?:live|test)_[A-Za-z0-9]+/g, '[chave-stripe]'],
  [/\bwhsec_[A-Za-z0-9]+/g, '[segredo-webhook]'],
  [/bearer\s+[A-Za-z0-9._-]+/gi, 'Bearer [token]'],
  [/\b(apikey|api_key|access_token|refresh_token|token|senha|password)=[^&\s"']*/gi, '$1=[oculto]'],
];

export function scrubText(text: string): string {
  let clean = text;
  for (const [pattern, replacement] of replacements) clean = clean.replace(pattern, replacement);
  const stackStart = clean.search(/\n\s+at /);
  if (stackStart >= 0) clean = clean.slice(0, stackStart).trimEnd();
  return clean;
}

export function scrub(value: unknown): unknown {
  if (typeof value === 'string') return scrubText(value);
  if (Array.isArray(value)) return value.map(scrub);
  if (typeof value === 'object' && value !== null) {
    return Object.fromEntries(Object.entries(value).map(([key, inner]) => [key, scrub(inner)]));
  }
  return value;
}

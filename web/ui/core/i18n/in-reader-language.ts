import { ptBR } from './dictionaries/pt-BR';
import { idioma } from './language-state';
import { translate } from './translate';

// Refusals reach the screens as finished Brazilian Portuguese sentences: the
// database's, and the operations' own. Each one the dictionaries know is
// shown in the reader's language; anything else stays as it came.

interface KnownSentence {
  key: string;
  pattern: RegExp;
  names: string[];
}

const PLACEHOLDER = /\{(\w+)\}/gu;

function escapeForPattern(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/gu, '\\$&');
}

/** A pt-BR message as a pattern that reads its placeholders' values back. */
function sentencePattern(key: string, text: string): KnownSentence | null {
  // Plurals and choices are written by the program itself, never received.
  if (/\{\w+,/u.test(text)) return null;
  const names = [...text.matchAll(PLACEHOLDER)].map((found) => found[1] ?? '');
  // A message made mostly of placeholders would match almost any sentence.
  if (text.replace(PLACEHOLDER, '').trim().length < 8) return null;
  const source = text
    .split(PLACEHOLDER)
    .map((part, index) => (index % 2 === 1 ? '(.+?)' : escapeForPattern(part)))
    .join('');
  return { key, pattern: new RegExp(`^${source}$`, 'su'), names };
}

let known: KnownSentence[] | null = null;

/** Exact sentences first, so a fixed text wins over a pattern that also fits it. */
function knownSentences(): KnownSentence[] {
  known ??= Object.entries(ptBR)
    .map(([key, text]) => sentencePattern(key, text))
    .filter((sentence): sentence is KnownSentence => sentence !== null)
    .sort((a, b) => a.names.length - b.names.length);
  return known;
}

/**
 * A sentence in the reader's language when the dictionaries know it (with
 * its values, themselves translated when they are known sentences too),
 * else the sentence as it came.
 */
export function inReaderLanguage(sentence: string): string {
  const language = idioma.value;
  if (language === 'pt-BR') return sentence;
  for (const { key, pattern, names } of knownSentences()) {
    const match = pattern.exec(sentence);
    if (!match) continue;
    const values = Object.fromEntries(
      names.map((name, index) => [name, inReaderLanguage(match[index + 1] ?? '')]),
    );
    return translate(language, key, values);
  }
  return sentence;
}

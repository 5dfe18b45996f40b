import { IntlMessageFormat } from 'intl-messageformat';

// Element kinds of the ICU parser's syntax tree (its TYPE enum): plain text
// and the "#" of a plural carry no name of their own.
const LITERAL = 0;
const POUND = 7;

interface AstNode {
  type: number;
  value?: unknown;
  options?: Record<string, { value: AstNode[] }>;
  children?: AstNode[];
}

function collect(nodes: readonly AstNode[], into: Set<string>): Set<string> {
  for (const node of nodes) {
    if (node.type !== LITERAL && node.type !== POUND && typeof node.value === 'string') {
      into.add(node.value);
    }
    for (const option of Object.values(node.options ?? {})) collect(option.value, into);
    collect(node.children ?? [], into);
  }
  return into;
}

/** Parses an ICU message (throwing on bad syntax) and lists its argument and tag names, sorted. */
export function icuPlaceholders(message: string, locale: string): string[] {
  const ast = new IntlMessageFormat(message, locale).getAst() as unknown as AstNode[];
  return [...collect(ast, new Set())].sort();
}

import { describe, expect, it } from 'vitest';
import { t } from '../../ui/core/i18n';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import type { LanguageCode } from '../../ui/core/i18n/languages';
import { confirmationMatches } from '../../ui/management/ownership/confirmation';
import {
  candidateLabel,
  deletionSummaryFrom,
} from '../../ui/management/ownership/deletion-summary';

describe('typed confirmation of irreversible actions', () => {
  it.each<[string, string, string | null | undefined, boolean]>([
    ['exact e-mail', 'bia@example.com', 'bia@example.com', true],
    ['upper case with spaces around', '  BIA@EXAMPLE.COM ', 'bia@example.com', true],
    ['store name in another case', 'lanchonete da praça', 'Lanchonete da Praça', true],
    ['expected text with spaces of its own', 'Loja', '  Loja  ', true],
    ['one letter short', 'bia@example.co', 'bia@example.com', false],
    ['space inside the text counts', 'bia @example.com', 'bia@example.com', false],
    ['nothing typed', '', 'Loja', false],
    ['store name not known yet', '', null, false],
    ['e-mail not known yet, something typed', 'x', undefined, false],
    ['expected text of spaces only', ' ', '   ', false],
  ])('%s', (_name, typed, expected, matches) => {
    expect(confirmationMatches(typed, expected)).toBe(matches);
  });
});

describe('closing summary and transfer candidates', () => {
  it('lists only the counts above zero, in the fixed order, with their words', () => {
    const summary = deletionSummaryFrom({
      nome: 'Loja',
      insumos: 0,
      produtos: 30,
      pedidos: 12,
      clientes: null,
      membros: '2',
    });
    expect(summary).toEqual({
      nome: 'Loja',
      lines: [
        { count: 12, label: 'perigo.resumo.pedidos' },
        { count: 30, label: 'perigo.resumo.produtos' },
        { count: 2, label: 'perigo.resumo.membros' },
      ],
    });
  });

  it.each<[LanguageCode, number, string]>([
    ['en', 1, '1 order · 1 team member'],
    ['en', 2, '2 orders · 2 team members'],
    ['pt-BR', 1, '1 pedido · 1 membro da equipe'],
    ['es', 3, '3 pedidos · 3 miembros del equipo'],
  ])('in %s, %i of each reads "%s"', (language, n, text) => {
    definirIdioma(language);
    const summary = deletionSummaryFrom({ nome: 'Loja', pedidos: n, membros: n });
    const words = summary?.lines.map((line) => `${line.count} ${t(line.label, { n: line.count })}`);
    expect(words?.join(' · ')).toBe(text);
    definirIdioma('pt-BR');
  });

  it('a summary without a name matches no typed text', () => {
    const summary = deletionSummaryFrom({ nome: '  ', pedidos: 1 });
    expect(summary?.nome).toBeNull();
    expect(confirmationMatches('', summary?.nome)).toBe(false);
  });

  it.each([
    [{ userId: '1', nome: 'Bia Souza', email: 'bia@example.com' }, 'Bia Souza — bia@example.com'],
    [{ userId: '2', nome: '', email: 'sem.nome@example.com' }, 'sem.nome@example.com'],
  ])('candidate %j reads %s', (candidate, label) => {
    expect(candidateLabel(candidate)).toBe(label);
  });
});

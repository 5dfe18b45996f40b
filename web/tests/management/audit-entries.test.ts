import { describe, expect, it } from 'vitest';
import { formatadoresDe } from '../../ui/core/format';
import { translate } from '../../ui/core/i18n';
import {
  auditEntry,
  detailLines,
  entrySentence,
  matchesAuditFilter,
  shownChanges,
  type AuditRow,
} from '../../ui/management/audit/entries';
import { formatAuditValue, type ValueWriters } from '../../ui/management/audit/values';

const pt: ValueWriters = {
  text: (key, values) => translate('pt-BR', key, values),
  money: (amount) => formatadoresDe('pt-BR').moeda(amount),
  dateTime: (moment) =>
    new Intl.DateTimeFormat('pt-BR', {
      day: '2-digit',
      month: '2-digit',
      year: '2-digit',
      hour: '2-digit',
      minute: '2-digit',
      timeZone: 'America/Sao_Paulo',
    })
      .format(moment)
      .replace(',', ''),
};
const nbsp = (text: string) => text.replaceAll('\u00a0', ' ');

describe('audit value formatting, the first rule that applies', () => {
  it.each<[string, string, unknown, string]>([
    ['absent', 'name', null, 'vazio'],
    ['empty text', 'description', '', 'vazio'],
    ['a boolean', 'is_available', false, 'não'],
    ['a role', 'role', 'admin', 'Gerente'],
    ['an unknown role', 'role', 'gerente-geral', 'gerente-geral'],
    ['no tab granted', 'permissions', { abas: [] }, 'nenhuma aba'],
    [
      'granted tabs',
      'permissions',
      { abas: ['orders', 'reports', 'painel'] },
      'Pedidos & PDV, Relatórios, painel',
    ],
    ['a date and time', 'opened_at', '2026-12-14T22:05:00+00:00', '14/12/26 19:05'],
    [
      'a text that only looks like a date',
      'name',
      '2026-13-45T99:99 lanche',
      '2026-13-45T99:99 lanche',
    ],
    ['money from a number', 'price', 12.5, 'R$ 12,50'],
    ['money from decimal text', 'total', '1234.5', 'R$ 1.234,50'],
    ['a number outside a money field', 'quantity', 12.5, '12.5'],
    ['money that is not a number', 'price', 'grátis', 'grátis'],
    ['a status', 'status', 'ready', 'Pronto'],
    ['a channel', 'channel', 'counter', 'Balcão'],
    ['a payment status', 'payment_status', 'pending', 'A receber'],
    ['another object', 'metadata', { a: 1 }, '{"a":1}'],
    ['a plain text', 'name', 'X-Burger', 'X-Burger'],
  ])('%s', (_rule, field, value, shown) => {
    expect(nbsp(formatAuditValue(field, value, pt))).toBe(shown);
  });
});

const row = (change: Partial<AuditRow>): AuditRow => ({
  id: 'a1',
  actor_id: 'u-ana',
  action: 'update',
  entity: 'restaurant_orders',
  entity_id: 'o1',
  label: '12',
  changes: {},
  created_at: '2026-12-14T22:05:00+00:00',
  ...change,
});
const people = new Map([
  ['u-ana', { first_name: 'Ana', last_name: 'Souza', email: 'ana@loja.test' }],
  ['u-bia', { first_name: '', last_name: null, email: 'bia@loja.test' }],
]);
const tables = new Map([['t7', 7]]);

describe('audit entries', () => {
  it('a cancelled order reads "Cancelou pedido #12" and shows its status change', () => {
    const entry = auditEntry(
      row({
        changes: { status: { de: 'ready', para: 'cancelled' }, team_id: { de: 'x', para: 'y' } },
      }),
      people,
      tables,
    );
    expect(entrySentence(entry, pt.text)).toBe('Ana Souza · Cancelou pedido #12');
    expect(detailLines(entry, pt)).toEqual(['situação: Pronto → Cancelado']);
  });

  it('a role change from cashier to admin names the person and reads "papel: Caixa → Gerente"', () => {
    const entry = auditEntry(
      row({
        entity: 'team_members',
        label: 'admin',
        changes: {
          role: { de: 'cashier', para: 'admin' },
          permissions: { de: { abas: ['orders'] }, para: { abas: [] } },
          user_id: 'u-bia',
        },
      }),
      people,
      tables,
    );
    expect(entrySentence(entry, pt.text)).toBe(
      'Ana Souza · Alterou membro da equipe bia@loja.test',
    );
    expect(detailLines(entry, pt)).toEqual([
      'papel: Caixa → Gerente',
      'abas liberadas: Pedidos & PDV → nenhuma aba',
      'pessoa: bia@loja.test',
    ]);
  });

  it("a role change that recorded only the role names the member row's person", () => {
    const entry = auditEntry(
      row({
        entity: 'team_members',
        label: 'admin',
        changes: { role: { de: 'cashier', para: 'admin' } },
      }),
      people,
      tables,
      'u-bia',
    );
    expect(entrySentence(entry, pt.text)).toBe(
      'Ana Souza · Alterou membro da equipe bia@loja.test',
    );
    expect(detailLines(entry, pt)).toEqual(['papel: Caixa → Gerente']);
  });

  it('a member change without a known person falls back to the role', () => {
    const entry = auditEntry(
      row({ entity: 'team_members', label: 'cashier', changes: {} }),
      people,
      tables,
    );
    expect(entrySentence(entry, pt.text)).toBe('Ana Souza · Alterou membro da equipe Caixa');
  });

  it('a change of only hidden fields counts 0 fields', () => {
    const entry = auditEntry(
      row({
        changes: { team_id: { de: 'a', para: 'b' }, client_order_id: { de: null, para: 'c' } },
      }),
      people,
      tables,
    );
    expect(shownChanges(entry)).toEqual([]);
  });

  it('an insert by the system shows the table alias and the author by name', () => {
    const entry = auditEntry(
      row({
        actor_id: null,
        action: 'insert',
        label: '31',
        changes: { table_id: 't7', created_by: 'u-ana', total: 42, channel: 'table' },
      }),
      people,
      tables,
    );
    expect(entrySentence(entry, pt.text)).toBe('Sistema · Criou pedido #31');
    expect(detailLines(entry, pt).map(nbsp)).toEqual([
      'mesa: Mesa 07',
      'lançado por: Ana Souza',
      'total: R$ 42,00',
      'canal: Mesa',
    ]);
  });

  it('a deleted product shows the old values and its name as subject', () => {
    const entry = auditEntry(
      row({
        action: 'delete',
        entity: 'restaurant_products',
        label: 'Pastel',
        changes: { price: 8.5 },
      }),
      people,
      tables,
    );
    expect(entrySentence(entry, pt.text)).toBe('Ana Souza · Removeu produto Pastel');
    expect(detailLines(entry, pt).map(nbsp)).toEqual(['preço: R$ 8,50']);
  });

  it('a price change from 10 to 12.5 shows both amounts as money', () => {
    const entry = auditEntry(
      row({
        entity: 'restaurant_products',
        label: 'Suco',
        changes: { price: { de: 10, para: 12.5 } },
      }),
      people,
      tables,
    );
    expect(detailLines(entry, pt).map(nbsp)).toEqual(['preço: R$ 10,00 → R$ 12,50']);
  });

  it.each([
    ['Todas', '', true],
    ['restaurant_orders', 'ANA', true],
    ['restaurant_orders', 'pedido', true],
    ['restaurant_orders', ' 12 ', true],
    ['team_members', '', false],
    ['Todas', 'bruno', false],
  ])('the filter %s with search %j keeps the entry: %s', (entity, search, kept) => {
    const entry = auditEntry(row({}), people, tables);
    expect(matchesAuditFilter(entry, entity, search, pt.text)).toBe(kept);
  });
});

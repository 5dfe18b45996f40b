import { afterEach, describe, expect, it } from 'vitest';
import { definirIdioma } from '../../ui/core/i18n/language-state';
import { bellBadge, bellLabel, buildNotices } from '../../ui/core/shell/notices';
import type { Order, StockItem } from '../../ui/core/shell/records';

const order = (id: string, status: Order['status']) => ({ id, status }) as Order;
const stock = (quantity: number, minimum: number) => ({ quantity, minimum }) as StockItem;

afterEach(() => definirIdioma('pt-BR'));

describe('notices', () => {
  it('lists join requests, then ready orders, then low stock', () => {
    const notices = buildNotices({
      joinRequests: [
        { id: 'r1', nome: 'Bia', email: 'bia@x.test' },
        { id: 'r2', nome: 'Usuário', email: '' },
        { id: 'r3', nome: 'c@x.test', email: 'c@x.test' },
      ],
      orders: [
        order('#1', 'Pronto'),
        order('#2', 'Novo'),
        order('#3', 'Pronto'),
        order('#4', 'Pronto'),
        order('#5', 'Pronto'),
      ],
      stockItems: [stock(1, 1), stock(5, 2), stock(0, 3)],
      showsLowStock: true,
    });
    expect(
      notices.map((notice) => [notice.id, notice.titulo, notice.detalhe, notice.destino]),
    ).toEqual([
      ['entrada-r1', 'Bia quer entrar na equipe', 'bia@x.test', 'settings'],
      ['entrada-r2', 'Usuário quer entrar na equipe', 'Toque para aceitar ou recusar', 'settings'],
      ['entrada-r3', 'c@x.test quer entrar na equipe', 'Toque para aceitar ou recusar', 'settings'],
      ['prontos', '4 pedidos prontos para entregar', '#1, #3, #4', 'orders'],
      ['estoque', '2 insumos abaixo do mínimo', 'Toque para ver o estoque', 'inventory'],
    ]);
  });

  it('uses the singular wording and hides low stock from members who do not see the inventory', () => {
    const notices = buildNotices({
      joinRequests: [],
      orders: [order('#9', 'Pronto')],
      stockItems: [stock(0, 1)],
      showsLowStock: false,
    });
    expect(notices.map((notice) => notice.titulo)).toEqual(['1 pedido pronto para entregar']);
    const single = buildNotices({
      joinRequests: [],
      orders: [],
      stockItems: [stock(0, 1)],
      showsLowStock: true,
    });
    expect(single[0]?.titulo).toBe('1 insumo abaixo do mínimo');
  });

  it("speak the reader's language", () => {
    definirIdioma('en');
    const notices = buildNotices({
      joinRequests: [{ id: 'r1', nome: 'Bia', email: '' }],
      orders: [order('#1', 'Pronto'), order('#2', 'Pronto')],
      stockItems: [stock(0, 1)],
      showsLowStock: true,
    });
    expect(notices.map((notice) => [notice.titulo, notice.detalhe])).toEqual([
      ['Bia wants to join the team', 'Tap to accept or decline'],
      ['2 orders ready to hand over', '#1, #2'],
      ['1 stock item below the minimum', 'Tap to see the inventory'],
    ]);
  });

  it.each([
    [0, '0', 'Avisos'],
    [1, '1', 'Avisos: 1 item'],
    [9, '9', 'Avisos: 9 itens'],
    [11, '9+', 'Avisos: 11 itens'],
  ])('%i notices: badge %s, label %s', (count, badge, label) => {
    expect(bellBadge(count)).toBe(badge);
    expect(bellLabel(count)).toBe(label);
  });
});

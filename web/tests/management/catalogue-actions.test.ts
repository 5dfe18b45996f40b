// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { readWriteQueue } from '../../ui/core/queue/write-queue';
import { createProduct } from '../../ui/management/catalogue/actions/create-product';
import { toggleProduct } from '../../ui/management/catalogue/actions/toggle-product';
import { updateProduct } from '../../ui/management/catalogue/actions/update-product';
import type { ProductData } from '../../ui/management/catalogue/product-data';
import { json } from '../support/fake-backend';
import { managementShell, product, TEAM, unreachable } from './management-shell';

const data = (change: Partial<ProductData> = {}): ProductData => ({
  name: 'Pizza',
  category: 'Pizzas',
  description: '',
  price: 40,
  prepTime: 20,
  emoji: '🍕',
  costPrice: null,
  sku: null,
  barcode: null,
  setor: 'Forno',
  ...change,
});

beforeEach(() => localStorage.clear());

describe('creating and editing products', () => {
  it('saves the category, then the product, then reloads when connected', async () => {
    const bodies: unknown[] = [];
    const { shell, events, requests } = managementShell({
      routes: {
        '/rest/v1/restaurant_categories': (_url, init) => {
          bodies.push(JSON.parse(String(init.body)));
          return json([{ id: 'cat-1' }]);
        },
        '/rest/v1/restaurant_products': (_url, init) => {
          bodies.push(JSON.parse(String(init.body)));
          return json([]);
        },
      },
    });
    await createProduct(shell, data());
    expect(requests.map((request) => request.split('?')[0])).toEqual([
      '/rest/v1/restaurant_categories',
      '/rest/v1/restaurant_products',
    ]);
    expect(bodies[0]).toEqual({ team_id: TEAM, name: 'Pizzas' });
    expect(bodies[1]).toMatchObject({
      team_id: TEAM,
      category_id: 'cat-1',
      prep_time: 20,
      setor: 'Forno',
    });
    expect(bodies[1]).not.toHaveProperty('is_available');
    expect(events.filter((event) => event.startsWith('own:product:'))).toHaveLength(1);
    expect(events).toContain('refresh');
    expect(readWriteQueue(TEAM)).toEqual([]);
  });

  it('queues the product and shows it pending when the network fails', async () => {
    const { shell, events } = managementShell({ routes: { '/rest/v1/': unreachable } });
    await createProduct(shell, data());
    expect(events).toContain('sem-rede');
    expect(shell.products.value).toEqual([
      expect.objectContaining({ name: 'Pizza', available: true, pendente: true }),
    ]);
    expect(readWriteQueue(TEAM)).toEqual([
      expect.objectContaining({
        entidade: 'produto',
        operacao: 'criar',
        alvo: shell.products.value[0]?.id,
      }),
    ]);
  });

  it('sends a permanent refusal back to the form and keeps nothing', async () => {
    const { shell, events } = managementShell({
      routes: {
        '/rest/v1/restaurant_categories': () =>
          json(
            { message: 'duplicate key value violates unique constraint "x"', code: '23505' },
            409,
          ),
      },
    });
    await expect(createProduct(shell, data())).rejects.toThrow(/duplicate key/);
    expect(events).not.toContain('sem-rede');
    expect(shell.products.value).toEqual([]);
    expect(readWriteQueue(TEAM)).toEqual([]);
  });

  it('merges two offline edits of a new product into one queued creation with the later fields', async () => {
    const { shell, requests } = managementShell({ connection: 'sem-rede' });
    await createProduct(shell, data());
    const id = shell.products.value[0]?.id ?? '';
    await updateProduct(shell, id, data({ price: 45, name: 'Pizza grande' }));
    expect(requests).toEqual([]);
    const queue = readWriteQueue(TEAM);
    expect(queue).toHaveLength(1);
    expect(queue[0]).toMatchObject({
      operacao: 'criar',
      dados: { price: 45, name: 'Pizza grande' },
    });
    expect(shell.products.value[0]).toMatchObject({ price: 45, pendente: true });
  });

  it('refuses to edit a product that is no longer held', async () => {
    const { shell } = managementShell({});
    await expect(updateProduct(shell, 'gone', data())).rejects.toThrow('Produto não encontrado.');
  });
});

describe('switching availability', () => {
  it('leaves one queued entry with the last value after two offline switches', async () => {
    const { shell } = managementShell({ connection: 'sem-rede' });
    shell.products.value = [product('p1')];
    await toggleProduct(shell, 'p1');
    await toggleProduct(shell, 'p1');
    expect(readWriteQueue(TEAM)).toEqual([
      expect.objectContaining({ entidade: 'disponibilidade', dados: { available: true } }),
    ]);
    expect(shell.products.value[0]).toMatchObject({ available: true, pendente: true });
  });

  it('changes a sample product locally only, even signed in', async () => {
    const { shell, requests } = managementShell({});
    shell.products.value = [product('demo-1')];
    await toggleProduct(shell, 'demo-1');
    expect(requests).toEqual([]);
    expect(readWriteQueue(TEAM)).toEqual([]);
    expect(shell.products.value[0]).toMatchObject({ available: false });
  });

  it('leaves the product as it was when the backend refuses', async () => {
    const { shell } = managementShell({
      routes: {
        '/rest/v1/rpc/set_product_availability': () =>
          json({ message: 'Acesso negado: nada (permission denied)', code: '42501' }, 403),
      },
    });
    shell.products.value = [product('p1')];
    await expect(toggleProduct(shell, 'p1')).rejects.toThrow(/Acesso negado/);
    expect(shell.products.value[0]).toMatchObject({ available: true });
    expect(readWriteQueue(TEAM)).toEqual([]);
  });
});

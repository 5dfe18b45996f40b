import { unitSettingsFromTeam } from '../shell/derive';
import type { Customer, DiningTable, Order, OrderLine, Product, StockItem } from '../shell/records';
import type { OrderStatus } from '../shell/vocabulary';
import type { DemoData } from './demo-state';

// The sample restaurant a visitor explores without an account. Its names,
// menu and people are records of that store, not texts of the program: they
// stay in Portuguese in every language, as a real store's menu would. The
// people and phone numbers are made up.

const SAMPLE_STORE = {
  name: 'Gastrovia Burger',
  metadata: { phone: '(11) 3555-0180', document: '12.345.678/0001-90', serviceFee: 10 },
};

type SampleProduct = [
  name: string,
  category: string,
  price: number,
  prepTime: number,
  emoji: string,
  description: string,
];

const PRODUCTS: SampleProduct[] = [
  [
    'X-Burger Artesanal',
    'Lanches',
    28.9,
    18,
    '🍔',
    'Pão brioche, carne 160g, queijo e molho da casa',
  ],
  [
    'X-Salada Especial',
    'Lanches',
    31.9,
    20,
    '🥪',
    'Carne, queijo, salada fresca, bacon e molho especial',
  ],
  ['Combo da Casa', 'Combos', 42.9, 22, '🍟', 'X-Burger, batata crocante e refrigerante'],
  ['Pizza Calabresa', 'Pizzas', 49.9, 28, '🍕', 'Molho artesanal, muçarela, calabresa e cebola'],
  ['Pizza Marguerita', 'Pizzas', 47.9, 26, '🍕', 'Muçarela, tomate, manjericão e azeite'],
  ['Porção de Fritas', 'Porções', 24.9, 14, '🍟', 'Batata crocante com páprica e molho especial'],
  ['Isca de Frango', 'Porções', 34.9, 18, '🍗', 'Frango empanado sequinho com molho de alho'],
  ['Refrigerante Lata', 'Bebidas', 6.5, 2, '🥤', 'Coca-Cola, Guaraná ou Sprite'],
  ['Suco Natural', 'Bebidas', 10.9, 6, '🍹', 'Laranja, limão, maracujá ou morango'],
  ['Brownie com Sorvete', 'Sobremesas', 18.9, 8, '🍨', 'Brownie quente, sorvete de creme e calda'],
  ['Milk-shake', 'Sobremesas', 19.9, 9, '🥤', 'Chocolate, morango ou doce de leite'],
  ['Salada Caesar', 'Pratos', 29.9, 12, '🥗', 'Folhas, frango grelhado, parmesão e croutons'],
];

/** The last product of the menu is shown as unavailable. */
const UNAVAILABLE = 'Salada Caesar';

type SampleCustomer = [name: string, phone: string, orders: number, total: number];

const CUSTOMERS: SampleCustomer[] = [
  ['Marina Albuquerque Tavares', '(11) 98734-2210', 18, 846.3],
  ['Rodrigo Feitosa Lemos', '(11) 99612-4587', 12, 592.8],
  ['Camila Rezende Brandão', '(11) 97458-3309', 26, 1284.6],
  ['Otávio Moretti Sales', '(11) 98127-6643', 8, 318.4],
  ['Helena Vasconcelos Pinto', '(11) 99385-1072', 21, 978.2],
];

type SampleStock = [
  name: string,
  category: string,
  unit: string,
  quantity: number,
  minimum: number,
  maximum: number,
  updatedAt: string,
];

const STOCK: SampleStock[] = [
  ['Hambúrguer 160g', 'Carnes', 'un', 42, 20, 80, 'Hoje, 10:32'],
  ['Pão brioche', 'Padaria', 'un', 34, 20, 70, 'Hoje, 10:30'],
  ['Batata congelada', 'Congelados', 'kg', 8, 10, 35, 'Hoje, 09:45'],
  ['Muçarela', 'Frios', 'kg', 6, 8, 25, 'Ontem, 18:20'],
  ['Refrigerante lata', 'Bebidas', 'un', 96, 36, 144, 'Hoje, 08:12'],
  ['Calabresa', 'Carnes', 'kg', 14, 6, 25, 'Ontem, 17:40'],
  ['Tomate', 'Hortifruti', 'kg', 4, 5, 18, 'Hoje, 07:30'],
];

/** Tables that are not free: number, status, guests, bill and the time shown. */
const BUSY_TABLES: Record<number, Pick<DiningTable, 'status' | 'guests' | 'total' | 'openedAt'>> = {
  2: { status: 'Ocupada', guests: 2, total: 74.8, openedAt: '12:08' },
  3: { status: 'Ocupada', guests: 4, total: 118.4, openedAt: '11:52' },
  4: { status: 'Reservada', guests: 4, total: 0, openedAt: '13:30' },
  7: { status: 'Ocupada', guests: 3, total: 92.3, openedAt: '12:15' },
  8: { status: 'Ocupada', guests: 2, total: 86.7, openedAt: '12:26' },
  10: { status: 'Reservada', guests: 6, total: 0, openedAt: '14:00' },
};

const TABLE_COUNT = 12;

const productId = (name: string) =>
  `demo-product-${PRODUCTS.findIndex((product) => product[0] === name) + 1}`;
const customerName = (index: number) => CUSTOMERS[index]?.[0] ?? '';

function lines(...quantities: [number, string][]): OrderLine[] {
  return quantities.map(([quantity, name]) => ({ name, quantity, productId: productId(name) }));
}

interface SampleOrder {
  number: number;
  customer: string;
  channel: Order['channel'];
  table?: number;
  origem?: string;
  createdAt: string;
  total: number;
  status: OrderStatus;
  lines: OrderLine[];
}

/** Newest first. They carry only the time shown: the sample has no day. */
const ORDERS: SampleOrder[] = [
  {
    number: 1048,
    customer: 'Mesa 08',
    channel: 'Mesa',
    table: 8,
    createdAt: '12:42',
    total: 86.7,
    status: 'Preparando',
    lines: lines([2, 'X-Burger Artesanal'], [2, 'Refrigerante Lata']),
  },
  {
    number: 1047,
    customer: customerName(0),
    channel: 'Delivery',
    origem: 'ifood',
    createdAt: '12:38',
    total: 64.8,
    status: 'Novo',
    lines: lines([1, 'Pizza Calabresa'], [2, 'Suco Natural']),
  },
  {
    number: 1046,
    customer: 'Balcão',
    channel: 'Balcão',
    createdAt: '12:31',
    total: 42.9,
    status: 'Pronto',
    lines: lines([1, 'Combo da Casa']),
  },
  {
    number: 1045,
    customer: 'Mesa 03',
    channel: 'Mesa',
    table: 3,
    createdAt: '12:22',
    total: 118.4,
    status: 'Preparando',
    lines: lines([3, 'X-Burger Artesanal'], [1, 'Porção de Fritas'], [2, 'Refrigerante Lata']),
  },
  {
    number: 1044,
    customer: customerName(1),
    channel: 'Delivery',
    createdAt: '12:17',
    total: 53.8,
    status: 'Entregue',
    lines: lines([1, 'X-Salada Especial'], [1, 'Milk-shake']),
  },
];

function sampleProducts(): Product[] {
  return PRODUCTS.map(([name, category, price, prepTime, emoji, description], index) => ({
    id: `demo-product-${index + 1}`,
    name,
    category,
    price,
    prepTime,
    available: name !== UNAVAILABLE,
    emoji,
    description,
    costPrice: null,
    sku: null,
    barcode: null,
    setor: null,
    custoCalculado: null,
    ingredientes: 0,
    ingredientesSemCusto: 0,
  }));
}

function sampleOrders(): Order[] {
  return ORDERS.map(({ number, lines: orderLines, table, origem, ...order }) => ({
    ...order,
    id: `#${number}`,
    createdAtISO: '',
    items: orderLines.reduce((sum, line) => sum + line.quantity, 0),
    lines: orderLines,
    entregador: null,
    // A delivered order was paid on delivery; the others are still open.
    paymentStatus: order.status === 'Entregue' ? 'paid' : 'pending',
    ...(table === undefined ? {} : { table }),
    ...(origem === undefined ? {} : { origem }),
  }));
}

function sampleTables(): DiningTable[] {
  return Array.from({ length: TABLE_COUNT }, (_, index) => {
    const number = index + 1;
    return {
      id: `demo-table-${number}`,
      number,
      status: 'Livre',
      guests: 0,
      total: 0,
      recebido: 0,
      ...BUSY_TABLES[number],
    };
  });
}

function sampleStock(): StockItem[] {
  return STOCK.map(([name, category, unit, quantity, minimum, maximum, updatedAt], index) => ({
    id: `demo-stock-${index + 1}`,
    name,
    category,
    unit,
    quantity,
    minimum,
    maximum,
    costPrice: 0,
    updatedAt,
  }));
}

function sampleCustomers(): Customer[] {
  return CUSTOMERS.map(([name, phone, orders, total], index) => ({
    id: `demo-customer-${index + 1}`,
    name,
    phone,
    orders,
    total,
  }));
}

/** A fresh copy of the sample store, built anew on every call. */
export function sampleStore(): DemoData {
  return {
    products: sampleProducts(),
    orders: sampleOrders(),
    tables: sampleTables(),
    stockItems: sampleStock(),
    customers: sampleCustomers(),
    unitSettings: unitSettingsFromTeam(SAMPLE_STORE),
  };
}

import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { anonClient, serviceClient, userClaims, userClient } from './support.mjs';

const service = serviceClient();
const anon = anonClient();

before(async () => {
  const { error: categoriesError } = await service.from('compat_categories').insert([
    { id: 1, name: 'Pizza' },
    { id: 2, name: 'Sobremesa' },
  ]);
  assert.equal(categoriesError, null);
  const { error } = await service.from('compat_items').insert(
    [
      {
        id: 1,
        name: 'Margherita',
        price: 42.5,
        category_id: 1,
        meta: { color: 'red', size: 2 },
        tags: ['veg', 'forno'],
      },
      {
        id: 2,
        name: 'Tiramisu',
        price: 18,
        category_id: 2,
        meta: { color: 'brown', note: 'café+cacau e creme' },
        tags: ['doce'],
      },
      { id: 3, name: 'a b,c', price: null, category_id: null, status: 'a,b', available: null },
      {
        id: 4,
        name: 'Calzone',
        price: 39.9,
        category_id: 1,
        deleted_at: '2024-05-01T10:00:00Z',
        available: false,
      },
    ],
    { defaultToNull: false },
  );
  assert.equal(error, null);
  const { error: notesError } = await service.from('compat_item_notes').insert([
    { item_id: 1, body: 'sem cebola' },
    { item_id: 1, body: 'bem assada' },
    { item_id: 2, body: 'sem açúcar' },
  ]);
  assert.equal(notesError, null);
});

describe('reads', () => {
  test('embeds to-one as an object or null and to-many as an array, nested', async () => {
    const { data, error, status } = await anon
      .from('compat_items')
      .select('id,name,compat_categories(name),compat_item_notes(body)')
      .order('id')
      .order('id', { referencedTable: 'compat_item_notes' });
    assert.equal(error, null);
    assert.equal(status, 200);
    assert.deepEqual(data[0], {
      id: 1,
      name: 'Margherita',
      compat_categories: { name: 'Pizza' },
      compat_item_notes: [{ body: 'sem cebola' }, { body: 'bem assada' }],
    });
    assert.deepEqual(data[2].compat_categories, null);
    assert.deepEqual(data[2].compat_item_notes, []);

    const nested = await anon
      .from('compat_item_notes')
      .select('body,item:compat_items(name,compat_categories(name))')
      .eq('body', 'sem açúcar')
      .single();
    assert.deepEqual(nested.data, {
      body: 'sem açúcar',
      item: { name: 'Tiramisu', compat_categories: { name: 'Sobremesa' } },
    });
  });

  test('filters give the same rows as the equivalent SQL', async () => {
    const cases = [
      [(q) => q.eq('name', 'a b,c'), [3]],
      [(q) => q.neq('id', 3), [1, 2, 4]],
      [(q) => q.gt('price', 18), [1, 4]],
      [(q) => q.gte('price', 18), [1, 2, 4]],
      [(q) => q.lt('price', 39.9), [2]],
      [(q) => q.lte('price', 39.9), [2, 4]],
      [(q) => q.like('name', '%a%'), [1, 2, 3, 4]],
      [(q) => q.ilike('name', 'ti*'), [2]],
      [(q) => q.in('status', ['a,b', 'x']), [3]],
      [(q) => q.in('id', [1, 4]), [1, 4]],
      [(q) => q.is('deleted_at', null), [1, 2, 3]],
      [(q) => q.not('deleted_at', 'is', null), [4]],
      [(q) => q.not('id', 'in', '(1,2)'), [3, 4]],
      [(q) => q.or('id.eq.1,price.gt.39'), [1, 4]],
      [(q) => q.or('and(category_id.eq.1,price.lt.40),name.eq."a b,c"'), [3, 4]],
      [(q) => q.match({ category_id: 1, status: 'open' }), [1, 4]],
      [(q) => q.filter('meta->>color', 'eq', 'red'), [1]],
      [(q) => q.contains('meta', { color: 'brown' }), [2]],
      // A literal "+" travels as %2B, a space as "+": both must arrive as written.
      [(q) => q.eq('meta->>note', 'café+cacau e creme'), [2]],
      [(q) => q.is('available', true), [1, 2]],
      [(q) => q.is('available', false), [4]],
      [(q) => q.not('available', 'is', true), [3, 4]],
      [(q) => q.filter('available', 'is', 'unknown'), [3]],
      [(q) => q.or('and(category_id.eq.1,price.gt.40),not.and(id.gt.1,id.lt.4)'), [1, 4]],
      [(q) => q.containedBy('tags', ['veg', 'forno', 'doce']), [1, 2]],
      [(q) => q.overlaps('tags', ['doce', 'sal']), [2]],
      [(q) => q.containedBy('meta', { color: 'red', size: 2, extra: true }), [1]],
      [(q) => q.likeAnyOf('name', ['Marg*', '*zone']), [1, 4]],
      [(q) => q.likeAllOf('name', ['*a*', '*r*']), [1, 2]],
      [(q) => q.ilikeAnyOf('name', ['tira*', 'CAL*']), [2, 4]],
      [(q) => q.ilikeAllOf('name', ['*A*', '*U']), [2]],
      [(q) => q.textSearch('name', 'margherita'), [1]],
      [(q) => q.textSearch('name', 'calzone | tiramisu', { config: 'simple' }), [2, 4]],
      [(q) => q.textSearch('name', 'Tiramisu', { type: 'plain' }), [2]],
      [(q) => q.textSearch('name', 'margherita', { type: 'phrase', config: 'simple' }), [1]],
      [(q) => q.textSearch('name', 'calzone or tiramisu', { type: 'websearch' }), [2, 4]],
    ];
    for (const [apply, ids] of cases) {
      const { data, error } = await apply(anon.from('compat_items').select('id')).order('id');
      assert.equal(error, null, String(apply));
      assert.deepEqual(
        data.map((row) => row.id),
        ids,
        String(apply),
      );
    }
  });

  test('select aliases, casts and JSON paths name the output keys', async () => {
    const { data, error } = await anon
      .from('compat_items')
      .select('label:name,price::text,meta->>color,meta->size')
      .eq('id', 1)
      .single();
    assert.equal(error, null);
    assert.deepEqual(data, { label: 'Margherita', price: '42.50', color: 'red', size: 2 });
  });

  test('order with null placement, limit and range', async () => {
    const first = await anon
      .from('compat_items')
      .select('id')
      .order('price', { ascending: false, nullsFirst: false });
    assert.deepEqual(
      first.data.map((row) => row.id),
      [1, 4, 2, 3],
    );
    const nullsFirst = await anon
      .from('compat_items')
      .select('id')
      .order('price', { ascending: true, nullsFirst: true })
      .limit(2);
    assert.deepEqual(
      nullsFirst.data.map((row) => row.id),
      [3, 2],
    );
    const range = await anon.from('compat_items').select('id').order('id').range(1, 2);
    assert.deepEqual(
      range.data.map((row) => row.id),
      [2, 3],
    );
  });

  test('exact counts answer 200, 206 or 416 as the range covers the rows', async () => {
    const all = await anon.from('compat_items').select('id', { count: 'exact' });
    assert.equal(all.status, 200);
    assert.equal(all.count, 4);
    const part = await anon.from('compat_items').select('id', { count: 'exact' }).range(0, 1);
    assert.equal(part.status, 206);
    assert.equal(part.count, 4);
    const head = await anon
      .from('compat_items')
      .select('*', { count: 'exact', head: true })
      .eq('category_id', 1);
    assert.equal(head.data, null);
    assert.equal(head.count, 2);
    const past = await anon.from('compat_items').select('id', { count: 'exact' }).range(10, 12);
    assert.equal(past.status, 416);
    assert.equal(past.error.code, 'PGRST103');
  });

  test('single() wants exactly one row; maybeSingle() accepts none or one', async () => {
    const refused = (rows) => ({
      code: 'PGRST116',
      details: `The result contains ${rows} rows`,
      hint: null,
      message: 'Cannot coerce the result to a single JSON object',
    });
    const cases = [
      ['single, one row', (q) => q.eq('id', 2).single(), 200, { name: 'Tiramisu' }, null],
      ['single, no row', (q) => q.eq('id', 99).single(), 406, null, refused(0)],
      ['single, two rows', (q) => q.in('id', [1, 2]).single(), 406, null, refused(2)],
      ['maybeSingle, no row', (q) => q.eq('id', 99).maybeSingle(), 200, null, null],
      ['maybeSingle, one row', (q) => q.eq('id', 2).maybeSingle(), 200, { name: 'Tiramisu' }, null],
      [
        'maybeSingle, two rows',
        (q) => q.in('id', [1, 2]).maybeSingle(),
        406,
        null,
        {
          code: 'PGRST116',
          details: 'Results contain 2 rows, application/vnd.pgrst.object+json requires 1 row',
          hint: null,
          message: 'JSON object requested, multiple (or no) rows returned',
        },
      ],
    ];
    for (const [name, apply, status, data, error] of cases) {
      const answer = await apply(anon.from('compat_items').select('name'));
      assert.equal(answer.status, status, name);
      assert.deepEqual(answer.data, data, name);
      assert.deepEqual(answer.error, error, name);
    }
  });

  test('unknown names answer the platform errors', async () => {
    const table = await anon.from('compat_nothing').select('*');
    assert.equal(table.status, 404);
    assert.equal(table.error.code, 'PGRST205');
    const column = await anon.from('compat_items').select('id,nope');
    assert.equal(column.status, 400);
    assert.equal(column.error.code, '42703');
    const embed = await anon.from('compat_items').select('id,compat_stock(qty)');
    assert.equal(embed.status, 400);
    assert.equal(embed.error.code, 'PGRST200');
    assert.match(
      embed.error.message,
      /Could not find a relationship between 'compat_items' and 'compat_stock'/,
    );
  });
});

describe('many-to-many embeds', () => {
  // { 1: [10, 20] } → rows linking 1 to 10 and 1 to 20.
  const links = (left, right, targets) =>
    Object.entries(targets).flatMap(([from, tos]) =>
      tos.map((to) => ({ [left]: Number(from), [right]: to })),
    );

  before(async () => {
    const inserts = [
      [
        'compat_students',
        [
          { id: 1, name: 'Ana' },
          { id: 2, name: 'Bia' },
          { id: 3, name: 'Caio' },
        ],
      ],
      [
        'compat_rooms',
        [
          { id: 1, label: 'Sala 1' },
          { id: 2, label: 'Sala 2' },
          { id: 3, label: 'Auditório' },
        ],
      ],
      [
        'compat_courses',
        [
          { id: 10, title: 'Culinária', home_room_id: 1 },
          { id: 20, title: 'Confeitaria', home_room_id: 2 },
          { id: 30, title: 'Vinhos', home_room_id: null },
        ],
      ],
      ['compat_enrolments', links('student_id', 'course_id', { 1: [10, 20], 2: [20] })],
      // Caio attended Culinária without enrolling: attendance is no junction.
      ['compat_attendance', links('student_id', 'course_id', { 1: [30, 30], 3: [10] })],
      ['compat_lecture_rooms', links('course_id', 'room_id', { 10: [1, 3], 20: [2] })],
      ['compat_exam_rooms', links('course_id', 'room_id', { 10: [3], 30: [3] })],
    ];
    for (const [table, rows] of inserts) {
      const { error } = await service.from(table).insert(rows);
      assert.equal(error, null, table);
    }
  });

  test('embed through the junction both ways, [] when none', async () => {
    const students = await anon
      .from('compat_students')
      .select('name,compat_courses(title)')
      .order('id')
      .order('title', { referencedTable: 'compat_courses' });
    assert.equal(students.error, null);
    assert.deepEqual(students.data, [
      { name: 'Ana', compat_courses: [{ title: 'Confeitaria' }, { title: 'Culinária' }] },
      { name: 'Bia', compat_courses: [{ title: 'Confeitaria' }] },
      { name: 'Caio', compat_courses: [] },
    ]);
    const courses = await anon
      .from('compat_courses')
      .select('title,enrolled:compat_students(name)')
      .order('id')
      .order('name', { referencedTable: 'enrolled', ascending: false });
    assert.equal(courses.error, null);
    assert.deepEqual(courses.data, [
      { title: 'Culinária', enrolled: [{ name: 'Ana' }] },
      { title: 'Confeitaria', enrolled: [{ name: 'Bia' }, { name: 'Ana' }] },
      { title: 'Vinhos', enrolled: [] },
    ]);
  });

  test('order, paging, filters, !inner and not.is.null apply to the embedded rows', async () => {
    const embed = { referencedTable: 'compat_courses' };
    const cases = [
      [
        'order desc',
        'name,compat_courses(title)',
        (q) => q.order('title', { ...embed, ascending: false }),
        { Ana: ['Culinária', 'Confeitaria'], Bia: ['Confeitaria'], Caio: [] },
      ],
      [
        'limit',
        'name,compat_courses(title)',
        (q) => q.order('title', embed).limit(1, embed),
        { Ana: ['Confeitaria'], Bia: ['Confeitaria'], Caio: [] },
      ],
      [
        'range',
        'name,compat_courses(title)',
        (q) => q.order('title', embed).range(1, 1, embed),
        { Ana: ['Culinária'], Bia: [], Caio: [] },
      ],
      [
        'filter on the embed only',
        'name,compat_courses(title)',
        (q) => q.eq('compat_courses.title', 'Culinária'),
        { Ana: ['Culinária'], Bia: [], Caio: [] },
      ],
      [
        'or on the embed',
        'name,compat_courses(title)',
        (q) => q.or('title.eq.Vinhos,title.eq.Culinária', embed),
        { Ana: ['Culinária'], Bia: [], Caio: [] },
      ],
      [
        '!inner drops parents without a match',
        'name,compat_courses!inner(title)',
        (q) => q.eq('compat_courses.title', 'Confeitaria'),
        { Ana: ['Confeitaria'], Bia: ['Confeitaria'] },
      ],
      [
        'not.is.null keeps parents with a match',
        'name,compat_courses(title)',
        (q) => q.not('compat_courses', 'is', null).order('title', embed),
        { Ana: ['Confeitaria', 'Culinária'], Bia: ['Confeitaria'] },
      ],
      [
        'is.null keeps parents without one',
        'name,compat_courses(title)',
        (q) => q.is('compat_courses', null),
        { Caio: [] },
      ],
    ];
    for (const [name, columns, apply, expected] of cases) {
      const { data, error } = await apply(anon.from('compat_students').select(columns).order('id'));
      assert.equal(error, null, name);
      assert.deepEqual(
        Object.fromEntries(data.map((row) => [row.name, row.compat_courses.map((c) => c.title)])),
        expected,
        name,
      );
    }
  });

  test('several paths answer 300 PGRST201 listing each; a hint picks one', async () => {
    const ambiguous = await anon.from('compat_courses').select('title,compat_rooms(label)');
    assert.equal(ambiguous.status, 300);
    assert.equal(ambiguous.error.code, 'PGRST201');
    assert.equal(
      ambiguous.error.message,
      "Could not embed because more than one relationship was found for 'compat_courses' and 'compat_rooms'",
    );
    const embedding = 'compat_courses with compat_rooms';
    const junction = (table) =>
      `${table} using ${table}_course_id_fkey(course_id) and ${table}_room_id_fkey(room_id)`;
    assert.deepEqual(
      [...ambiguous.error.details].sort((a, b) => a.relationship.localeCompare(b.relationship)),
      [
        {
          cardinality: 'many-to-one',
          embedding,
          relationship:
            'compat_courses_home_room_id_fkey using compat_courses(home_room_id) and compat_rooms(id)',
        },
        { cardinality: 'many-to-many', embedding, relationship: junction('compat_exam_rooms') },
        { cardinality: 'many-to-many', embedding, relationship: junction('compat_lecture_rooms') },
      ],
    );
    for (const hint of [
      'compat_courses_home_room_id_fkey',
      'compat_lecture_rooms',
      'compat_exam_rooms',
    ]) {
      assert.match(ambiguous.error.hint, new RegExp(`'compat_rooms!${hint}'`));
    }

    const hints = [
      ['compat_courses_home_room_id_fkey', { label: 'Sala 1' }],
      ['home_room_id', { label: 'Sala 1' }],
      ['compat_lecture_rooms', [{ label: 'Auditório' }, { label: 'Sala 1' }]],
      ['compat_exam_rooms', [{ label: 'Auditório' }]],
    ];
    for (const [hint, rooms] of hints) {
      const { data, error } = await anon
        .from('compat_courses')
        .select(`title,compat_rooms!${hint}(label)`)
        .eq('id', 10)
        .order('label', { referencedTable: 'compat_rooms' })
        .single();
      assert.equal(error, null, hint);
      assert.deepEqual(data, { title: 'Culinária', compat_rooms: rooms }, hint);
    }
    const reverse = await anon
      .from('compat_rooms')
      .select('label,compat_courses!compat_exam_rooms(title)')
      .eq('id', 3)
      .order('title', { referencedTable: 'compat_courses' })
      .single();
    assert.deepEqual(reverse.data, {
      label: 'Auditório',
      compat_courses: [{ title: 'Culinária' }, { title: 'Vinhos' }],
    });

    const unrelated = await anon
      .from('compat_courses')
      .select('title,compat_rooms!compat_enrolments(label)');
    assert.equal(unrelated.status, 400);
    assert.equal(unrelated.error.code, 'PGRST200');
  });
});

describe('writes', () => {
  test('insert many with differing keys: missing cells are null, or the default when asked', async () => {
    const rows = [
      { product_id: 101, qty: 5 },
      { product_id: 102, label: 'farinha' },
    ];
    const nulls = await service.from('compat_stock').insert(rows).select('product_id,qty,label');
    assert.equal(nulls.status, 400, 'a null qty breaks the not-null rule');
    assert.equal(nulls.error.code, '23502');
    const defaults = await service
      .from('compat_stock')
      .insert(rows, { defaultToNull: false })
      .select('product_id,qty,label');
    assert.equal(defaults.error, null);
    assert.equal(defaults.status, 201);
    assert.deepEqual(defaults.data, [
      { product_id: 101, qty: 5, label: 'sem nome' },
      { product_id: 102, qty: 0, label: 'farinha' },
    ]);
  });

  test('insert without select answers 201 with no body', async () => {
    const { data, error, status } = await service.from('compat_stock').insert({ product_id: 103 });
    assert.equal(error, null);
    assert.equal(status, 201);
    assert.equal(data, null);
  });

  test('upsert inserts (201) or merges (200) on the conflict target', async () => {
    const inserted = await service
      .from('compat_stock')
      .upsert({ product_id: 110, qty: 3 }, { onConflict: 'product_id' })
      .select()
      .single();
    assert.equal(inserted.status, 201);
    assert.deepEqual(inserted.data, { product_id: 110, qty: 3, label: 'sem nome' });
    const merged = await service
      .from('compat_stock')
      .upsert({ product_id: 110, qty: 30 }, { onConflict: 'product_id' })
      .select();
    assert.equal(merged.status, 200);
    assert.deepEqual(merged.data, [{ product_id: 110, qty: 30, label: 'sem nome' }]);
    const ignored = await service
      .from('compat_stock')
      .upsert({ product_id: 110, qty: 99 }, { ignoreDuplicates: true })
      .select();
    assert.deepEqual(ignored.data, []);
  });

  test('update and delete with filters; single() rolls a wrong count back', async () => {
    const updated = await service
      .from('compat_stock')
      .update({ qty: 7 })
      .in('product_id', [101, 102])
      .select('product_id,qty')
      .order('product_id');
    assert.equal(updated.status, 200);
    assert.deepEqual(updated.data, [
      { product_id: 101, qty: 7 },
      { product_id: 102, qty: 7 },
    ]);
    const refused = await service
      .from('compat_stock')
      .update({ qty: 1 })
      .in('product_id', [101, 102])
      .select()
      .single();
    assert.equal(refused.status, 406);
    const after = await service.from('compat_stock').select('qty').eq('product_id', 101).single();
    assert.equal(after.data.qty, 7, 'the refused update was rolled back');

    const minimal = await service.from('compat_stock').update({ qty: 8 }).eq('product_id', 101);
    assert.equal(minimal.status, 204);
    const deleted = await service.from('compat_stock').delete().eq('product_id', 103).select();
    assert.deepEqual(deleted.data, [{ product_id: 103, qty: 0, label: 'sem nome' }]);
    const gone = await service.from('compat_stock').delete().eq('product_id', 103);
    assert.equal(gone.status, 204);
  });

  test('update with single(): one row answers the object, none or several roll back with 406', async () => {
    await service.from('compat_stock').insert([
      { product_id: 201, qty: 1 },
      { product_id: 202, qty: 1 },
    ]);
    const cases = [
      ['one row', [201], 200],
      ['no row', [299], 406],
      ['two rows', [201, 202], 406],
    ];
    for (const [name, ids, status] of cases) {
      const answer = await service
        .from('compat_stock')
        .update({ label: `${name} patched` })
        .in('product_id', ids)
        .select('product_id,label')
        .single();
      assert.equal(answer.status, status, name);
      if (status === 200) {
        assert.deepEqual(answer.data, { product_id: 201, label: `${name} patched` }, name);
      } else {
        assert.equal(answer.error.code, 'PGRST116', name);
      }
    }
    const after = await service
      .from('compat_stock')
      .select('product_id,label')
      .in('product_id', [201, 202])
      .order('product_id');
    assert.deepEqual(after.data, [
      { product_id: 201, label: 'one row patched' },
      { product_id: 202, label: 'sem nome' },
    ]);
  });

  test('a refused insert answers 401 as anon and 403 as a member', async () => {
    const member = userClient();
    const cases = [
      ['anon', anon, {}, 401],
      ['member for another owner', member.client, { owner_id: userClaims().sub }, 403],
    ];
    for (const [name, client, extra, status] of cases) {
      const answer = await client.from('compat_owned').insert({ body: name, ...extra });
      assert.equal(answer.status, status, name);
      assert.equal(answer.error?.code, '42501', name);
    }
    const kept = await service
      .from('compat_owned')
      .select('body')
      .in('body', ['anon', 'member for another owner']);
    assert.deepEqual(kept.data, [], 'nothing refused was stored');
  });

  test('database errors keep their code, texts and status', async () => {
    const duplicate = await service.from('compat_categories').insert({ id: 1, name: 'Outra' });
    assert.equal(duplicate.status, 409);
    assert.equal(duplicate.error.code, '23505');
    assert.match(duplicate.error.message, /duplicate key value violates unique constraint/);
    assert.equal(duplicate.error.details, 'Key (id)=(1) already exists.');
    const dangling = await service.from('compat_item_notes').insert({ item_id: 999, body: 'x' });
    assert.equal(dangling.status, 409);
    assert.equal(dangling.error.code, '23503');
    const check = await service.from('compat_items').update({ price: -1 }).eq('id', 1);
    assert.equal(check.status, 400);
    assert.equal(check.error.code, '23514');
    const syntax = await anon.from('compat_items').select('id').eq('id', 'abc');
    assert.equal(syntax.status, 400);
    assert.equal(syntax.error.code, '22P02');
    const unknownColumn = await service.from('compat_items').insert({ nope: 1 });
    assert.equal(unknownColumn.status, 400);
    assert.equal(unknownColumn.error.code, 'PGRST204');
  });
});

describe('procedures', () => {
  test('scalar, row, set, table and void results', async () => {
    assert.deepEqual(await pick(anon.rpc('compat_add', { a: 40, b: 2 })), [200, 42]);
    assert.deepEqual(await pick(anon.rpc('compat_add', { a: 41 })), [200, 42]);
    const row = await anon.rpc('compat_item', { p_id: 2 });
    assert.equal(row.data.name, 'Tiramisu');
    const set = await anon.rpc('compat_items_over', { p_price: 20 }).select('id');
    assert.deepEqual(set.data, [{ id: 1 }, { id: 4 }]);
    const single = await anon.rpc('compat_items_over', { p_price: 40 }).single();
    assert.equal(single.data.name, 'Margherita');
    const names = await anon.rpc('compat_names', { p_ids: [2, 1] });
    assert.deepEqual(names.data, ['Margherita', 'Tiramisu']);
    const totals = await anon.rpc('compat_totals');
    assert.equal(totals.data.length, 1);
    assert.equal(totals.data[0].items, 4);
    const nothing = await anon.rpc('compat_touch', { p_id: 3 });
    assert.equal(nothing.status, 204);
    assert.equal(nothing.data, null);
    const whole = await anon.rpc('compat_echo', { any: ['thing', 1] });
    assert.deepEqual(whole.data, { any: ['thing', 1] });
    const viaGet = await anon.rpc('compat_names', { p_ids: [1] }, { get: true });
    assert.deepEqual(viaGet.data, ['Margherita']);
  });

  test('raised exceptions and unknown functions', async () => {
    const raised = await anon.rpc('compat_fail', { p_message: 'Produto indisponível' });
    assert.equal(raised.status, 400);
    assert.deepEqual(raised.error, {
      code: 'P0001',
      details: 'detalhe',
      hint: 'dica',
      message: 'Produto indisponível',
    });
    const missing = await anon.rpc('compat_nothing', { b: 1, a: 2 });
    assert.equal(missing.status, 404);
    assert.equal(missing.error.code, 'PGRST202');
    assert.equal(
      missing.error.message,
      'Could not find the function public.compat_nothing(a, b) in the schema cache',
    );
    const writesOnGet = await anon.rpc('compat_touch', { p_id: 3 }, { get: true });
    assert.equal(writesOnGet.status, 405);
  });
});

async function pick(request) {
  const { status, data, error } = await request;
  assert.equal(error, null);
  return [status, data];
}

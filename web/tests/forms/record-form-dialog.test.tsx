// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it } from 'vitest';
import { RecordFormDialog, type RecordFormProps } from '../../ui/core/forms/RecordFormDialog';
import type { RecordValues } from '../../ui/core/forms/record-form-types';

interface Deferred {
  promise: Promise<void>;
  resolve: () => void;
  reject: (error: unknown) => void;
}

function deferred(): Deferred {
  let resolve!: () => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<void>((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

function mount(onSubmit: RecordFormProps['onSubmit'], submitTone?: RecordFormProps['submitTone']) {
  const closed: string[] = [];
  render(
    <RecordFormDialog
      title="Novo produto"
      subtitle="Adiciona um item ao cardápio"
      submitLabel="Cadastrar produto"
      submitTone={submitTone}
      fields={[
        { name: 'name', label: 'Nome', required: true },
        { name: 'price', label: 'Preço (R$)', type: 'number', required: true, min: 0 },
        { name: 'emoji', label: 'Emoji', defaultValue: '🍽️', span: 1, hint: 'só um' },
      ]}
      onSubmit={onSubmit}
      onClose={() => closed.push('closed')}
    />,
    document.body,
  );
  return closed;
}

function present<T>(found: T | null | undefined, what: string): T {
  if (found === null || found === undefined) throw new Error(`${what} is not on the page`);
  return found;
}

const field = (name: string) =>
  present(document.querySelector<HTMLInputElement>(`[name="${name}"]`), name);
const buttonNamed = (text: string) =>
  present(
    [...document.querySelectorAll('button')].find(
      (button) => button.textContent === text || button.getAttribute('aria-label') === text,
    ),
    text,
  );
const form = () => present(document.querySelector('form'), 'the form');

async function type(name: string, value: string) {
  await act(() => {
    field(name).value = value;
    field(name).dispatchEvent(new Event('input', { bubbles: true }));
  });
}

async function submit() {
  await act(() => {
    form().dispatchEvent(new Event('submit', { cancelable: true }));
  });
}

afterEach(() => render(null, document.body));

describe('the record form dialog', () => {
  it.each([
    [undefined, 'botao botao-primario'],
    ['perigo', 'botao botao-perigo'],
  ] as const)('draws a %s submit as "%s"', (tone, classes) => {
    mount(async () => undefined, tone);
    expect(buttonNamed('Cadastrar produto').className).toBe(classes);
  });

  it('shows each field error, sends nothing, and clears an error when its field is edited', async () => {
    const sent: RecordValues[] = [];
    mount(async (values) => void sent.push(values));
    await type('name', '   ');
    await type('price', '1.234,56');
    await submit();
    expect(sent).toEqual([]);
    expect(document.body.textContent).toContain('Campo obrigatório');
    expect(document.body.textContent).toContain('Informe um número');
    expect(field('price').getAttribute('aria-invalid')).toBe('true');

    await type('price', '-2');
    expect(document.body.textContent).not.toContain('Informe um número');
    await submit();
    expect(document.body.textContent).toContain('Mínimo 0');
    expect(sent).toEqual([]);
  });

  it('sends once however often it is submitted while saving, then closes', async () => {
    const sent: RecordValues[] = [];
    const pending = deferred();
    const closed = mount((values) => {
      sent.push(values);
      return pending.promise;
    });
    await type('name', 'X-Bacon');
    await type('price', '28,90');
    await submit();
    await submit();
    expect(sent).toEqual([{ name: 'X-Bacon', price: '28,90', emoji: '🍽️' }]);
    expect(buttonNamed('Salvando...').disabled).toBe(true);
    expect(buttonNamed('Cancelar').disabled).toBe(true);

    await act(() => buttonNamed('Fechar formulário').click());
    expect(closed).toEqual([]);

    await act(async () => {
      pending.resolve();
      await pending.promise;
    });
    expect(closed).toEqual(['closed']);
  });

  it('keeps the typed values and shows the refusal when the submit fails', async () => {
    const closed = mount(() => Promise.reject(new Error('Produto "X" já existe.')));
    await type('name', 'X');
    await type('price', '3');
    await act(async () => {
      form().dispatchEvent(new Event('submit', { cancelable: true }));
    });
    await act(async () => {});
    expect(document.querySelector('[role="alert"]')?.textContent).toBe('Produto "X" já existe.');
    expect(field('name').value).toBe('X');
    expect(closed).toEqual([]);
    expect(buttonNamed('Cadastrar produto').disabled).toBe(false);
  });

  it('falls back to "Não foi possível salvar." for a refusal without text', async () => {
    mount(() => Promise.reject({ code: '500' }));
    await type('name', 'X');
    await type('price', '3');
    await submit();
    await act(async () => {});
    expect(document.querySelector('[role="alert"]')?.textContent).toBe('Não foi possível salvar.');
  });

  it('closes from the backdrop, the close button and Cancelar while idle, and shows the hint', async () => {
    const closed = mount(async () => {});
    expect(document.body.textContent).toContain('só um');
    await act(() => buttonNamed('Fechar formulário').click());
    await act(() => buttonNamed('Fechar').click());
    await act(() => buttonNamed('Cancelar').click());
    expect(closed).toEqual(['closed', 'closed', 'closed']);
  });
});

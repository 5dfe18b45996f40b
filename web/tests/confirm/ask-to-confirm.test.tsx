// @vitest-environment happy-dom
import { act } from 'preact/test-utils';
import { describe, expect, it } from 'vitest';
import { askToConfirm } from '../../ui/core/confirm/ask-to-confirm';

const QUESTION = { question: 'Cancelar o pedido #7?', confirmLabel: 'Cancelar pedido #7' };

/** Asks, and lets the dialog's effects run as they would before the next frame. */
async function ask(): Promise<{ answered: Promise<boolean> }> {
  let answered: Promise<boolean> = Promise.resolve(false);
  await act(async () => {
    answered = askToConfirm(QUESTION);
  });
  // Wrapped: an async function would otherwise wait for the answer itself.
  return { answered };
}

function openDialog(): HTMLDialogElement {
  const dialog = document.querySelector<HTMLDialogElement>('.confirm-dialog');
  if (!dialog) throw new Error('no dialog on the page');
  return dialog;
}

describe('a yes-or-no question', () => {
  it('shows the question with "Voltar" focused first and the action named on its button', async () => {
    const { answered } = await ask();
    const dialog = openDialog();
    const buttons = [...dialog.querySelectorAll('button')];
    expect(dialog.textContent).toContain('Cancelar o pedido #7?');
    expect(buttons.map((button) => [button.textContent, button.className])).toEqual([
      ['Voltar', 'botao'],
      ['Cancelar pedido #7', 'botao botao-perigo'],
    ]);
    expect(document.activeElement).toBe(buttons[0]);
    buttons[0]?.click();
    await answered;
  });

  it.each<[string, (dialog: HTMLDialogElement) => void, boolean]>([
    ['the action', (dialog) => dialog.querySelectorAll('button')[1]?.click(), true],
    ['"Voltar"', (dialog) => dialog.querySelectorAll('button')[0]?.click(), false],
    ['Escape', (dialog) => dialog.dispatchEvent(new Event('cancel', { cancelable: true })), false],
    ['a tap outside', (dialog) => dialog.click(), false],
  ])('answers %s: %s, and leaves nothing behind', async (_, act, expected) => {
    const { answered } = await ask();
    act(openDialog());
    await expect(answered).resolves.toBe(expected);
    expect(document.querySelector('.confirm-dialog')).toBeNull();
  });
});

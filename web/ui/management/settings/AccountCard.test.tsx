// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ShellContext } from '../../core/dashboard/shell-context';
import type { SignOutScope } from '../../core/shell/session';
import { fakeShell } from '../../../tests/support/fake-shell';
import { renderTarget } from '../../../tests/support/render-target';
import { AccountCard } from './AccountCard';
import { answerQuestions } from '../../../tests/support/answer-questions';

const target = renderTarget();
afterEach(() => vi.unstubAllGlobals());

async function cardWith(signOut: (scope?: SignOutScope) => Promise<void>) {
  const toasts: string[] = [];
  const shell = fakeShell({ signOut, toast: (text) => void toasts.push(text) });
  await act(async () =>
    render(
      <ShellContext.Provider value={shell}>
        <AccountCard />
      </ShellContext.Provider>,
      target(),
    ),
  );
  const press = async (name: string) => {
    const found = [...target().querySelectorAll('button')].find((b) => b.textContent === name);
    if (!found) throw new Error(`no button "${name}"`);
    await act(async () => found.click());
  };
  return { toasts, press };
}

describe('account card sign-out', () => {
  it('"Sair da conta" ends this device only, without asking', async () => {
    const signOut = vi.fn(async () => undefined);
    vi.stubGlobal('location', { assign: vi.fn() });
    const { press } = await cardWith(signOut);
    await press('Sair da conta');
    expect(signOut).toHaveBeenCalledWith('local');
  });

  it('"Sair de todos os aparelhos" asks first and ends every session only on a yes', async () => {
    const signOut = vi.fn(async () => undefined);
    const answer = vi.fn().mockReturnValueOnce(false).mockReturnValueOnce(true);
    answerQuestions(answer);
    vi.stubGlobal('location', { assign: vi.fn() });
    const { press } = await cardWith(signOut);
    await press('Sair de todos os aparelhos');
    expect(signOut).not.toHaveBeenCalled();
    await press('Sair de todos os aparelhos');
    expect(answer.mock.calls[0]?.[0]).toContain('inclusive a tela da cozinha');
    expect(signOut).toHaveBeenCalledWith('global');
  });

  it('tells why when the other devices could not be signed out, and stays', async () => {
    const assign = vi.fn();
    answerQuestions(() => true);
    vi.stubGlobal('location', { assign });
    const { press, toasts } = await cardWith(async () => {
      throw new Error('Não foi possível sair dos outros aparelhos agora.');
    });
    await press('Sair de todos os aparelhos');
    await vi.waitFor(() =>
      expect(toasts).toEqual(['Não foi possível sair dos outros aparelhos agora.']),
    );
    expect(assign).not.toHaveBeenCalled();
  });
});

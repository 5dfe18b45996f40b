// @vitest-environment happy-dom
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { renderTarget } from '../../../tests/support/render-target';
import { FAILURE_TOAST_MS, SHELL_TOAST_MS, ShellToast, showShellToast } from './ShellToast';

const target = renderTarget();
afterEach(() => vi.useRealTimers());

describe('shell toast', () => {
  it.each([
    ['a confirmation', 'sucesso', 'status', SHELL_TOAST_MS, false],
    ['a failure', 'falha', 'alert', FAILURE_TOAST_MS, true],
  ] as const)(
    '%s: role %s, gone after its time, at the top only when failing',
    async (_, tone, role, ms, atTop) => {
      vi.useFakeTimers();
      await act(async () => render(<ShellToast />, target()));
      await act(async () => showShellToast('Pedido #12 enviado.', tone));
      const shown = target().querySelector(`[role="${role}"]`);
      expect(shown?.textContent).toContain('Pedido #12 enviado.');
      expect(target().querySelector('.shell-toast-area-falha') !== null).toBe(atTop);
      await act(async () => void vi.advanceTimersByTime(ms - 1));
      expect(target().querySelector('.shell-toast')).not.toBeNull();
      await act(async () => void vi.advanceTimersByTime(1));
      expect(target().querySelector('.shell-toast')).toBeNull();
    },
  );

  it('a failure after a confirmation keeps the failure time', async () => {
    vi.useFakeTimers();
    await act(async () => render(<ShellToast />, target()));
    await act(async () => showShellToast('Salvo.'));
    await act(async () => showShellToast('Não foi possível salvar.', 'falha'));
    await act(async () => void vi.advanceTimersByTime(SHELL_TOAST_MS));
    expect(target().querySelector('[role="alert"]')?.textContent).toContain('Não foi possível');
  });
});

// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { FirstStartGate } from '../../ui/core/server-address/FirstStartGate';
import { hostBridge } from '../../ui/core/host-bridge';
import { ServerAddressCard } from '../../ui/management/settings/ServerAddressCard';
import type {
  ServerAddressCheck,
  ServerAddressState,
} from '../../ui/core/server-address/server-address';
import { renderTarget } from '../support/render-target';

type Answers = Record<string, (args: Record<string, unknown>) => unknown>;

/** A desktop host bridge answering the server-address commands as the test says. */
function installBridge(answers: Answers) {
  const calls: { command: string; args: Record<string, unknown> }[] = [];
  const invoke = vi.fn((command: string, args: Record<string, unknown> = {}) => {
    calls.push({ command, args });
    const answer = answers[command];
    if (!answer) return Promise.reject(`Comando desconhecido: "${command}".`);
    try {
      return Promise.resolve(answer(args));
    } catch (text) {
      return Promise.reject(text);
    }
  });
  (globalThis as { __GASTROVIA__?: unknown }).__GASTROVIA__ = { invoke };
  return calls;
}

const setUp: ServerAddressState = {
  address: 'http://127.0.0.1:54321',
  source: 'build',
  saved: null,
  needsSetup: true,
};
const unreachable: ServerAddressCheck = {
  address: 'http://192.168.0.99:54321',
  ok: false,
  problem: 'unreachable',
  detail: 'Falha ao baixar o endereço: Connection refused',
};
const found: ServerAddressCheck = {
  address: 'http://192.168.0.10:54321',
  ok: true,
  detail: '1.2.18',
};

describe('first start in the desktop program', () => {
  const root = renderTarget();
  afterEach(() => {
    delete (globalThis as { __GASTROVIA__?: unknown }).__GASTROVIA__;
  });

  // Effects run after the next frame; the fake host answers at once.
  const settle = () =>
    act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 50));
    });
  const type = (value: string) =>
    act(() => {
      const input = root().querySelector<HTMLInputElement>('#server-address');
      if (!input) throw new Error('no address field');
      input.value = value;
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
  const press = (label: RegExp) =>
    act(() => {
      const button = [...root().querySelectorAll('button')].find((b) =>
        label.test(b.textContent ?? ''),
      );
      if (!button) throw new Error(`no button ${label}`);
      button.click();
    });
  const message = () => root().querySelector('[role="alert"], [role="status"]')?.textContent;

  it('shows the page straight away in a browser, and once an address is set up', async () => {
    render(<FirstStartGate>dashboard</FirstStartGate>, root());
    expect(root().textContent).toBe('dashboard');
    installBridge({
      get_backend_address: () => ({ ...setUp, source: 'settings', needsSetup: false }),
    });
    render(<FirstStartGate>dashboard again</FirstStartGate>, root());
    await settle();
    expect(root().textContent).toBe('dashboard again');
  });

  it('asks for the address, says what is wrong with one that does not answer, and saves one that does', async () => {
    const calls = installBridge({
      get_backend_address: () => setUp,
      check_backend_address: (args) =>
        args.address === '192.168.0.99:54321' ? unreachable : found,
      save_backend_address: () => found,
      'process:restart': () => null,
    });
    render(<FirstStartGate>dashboard</FirstStartGate>, root());
    await settle();
    expect(root().textContent).not.toContain('dashboard');

    await press(/Testar conexão/);
    expect(message()).toBe('Digite o endereço do servidor.');
    expect(calls.map((call) => call.command)).toEqual(['get_backend_address']);

    await type('192.168.0.99:54321');
    await press(/Testar conexão/);
    await settle();
    expect(message()).toContain('Nenhum servidor respondeu em http://192.168.0.99:54321.');
    expect(root().querySelector('[role="alert"]')).not.toBeNull();

    await type('192.168.0.10:54321');
    await press(/Salvar e reiniciar/);
    await settle();
    expect(message()).toBe('Servidor encontrado (versão 1.2.18).');
    expect(calls.slice(-2)).toEqual([
      { command: 'save_backend_address', args: { address: '192.168.0.10:54321' } },
      { command: 'process:restart', args: {} },
    ]);
  });

  it('does not restart when the save was refused, and shows a host failure as text', async () => {
    const calls = installBridge({
      get_backend_address: () => setUp,
      save_backend_address: () => ({
        ...unreachable,
        problem: 'incompatible',
        detail: '2.0.0',
        ok: false,
      }),
      check_backend_address: () => {
        throw 'Não foi possível criar a pasta de dados.';
      },
    });
    render(<FirstStartGate>dashboard</FirstStartGate>, root());
    await settle();
    await type('192.168.0.99');
    await press(/Salvar e reiniciar/);
    await settle();
    expect(message()).toContain('versão 2.0.0');
    expect(calls.some((call) => call.command === 'process:restart')).toBe(false);
    await press(/Testar conexão/);
    await settle();
    expect(message()).toBe(
      'Não foi possível verificar o endereço: Não foi possível criar a pasta de dados.',
    );
  });

  it('the settings card starts from the saved address and says when the environment overrides it', async () => {
    const calls = installBridge({
      get_backend_address: () => ({
        address: 'http://127.0.0.1:54321',
        source: 'environment',
        saved: 'http://192.168.0.10:54321',
        needsSetup: false,
      }),
      save_backend_address: () => found,
      'process:restart': () => null,
    });
    const bridge = hostBridge();
    if (!bridge) throw new Error('no bridge');
    render(<ServerAddressCard bridge={bridge} />, root());
    await settle();
    expect(root().textContent).toContain('Em uso: http://127.0.0.1:54321');
    expect(root().textContent).toContain('Definido por GASTROVIA_BACKEND_URL');
    expect(root().querySelector<HTMLInputElement>('#server-address')?.value).toBe(
      'http://192.168.0.10:54321',
    );
    await press(/Salvar e reiniciar/);
    await settle();
    expect(calls.slice(-2).map((call) => call.command)).toEqual([
      'save_backend_address',
      'process:restart',
    ]);
  });
});

// @vitest-environment happy-dom
import { signal } from '@preact/signals';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { afterEach, describe, expect, it } from 'vitest';
import { IdentityBox } from '../../ui/core/dashboard/IdentityBox';
import { ShellContext } from '../../ui/core/dashboard/shell-context';
import type { ConnectionState } from '../../ui/core/shell/connection';
import { fakeShell } from '../support/fake-shell';

afterEach(() => render(null, document.body));

async function boxFor(connection: ConnectionState, name: string | null, email: string | null) {
  const shell = fakeShell({
    connection: signal(connection),
    userName: signal(name),
    userEmail: signal(email),
  });
  await act(async () =>
    render(
      <ShellContext.Provider value={shell}>
        <IdentityBox />
      </ShellContext.Provider>,
      document.body,
    ),
  );
  const read = (selector: string) => document.querySelector(selector)?.textContent ?? null;
  return [read('.identity strong'), read('.identity small'), read('.identity-action')];
}

describe('the identity box', () => {
  it.each<[ConnectionState, string | null, string | null, (string | null)[]]>([
    ['connected', 'Carla', 'carla@loja.test', ['Carla', 'carla@loja.test', 'Sair da conta']],
    ['available', null, null, ['Modo demonstração', 'Dados locais', 'Entrar na conta']],
    // A slow first load is not demo mode, and offers nothing to press yet.
    ['checking', null, null, ['Sincronizando...', null, null]],
    // Offline with the store restored: still signed in.
    ['sem-rede', 'Carla', 'carla@loja.test', ['Carla', 'Sem rede · salvo aqui', 'Sair da conta']],
    ['sem-rede', null, null, ['Modo demonstração', 'Sem rede · salvo aqui', 'Entrar na conta']],
  ])('%s as %s <%s> reads %j', async (connection, name, email, expected) => {
    expect(await boxFor(connection, name, email)).toEqual(expected);
  });
});

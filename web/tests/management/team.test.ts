import { describe, expect, it } from 'vitest';
import { INVITE_ALPHABET, newInviteCode } from '../../ui/management/team/invite-code';
import { memberFromRows, requestFromRow, toggledTabs } from '../../ui/management/team/team-data';
import type { TabKey } from '../../ui/core/store/tabs';

describe('invite code', () => {
  it('has 32 characters without I, O, 0 or 1', () => {
    expect(INVITE_ALPHABET).toHaveLength(32);
    expect(new Set(INVITE_ALPHABET).size).toBe(32);
    expect(INVITE_ALPHABET).not.toMatch(/[IO01]/);
  });

  it.each([
    ['every byte value maps into the alphabet', Array.from({ length: 256 }, (_, i) => i)],
    ['bytes 0, 31, 32 and 255', [0, 31, 32, 255, 0, 31, 32, 255]],
  ])('%s', (_name, bytes) => {
    let offset = 0;
    const source = (count: number) => {
      const chunk = Uint8Array.from(bytes.slice(offset, offset + count));
      offset += count;
      return chunk;
    };
    while (offset < bytes.length) {
      const code = newInviteCode(source);
      expect(code).toMatch(/^[ABCDEFGHJKLMNPQRSTUVWXYZ2-9]{8}$/);
    }
  });

  it('takes each byte modulo 32: 0 and 32 give A, 31 and 255 give 9', () => {
    expect(newInviteCode(() => Uint8Array.from([0, 32, 64, 31, 255, 63, 8, 40]))).toBe('AAA999JJ');
  });

  it('draws from the system random source when given none', () => {
    const codes = new Set(Array.from({ length: 20 }, () => newInviteCode()));
    expect(codes.size).toBeGreaterThan(1);
  });
});

describe('member tabs', () => {
  it.each<[string, TabKey[], TabKey, TabKey[] | null]>([
    [
      'switching one off keeps the order',
      ['orders', 'tables', 'menu'],
      'tables',
      ['orders', 'menu'],
    ],
    ['switching one on adds it at the end', ['orders'], 'cash', ['orders', 'cash']],
    ['the last tab cannot be switched off', ['orders'], 'orders', null],
  ])('%s', (_name, abas, tab, next) => {
    expect(toggledTabs(abas, tab)).toEqual(next);
  });

  it.each([
    [
      'stored audit only falls back to the role defaults',
      { abas: ['audit'] },
      ['orders', 'tables', 'menu'],
    ],
    ['unknown keys are dropped', { abas: ['x', 'cash'] }, ['cash']],
    ['no permissions', null, ['orders', 'tables', 'menu']],
  ])('a kitchen member: %s', (_name, permissions, abas) => {
    const member = memberFromRows(
      { id: 'm', user_id: 'u', role: 'kitchen', permissions },
      { first_name: 'Caio', last_name: ' ', email: 'caio@example.com' },
    );
    expect(member).toMatchObject({ nome: 'Caio', email: 'caio@example.com', abas });
  });

  it.each([
    [
      'name from the profile',
      { first_name: 'Ana', last_name: 'Lima', email: 'a@x.com' },
      'Ana Lima',
    ],
    ['e-mail when the profile has no name', { email: 'a@x.com' }, 'a@x.com'],
    ['"Usuário" without a profile', undefined, 'Usuário'],
  ])('member shown by %s', (_name, profile, nome) => {
    expect(memberFromRows({ id: 'm', user_id: 'u', role: 'waiter' }, profile).nome).toBe(nome);
  });

  it('a join request without a name shows its e-mail', () => {
    expect(requestFromRow({ id: 'r', user_id: 'u', email: 'b@x.com', criado_em: null })).toEqual({
      id: 'r',
      userId: 'u',
      nome: 'b@x.com',
      email: 'b@x.com',
      criadoEm: null,
    });
  });
});

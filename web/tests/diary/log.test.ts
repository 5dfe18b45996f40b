// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import {
  DIARY_KEY,
  DIARY_LIMIT,
  logEvent,
  logStart,
  newSessionMark,
  readDiary,
} from '../../ui/core/diary/log';
import { diaryExportText } from '../../ui/core/diary/export';

beforeEach(() => localStorage.clear());

describe('daily log', () => {
  it('keeps only the newest 400 entries', () => {
    for (let index = 1; index <= DIARY_LIMIT + 1; index++) logEvent('SYNC_OK', { n: index });
    const entries = readDiary();
    expect(entries).toHaveLength(400);
    expect(entries[0]?.dados).toEqual({ n: 2 });
    expect(entries.at(-1)?.dados).toEqual({ n: 401 });
  });

  it('stores scrubbed data and no data field for an event without data', () => {
    logEvent('SYNC_FAILED', { motivo: 'GET /rest?access_token=abc falhou' });
    logEvent('SIGNED_IN');
    const [failed, signedIn] = readDiary();
    expect(failed?.dados).toEqual({ motivo: 'GET /rest?access_token=[oculto] falhou' });
    expect(signedIn).not.toHaveProperty('dados');
    expect(failed?.sessao).toMatch(/^[0-9a-z]{6}$/);
  });

  it.each([
    ['missing key', null],
    ['unreadable JSON', '{oops'],
    ['not an array', '{"a":1}'],
  ])('reads a %s as empty', (_case, stored) => {
    if (stored !== null) localStorage.setItem(DIARY_KEY, stored);
    expect(readDiary()).toEqual([]);
  });

  it('starts a fresh log over an unreadable one instead of failing', () => {
    localStorage.setItem(DIARY_KEY, 'not json');
    logEvent('APP_STARTED', { online: true });
    expect(readDiary().map((entry) => entry.nome)).toEqual(['APP_STARTED']);
  });

  it('logs the start only once per page load', () => {
    logStart({ online: true });
    logStart({ online: false });
    expect(readDiary().filter((entry) => entry.nome === 'APP_STARTED')).toHaveLength(1);
  });

  it('draws different session marks for different page loads', () => {
    const marks = new Set(Array.from({ length: 50 }, () => newSessionMark()));
    expect(marks.size).toBeGreaterThan(45);
    expect(newSessionMark(() => 0.999)).toBe('zzzzzz');
  });
});

describe('daily log export', () => {
  it('writes the header, one line per entry and a final empty line', () => {
    const text = diaryExportText(
      [
        {
          em: '2026-12-12T15:04:05.000Z',
          sessao: 'abc123',
          nome: 'APP_STARTED',
          dados: { online: true },
        },
        { em: '2026-12-12T15:05:00.000Z', sessao: 'zz9zz9', nome: 'SIGNED_IN' },
      ],
      null,
      null,
      new Date('2026-12-12T16:00:00Z'),
    );
    const lines = text.split('\n');
    expect(lines[0]).toBe('Gastrovia versão desconhecida — diário de bordo');
    expect(lines[1]).toBe('Loja: (nenhuma)');
    expect(lines[2]).toMatch(/^Gerado em \d{2}\/\d{2}\/\d{4}/);
    expect(lines.slice(3, 7)).toEqual([
      '2 evento(s)',
      '',
      'Sem dados de cliente e sem credenciais: só o que o programa fez.',
      '',
    ]);
    expect(lines[7]).toMatch(
      /^\d{2}\/\d{2}\/\d{4},? \d{2}:\d{2}:\d{2} {2}\[abc123\] {2}APP_STARTED \{"online":true\}$/,
    );
    expect(lines[8]).toMatch(/ {2}\[zz9zz9\] {2}SIGNED_IN$/);
    expect(lines[9]).toBe('');
    expect(lines).toHaveLength(10);
  });

  it('names the program version and the store when known', () => {
    const text = diaryExportText([], '1.4.0', 'loja-1');
    expect(text.startsWith('Gastrovia 1.4.0 — diário de bordo\nLoja: loja-1\n')).toBe(true);
  });
});

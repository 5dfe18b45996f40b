import { describe, expect, it } from 'vitest';
import { canonicalJson } from '../../ui/core/backup/canonical-json';
import { fingerprintOf, fnv1a, type Digest } from '../../ui/core/backup/fingerprint';
import {
  backupFileName,
  backupText,
  buildBackupFile,
  type BackupSource,
} from '../../ui/core/backup/backup-file';
import { checkBackupText, sizeRefusal } from '../../ui/core/backup/check-backup';
import type { Product } from '../../ui/core/shell/records';
import { productRecord as product } from '../support/product-record';

const webCrypto: Digest = (algorithm, data) => crypto.subtle.digest(algorithm, data);
const noDigest: Digest = null;

const source = (extra: Partial<BackupSource> = {}): BackupSource => ({
  teamId: 'a5f4c1d2-0000-4000-8000-000000000001',
  unitSettings: { tradeName: 'Cantina da Praça', phone: '', document: '', serviceFee: 10 },
  products: [product('p1', { price: 28.9 }), product('p2', { price: 9, pendente: true })],
  tables: [{ id: 't1', number: 1, status: 'Livre', guests: 0, total: 0, recebido: 0 }],
  stockItems: [],
  customers: [{ id: 'c1', name: 'Carla', phone: '11 9', orders: 1, total: 28.9, pendente: true }],
  orders: [],
  completeHistory: true,
  programVersion: null,
  ...extra,
});

/** Re-writes a JSON text with every object's keys in reverse order and another indentation. */
function shuffledText(text: string): string {
  const reverse = (value: unknown): unknown => {
    if (Array.isArray(value)) return value.map(reverse);
    if (typeof value !== 'object' || value === null) return value;
    return Object.fromEntries(
      Object.entries(value)
        .reverse()
        .map(([key, entry]) => [key, reverse(entry)]),
    );
  };
  return JSON.stringify(reverse(JSON.parse(text)), null, '\t');
}

describe('canonical text and fingerprint', () => {
  it('sorts keys by code unit, drops undefined entries, adds no spaces', () => {
    expect(canonicalJson({ b: [1, 'x', null], a: { d: undefined, c: true }, B: 'ç' })).toBe(
      '{"B":"ç","a":{"c":true},"b":[1,"x",null]}',
    );
    expect(canonicalJson(undefined)).toBe('null');
    expect(canonicalJson([undefined])).toBe('[null]');
  });

  it('matches the published SHA-256 and FNV-1a values', async () => {
    expect(await fingerprintOf({}, webCrypto)).toEqual({
      algoritmo: 'SHA-256',
      valor: '44136fa355b3678a1146ad16f7e8649e94fb4fc21fe77e8310c060f61caaff8a',
    });
    expect(fnv1a('a', 2166136261).toString(16)).toBe('e40c292c');
    expect(fnv1a('foobar', 2166136261).toString(16)).toBe('bf9cf968');
    // "{}": one pass from the offset basis, the second from the prime.
    const second = fnv1a('{}', 16777619).toString(16).padStart(8, '0');
    expect(await fingerprintOf({}, noDigest)).toEqual({
      algoritmo: 'FNV-1a',
      valor: fnv1a('{}', 2166136261).toString(16).padStart(8, '0') + second,
    });
  });

  it.each([
    ['SHA-256', webCrypto],
    ['FNV-1a', noDigest],
  ])('%s: key order and indentation do not change it, one price does', async (_name, digest) => {
    const backup = await buildBackupFile(source(), new Date(), digest);
    const reread = JSON.parse(shuffledText(backupText(backup))) as typeof backup;
    expect(Object.keys(reread.conteudo)[0]).toBe('pedidos');
    expect(await fingerprintOf(reread.conteudo, digest)).toEqual(backup.verificacao);
    const changed = structuredClone(reread);
    changed.conteudo.produtos = changed.conteudo.produtos.map((row, index) =>
      index === 0 ? { ...row, price: 29.9 } : row,
    );
    expect((await fingerprintOf(changed.conteudo, digest)).valor).not.toBe(
      backup.verificacao.valor,
    );
  });
});

describe('the backup file', () => {
  it('carries the format, the counts and the content without pending marks', async () => {
    const backup = await buildBackupFile(source(), new Date('2026-12-14T10:00:00Z'), webCrypto);
    expect(backup).toMatchObject({
      formato: 'gastrovia-backup',
      versao: 1,
      loja: { id: 'a5f4c1d2-0000-4000-8000-000000000001', nome: 'Cantina da Praça' },
      geradoEm: '2026-12-14T10:00:00.000Z',
      programa: 'desconhecida',
      historicoCompleto: true,
      resumo: { produtos: 2, mesas: 1, insumos: 0, clientes: 1, pedidos: 0 },
    });
    expect(backup.conteudo.produtos[1]).not.toHaveProperty('pendente');
    expect(backup.conteudo.clientes[0]).not.toHaveProperty('pendente');
    expect(backupText(backup)).toContain('\n  "formato": "gastrovia-backup",\n');
  });

  it('names local data "local" and keeps the program version', async () => {
    const backup = await buildBackupFile(source({ teamId: null, programVersion: '1.4.2' }));
    expect(backup.loja.id).toBe('local');
    expect(backup.programa).toBe('1.4.2');
  });

  it('is named after the local date and time', () => {
    expect(backupFileName(new Date(2026, 0, 5, 7, 3))).toBe('gastrovia-backup-20260105-0703.json');
  });
});

describe('checking a chosen file', () => {
  const goodText = async (digest: Digest = webCrypto) =>
    backupText(await buildBackupFile(source(), new Date(), digest));
  const edited = async (change: (file: Record<string, unknown>) => void) => {
    const file = JSON.parse(await goodText()) as Record<string, unknown>;
    change(file);
    return JSON.stringify(file);
  };

  it.each<[string, () => Promise<string>, string]>([
    [
      'text that is not JSON',
      async () => '{"formato": "gastrovia-backup",',
      'O arquivo não é um JSON válido.',
    ],
    ['a JSON list', async () => '[]', 'Este arquivo não é um backup do Gastrovia.'],
    [
      'another format',
      () => edited((file) => (file.formato = 'outro-backup')),
      'Este arquivo não é um backup do Gastrovia.',
    ],
    [
      'a newer version',
      () => edited((file) => (file.versao = 2)),
      'O backup é da versão 2, e este programa entende até a 1. Atualize o Gastrovia.',
    ],
    [
      'a version in text',
      () => edited((file) => (file.versao = '1')),
      'O backup é da versão 1, e este programa entende até a 1. Atualize o Gastrovia.',
    ],
    ['no content', () => edited((file) => delete file.conteudo), 'O backup está incompleto.'],
    [
      'products that are not a list',
      () => edited((file) => ((file.conteudo as Record<string, unknown>).produtos = {})),
      'O backup está incompleto.',
    ],
    [
      'a file made without SHA-256',
      () => goodText(noDigest),
      'O backup foi conferido com FNV-1a, e aqui só há SHA-256.',
    ],
    [
      'a changed price',
      () =>
        edited((file) => {
          const [first] = (file.conteudo as { produtos: Product[] }).produtos;
          if (first) first.price = 1;
        }),
      'O conteúdo não confere com a impressão digital: o arquivo foi alterado ou se corrompeu.',
    ],
    [
      'no fingerprint',
      () => edited((file) => delete file.verificacao),
      'O conteúdo não confere com a impressão digital: o arquivo foi alterado ou se corrompeu.',
    ],
  ])('refuses %s', async (_case, text, motivo) => {
    expect(await checkBackupText(await text(), webCrypto)).toEqual({ ok: false, motivo });
  });

  it('accepts a good file, re-indented and with its keys reordered', async () => {
    const check = await checkBackupText(shuffledText(await goodText()), webCrypto);
    expect(check.ok && check.backup.resumo.produtos).toBe(2);
  });

  it('accepts an FNV-1a file where SHA-256 is missing', async () => {
    expect((await checkBackupText(await goodText(noDigest), noDigest)).ok).toBe(true);
  });

  it('does not read a file far larger than any backup', () => {
    expect(sizeRefusal(40 * 1024 * 1024)).toBeNull();
    expect(sizeRefusal(50 * 1024 * 1024)).toBe(
      'O arquivo tem 50 MB, mais do que um backup do Gastrovia chega a ter (40 MB). Escolha o arquivo de backup certo.',
    );
  });
});

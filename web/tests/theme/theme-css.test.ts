import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';

const css = readFileSync(new URL('../../ui/core/theme/theme.css', import.meta.url), 'utf8');

/** The custom properties declared in the rule whose selector is exactly `selector`. */
function declaredIn(selector: string): Map<string, string> {
  const start = css.indexOf(`${selector} {`);
  if (start < 0) throw new Error(`theme.css has no rule "${selector}"`);
  const body = css.slice(start, css.indexOf('}', start));
  return new Map(
    [...body.matchAll(/(--[\w-]+):\s*([^;]+);/g)].map((m) => [m[1] ?? '', m[2] ?? '']),
  );
}

// role, light value, dark value
const ROLES: [string, string, string][] = [
  ['fundo', '#f7f8fa', '#0b1120'],
  ['superficie', '#fff', '#131c2e'],
  ['superficie-2', '#f8fafc', '#1a2439'],
  ['superficie-3', '#f1f5f9', '#223047'],
  ['borda', '#e2e8f0', '#2a374e'],
  ['borda-forte', '#cbd5e1', '#3b4a63'],
  ['borda-suave', '#f1f5f9', '#1f2a3e'],
  ['conteudo', '#0f172a', '#f1f5f9'],
  ['conteudo-2', '#475569', '#cbd5e1'],
  ['conteudo-3', '#64748b', '#94a3b8'],
  ['conteudo-4', '#94a3b8', '#6b7a90'],
  ['inverso', '#0f172a', '#e2e8f0'],
  ['marca-fundo', '#fff7ed', '#2b1a0e'],
  ['marca-texto', '#c2410c', '#fdba74'],
  ['info-borda', '#bfdbfe', '#1e3a63'],
  ['info-fundo', '#eff6ff', '#101f38'],
  ['info-texto', '#1d4ed8', '#93c5fd'],
  ['aviso-borda', '#fde68a', '#5c4718'],
  ['aviso-fundo', '#fffbeb', '#2e2410'],
  ['aviso-texto', '#78350f', '#fcd34d'],
  ['sucesso-borda', '#a7f3d0', '#1f4d3d'],
  ['sucesso-fundo', '#ecfdf5', '#10261f'],
  ['sucesso-texto', '#065f46', '#6ee7b7'],
  ['perigo-borda', '#fecaca', '#5c2a2d'],
  ['perigo-fundo', '#fef2f2', '#2d1618'],
  ['perigo-texto', '#991b1b', '#fca5a5'],
  ['destaque-borda', '#ddd6fe', '#392f5e'],
  ['destaque-fundo', '#f5f3ff', '#1d1733'],
  ['destaque-texto', '#6d28d9', '#c4b5fd'],
  ['doce-fundo', '#fdf2f8', '#2b1524'],
  ['doce-texto', '#be185d', '#f9a8d4'],
];

describe('the colour roles', () => {
  const light = declaredIn(':root,\n:root.light');
  const dark = declaredIn(':root.dark');

  it.each(ROLES)('--%s is %s in light and %s in dark', (role, lightValue, darkValue) => {
    expect([light.get(`--${role}`), dark.get(`--${role}`)]).toEqual([lightValue, darkValue]);
  });

  it('declare nothing beyond the roles in either theme', () => {
    const names = ROLES.map(([role]) => `--${role}`).sort();
    expect([...light.keys()].sort()).toEqual(names);
    expect([...dark.keys()].sort()).toEqual(names);
  });

  it('give primary actions the strong orange and the brand its gradient in both themes', () => {
    const shared = declaredIn(':root');
    expect(shared.get('--acao-fundo')).toBe('oklch(64.6% 0.222 41.116)');
    expect(shared.get('--acao-texto')).toBe('#fff');
    expect(shared.get('--marca-gradiente')).toContain('oklch(70.5% 0.213 47.604)');
    expect(shared.get('--marca-gradiente')).toContain('oklch(55.3% 0.195 38.402)');
  });
});

import { existsSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const fontsCssPath = fileURLToPath(new URL('../../ui/core/fonts/fonts.css', import.meta.url));
const fontsCss = readFileSync(fontsCssPath, 'utf8');
const requireFromFonts = createRequire(fontsCssPath);
const imports = [...fontsCss.matchAll(/@import '([^']+)';/g)].map((m) => m[1] ?? '');

describe('the bundled fonts', () => {
  it('import Inter and Fira Code from the installed font packages', () => {
    expect(imports.some((path) => path.startsWith('@fontsource/inter/'))).toBe(true);
    expect(imports.some((path) => path.startsWith('@fontsource/fira-code/'))).toBe(true);
  });

  it.each(imports)('%s points only at font files inside the package', (path) => {
    const cssFile = requireFromFonts.resolve(path);
    const urls = [...readFileSync(cssFile, 'utf8').matchAll(/url\(([^)]+)\)/g)].map(
      (m) => m[1] ?? '',
    );
    expect(urls.length).toBeGreaterThan(0);
    for (const url of urls) {
      expect(url).toMatch(/^\.\//);
      expect(existsSync(resolve(dirname(cssFile), url))).toBe(true);
    }
  });

  it('put each family first in its stack', () => {
    expect(fontsCss).toMatch(/--fonte-texto:\s*'Inter',/);
    expect(fontsCss).toMatch(/--fonte-mono:\s*'Fira Code',/);
    expect(fontsCss).not.toMatch(/https?:|url\(/);
  });
});

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { build } from 'vite';
import { THEME_BOOT_SCRIPT } from '../../ui/core/theme/boot-script';
import { themeBootScriptPlugin } from '../../ui/core/theme/vite-plugin';

const workDir = mkdtempSync(join(tmpdir(), 'gastrovia-boot-script-'));
afterAll(() => rmSync(workDir, { recursive: true, force: true }));

describe('the theme boot script plugin', () => {
  it('puts the exact script text first in the head of a built page', async () => {
    writeFileSync(
      join(workDir, 'index.html'),
      '<!doctype html><html lang="pt-BR"><head><title>t</title></head><body></body></html>',
    );
    await build({
      configFile: false,
      logLevel: 'silent',
      root: workDir,
      plugins: [themeBootScriptPlugin()],
      build: { outDir: join(workDir, 'dist') },
    });
    const html = readFileSync(join(workDir, 'dist', 'index.html'), 'utf8');
    const head = html.slice(html.indexOf('<head>') + '<head>'.length).trimStart();
    expect(head.startsWith(`<script>${THEME_BOOT_SCRIPT}</script>`)).toBe(true);
    expect(html.split('<script').length - 1).toBe(1);
  });
});

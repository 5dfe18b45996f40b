/// <reference types="vitest/config" />
import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import { readBuildSettings } from './build-config/settings.ts';
import { themeBootScriptPlugin } from './ui/core/theme/vite-plugin.ts';
import { sharedPageHead } from './build-config/page-head-plugin.ts';

const webDir = fileURLToPath(new URL('.', import.meta.url));
const pagesDir = resolve(webDir, 'pages');

// Every page of the program; the key is its path inside dist without ".html".
// The public tracking page is built by its own config so it shares no chunk.
const pages = [
  'index',
  '404',
  'auth',
  'auth/register',
  'auth/activate',
  'auth/reset-password',
  'auth/join-team',
  'auth/waiting-approval',
  'team/create',
];

export default defineConfig({
  root: pagesDir,
  base: '/',
  publicDir: resolve(webDir, 'public'),
  plugins: [themeBootScriptPlugin(), sharedPageHead()],
  define: {
    __GASTROVIA_SETTINGS__: JSON.stringify(readBuildSettings(process.env)),
  },
  oxc: { jsx: { runtime: 'automatic', importSource: 'preact' } },
  build: {
    outDir: resolve(webDir, 'dist'),
    emptyOutDir: true,
    assetsDir: 'assets',
    rollupOptions: {
      input: Object.fromEntries(pages.map((page) => [page, resolve(pagesDir, `${page}.html`)])),
      // Flat asset names: "auth/register" becomes "auth-register-<hash>.js".
      output: { entryFileNames: (chunk) => `assets/${chunk.name.replaceAll('/', '-')}-[hash].js` },
    },
  },
  server: { fs: { allow: [webDir] } },
  test: {
    root: webDir,
    include: ['tests/**/*.test.{ts,tsx}', 'ui/**/*.test.{ts,tsx}'],
    environment: 'node',
  },
});

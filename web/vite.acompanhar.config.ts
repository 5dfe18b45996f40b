import { fileURLToPath } from 'node:url';
import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import { readBuildSettings } from './build-config/settings.ts';

const webDir = fileURLToPath(new URL('.', import.meta.url));
const settings = readBuildSettings(process.env);

// The public tracking page: one HTML file and one script beside it, with no
// shared chunk and relative addresses, so it works from any host and folder.
// It is built after the program's pages into the same dist folder.
export default defineConfig({
  root: resolve(webDir, 'acompanhar'),
  base: './',
  publicDir: false,
  define: {
    __ACOMPANHAR_BACKEND__: JSON.stringify({
      url: settings.backendUrl,
      key: settings.publishableKey,
    }),
  },
  build: {
    outDir: resolve(webDir, 'dist'),
    emptyOutDir: false,
    modulePreload: false,
    rollupOptions: {
      input: resolve(webDir, 'acompanhar/acompanhar.html'),
      output: {
        entryFileNames: 'acompanhar.js',
        codeSplitting: false,
      },
    },
  },
});

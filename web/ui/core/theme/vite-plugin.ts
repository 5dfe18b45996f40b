import type { Plugin } from 'vite';
import { THEME_BOOT_SCRIPT } from './boot-script.ts';

/**
 * Writes the theme boot script at the top of every page's head, so the pages
 * and the desktop host's allowed digest come from the same text.
 */
export function themeBootScriptPlugin(): Plugin {
  return {
    name: 'gastrovia-theme-boot-script',
    transformIndexHtml() {
      return [{ tag: 'script', children: THEME_BOOT_SCRIPT, injectTo: 'head-prepend' }];
    },
  };
}

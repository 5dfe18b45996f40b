import type { Plugin } from 'vite';

const DESCRIPTION =
  'Gestão completa para restaurantes e lanchonetes: pedidos, mesas, cardápio e estoque.';

/** Writes the head elements every page shares, so each page file holds only what is its own. */
export function sharedPageHead(): Plugin {
  return {
    name: 'gastrovia-shared-page-head',
    transformIndexHtml() {
      return [
        {
          tag: 'meta',
          attrs: { name: 'viewport', content: 'width=device-width, initial-scale=1.0' },
          injectTo: 'head',
        },
        { tag: 'meta', attrs: { name: 'description', content: DESCRIPTION }, injectTo: 'head' },
        { tag: 'link', attrs: { rel: 'icon', href: '/favicon.ico' }, injectTo: 'head' },
      ];
    },
  };
}

import { render, type ComponentChild } from 'preact';

/** Renders a page's root component into the page's #app element. */
export function mountPage(page: ComponentChild): void {
  const root = document.getElementById('app');
  if (!root) throw new Error('The page has no #app element to render into.');
  render(page, root);
}

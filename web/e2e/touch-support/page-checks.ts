import type { Page } from 'playwright-core';
import { TRACKING_TEXTS } from '../../acompanhar/tracking-texts';
import { seriousViolations } from '../support/axe';
import { en } from '../../ui/core/i18n/dictionaries/en';
import { ptBR } from '../../ui/core/i18n/dictionaries/pt-BR';

/** The smallest control a finger hits reliably, in CSS pixels. */
export const MIN_TOUCH = 44;

/**
 * Visible controls under MIN_TOUCH in either direction, described for the
 * failure message. While a modal dialog is open only its own controls count:
 * the page behind it cannot be touched.
 */
export async function smallControls(page: Page, scope: string): Promise<string[]> {
  return page.evaluate(
    ({ scope: selector, min }) => {
      const found: string[] = [];
      const controls = document.querySelectorAll<HTMLElement>(
        `:is(${selector}) :is(button, select, input, textarea, a[href], [role="button"])`,
      );
      const modal = document.querySelector('dialog:modal');
      for (const control of controls) {
        if (modal && !modal.contains(control)) continue;
        const box = control.getBoundingClientRect();
        if (box.width === 0 && box.height === 0) continue;
        if (getComputedStyle(control).visibility === 'hidden') continue;
        if (box.width < min - 0.5 || box.height < min - 0.5) {
          const name = control.getAttribute('aria-label') ?? control.textContent?.trim() ?? '';
          found.push(
            `${control.tagName} "${name}" ${Math.round(box.width)}×${Math.round(box.height)}`,
          );
        }
      }
      return found;
    },
    { scope, min: MIN_TOUCH },
  );
}

/**
 * Elements that stick out of the card that holds them, or a page wider than
 * the window: either hides part of a control or a text. A modal dialog
 * written inside a card is drawn above the page, not in the card: it is
 * checked against its own cards.
 */
export async function clippedElements(page: Page, cards: string): Promise<string[]> {
  return page.evaluate((cardSelector) => {
    const found: string[] = [];
    if (document.documentElement.scrollWidth > window.innerWidth + 1) {
      found.push(`page ${document.documentElement.scrollWidth}px wide in ${window.innerWidth}px`);
    }
    for (const card of document.querySelectorAll<HTMLElement>(cardSelector)) {
      const edge = card.getBoundingClientRect();
      if (edge.width === 0) continue;
      for (const inner of card.querySelectorAll<HTMLElement>('*')) {
        const layer = inner.closest('dialog:modal');
        if (layer && card.contains(layer)) continue;
        const box = inner.getBoundingClientRect();
        if (box.width === 0 || box.height === 0) continue;
        if (box.left < edge.left - 1 || box.right > edge.right + 1) {
          const text = (inner.textContent ?? '').trim().slice(0, 30);
          found.push(`${inner.tagName}.${inner.className} "${text}" out of ${card.className}`);
        }
      }
    }
    return found;
  }, cards);
}

/** The Portuguese texts of `portuguese` whose English differs and that take no value. */
function portugueseOnly<K extends string>(
  portuguese: Readonly<Record<K, string>>,
  english: Readonly<Record<K, string>>,
): string[] {
  return (Object.keys(portuguese) as K[])
    .filter((key) => !portuguese[key].includes('{') && portuguese[key] !== english[key])
    .map((key) => portuguese[key]);
}

// Portuguese texts whose English differs, of the program and of the tracking
// page: finding one on an English page means it never went through a dictionary.
const PORTUGUESE_ONLY = new Set([
  ...portugueseOnly(ptBR, en),
  ...portugueseOnly(TRACKING_TEXTS['pt-BR'], TRACKING_TEXTS.en),
]);

/** Texts, labels and placeholders under `scope` that are Portuguese dictionary texts. */
export async function untranslatedTexts(page: Page, scope: string): Promise<string[]> {
  const shown = await page.evaluate((selector) => {
    const texts: string[] = [];
    for (const root of document.querySelectorAll(selector)) {
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        texts.push(node.textContent?.trim() ?? '');
      }
      for (const element of root.querySelectorAll('[aria-label], [placeholder], [title]')) {
        for (const name of ['aria-label', 'placeholder', 'title']) {
          texts.push(element.getAttribute(name)?.trim() ?? '');
        }
      }
    }
    return texts;
  }, scope);
  return [...new Set(shown.filter((text) => PORTUGUESE_ONLY.has(text)))];
}

/**
 * Everything the touch tests look for on the page as it is now, each line
 * led by `at` (the view and size) for the failure message: controls under
 * MIN_TOUCH under `scope`, anything out of its card in `cards`, Portuguese
 * texts left on an English page and axe's serious findings.
 */
export async function touchFindings(
  page: Page,
  at: string,
  { scope, cards }: { scope: string; cards: string },
): Promise<string[]> {
  const found: string[] = [];
  for (const small of await smallControls(page, scope)) found.push(`${at} small ${small}`);
  for (const out of await clippedElements(page, cards)) found.push(`${at} clipped ${out}`);
  for (const text of await untranslatedTexts(page, scope)) {
    found.push(`${at} untranslated "${text}"`);
  }
  for (const issue of await seriousViolations(page)) found.push(`${at} ${issue}`);
  return found;
}

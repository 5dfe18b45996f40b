import { serverPublishableKey } from '../ui/core/served-by-server';
import { PAGE_CSS } from './page-style';
import { pageLanguage } from './page-language';
import { TRACKING_TEXTS } from './tracking-texts';
import { fetchTracking, type TrackingBackend } from './tracking-request';
import {
  CODE_LENGTH,
  isWellFormedCode,
  normaliseCode,
  orderView,
  REFRESH_MS,
  type TrackingReply,
} from './tracking-view';

// Served by a Gastrovia server, the page asks the server it came from; the
// address and key written in by the build serve a copy published elsewhere.
const servedKey = serverPublishableKey(document);
const backend: TrackingBackend = servedKey
  ? { url: location.origin, key: servedKey }
  : __ACOMPANHAR_BACKEND__;

const language = pageLanguage(location.search, navigator.languages);
const texts = TRACKING_TEXTS[language];
document.documentElement.lang = language;

const root = document.getElementById('acompanhar') as HTMLElement;
let timer: ReturnType<typeof setInterval> | undefined;

/** An element with text content only: nothing from the server is ever read as markup. */
function element<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  className?: string,
  text?: string,
): HTMLElementTagNameMap[K] {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

function stopRefresh(): void {
  if (timer !== undefined) clearInterval(timer);
  timer = undefined;
}

function showForm(notice?: string, prefilled = ''): void {
  stopRefresh();
  document.title = texts.titulo;
  const card = element('section', 'card');
  const form = element('form');
  const field = element('input');
  Object.assign(field, {
    maxLength: CODE_LENGTH,
    placeholder: texts['campo.exemplo'],
    autocomplete: 'off',
    spellcheck: false,
    value: prefilled,
  });
  field.setAttribute('autocapitalize', 'characters');
  field.setAttribute('aria-label', texts['campo.rotulo']);
  form.append(field, element('button', undefined, texts.ver));
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    void search(normaliseCode(field.value), false);
  });
  card.append(element('h1', undefined, texts.titulo), element('p', 'dica', texts.instrucao), form);
  if (notice) card.append(element('p', 'aviso', notice));
  root.replaceChildren(card);
  field.focus();
}

function showOrder(reply: TrackingReply): void {
  const view = orderView(reply, language);
  document.title = view.title;
  const card = element('section', view.cancelled ? 'card cancelado' : 'card');
  card.append(
    element('h1', undefined, view.heading),
    element('p', 'loja', view.storeLine),
    element('p', 'situacao', view.label),
    element('p', 'dica', view.hint),
  );
  if (view.steps) {
    const track = element('div', 'passos');
    track.setAttribute('aria-label', texts.etapas);
    for (const step of view.steps) {
      const cell = element('div', step.done ? 'passo feito' : 'passo');
      cell.append(element('div', 'barra'), element('span', undefined, step.name));
      track.append(cell);
    }
    card.append(track);
  }
  const items = element('ul');
  items.append(...view.items.map((line) => element('li', undefined, line)));
  const total = element('p', 'total');
  total.append(element('span', undefined, texts.total), element('span', undefined, view.total));
  card.append(items, total);
  const footer = element('p', 'rodape', view.finished ? texts.encerrado : texts.atualizaSozinha);
  root.replaceChildren(card, footer);
  stopRefresh();
  if (!view.finished) {
    const code = codeOfAddress() || reply.codigo || '';
    timer = setInterval(() => void search(code, true), REFRESH_MS);
  }
}

async function search(code: string, silent: boolean): Promise<void> {
  if (!isWellFormedCode(code)) {
    showForm(texts['aviso.tamanho'], code);
    return;
  }
  try {
    const reply = await fetchTracking(backend, code);
    if (reply === null) {
      showForm(texts['aviso.naoEncontrado'], code);
      return;
    }
    showOrder({ ...reply, codigo: code });
  } catch {
    // A refresh that fails leaves the order on screen; only a search the customer asked for says so.
    if (!silent) showForm(texts['aviso.falhou'], code);
  }
}

function codeOfAddress(): string {
  return normaliseCode(new URLSearchParams(location.search).get('c'));
}

const sheet = new CSSStyleSheet();
sheet.replaceSync(PAGE_CSS);
document.adoptedStyleSheets = [sheet];

if (new URLSearchParams(location.search).has('c')) void search(codeOfAddress(), false);
else showForm();

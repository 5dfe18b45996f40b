import { afterEach } from 'vitest';

let observer: MutationObserver | null = null;

/**
 * Answers each yes-or-no dialog the page opens as a person would, by tapping
 * the action (true) or "Voltar" (false) that `answer` picks for its question.
 * Returns the questions asked so far. A later call replaces the answerer.
 */
export function answerQuestions(answer: (question: string) => boolean): string[] {
  stopAnswering();
  const asked: string[] = [];
  observer = new MutationObserver(() => {
    const dialog = document.querySelector('.confirm-dialog:not([data-answered])');
    if (!dialog) return;
    dialog.setAttribute('data-answered', '');
    const question = dialog.querySelector('p')?.textContent ?? '';
    asked.push(question);
    const [back, action] = dialog.querySelectorAll('button');
    (answer(question) ? action : back)?.click();
  });
  observer.observe(document.body, { childList: true, subtree: true });
  return asked;
}

export function stopAnswering(): void {
  observer?.disconnect();
  observer = null;
}

afterEach(stopAnswering);

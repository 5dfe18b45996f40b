import { render } from 'preact';
import { ConfirmDialog, type ConfirmQuestion } from './ConfirmDialog';
import './confirm.css';

/**
 * Asks a yes-or-no question in a dialog of the page and answers true on yes.
 * The browser's own confirm box would do, but it ignores the theme and on a
 * touch screen its small buttons sit where the finger was.
 */
export function askToConfirm(question: ConfirmQuestion): Promise<boolean> {
  return new Promise((resolve) => {
    const holder = document.createElement('div');
    document.body.append(holder);
    const answer = (yes: boolean) => {
      render(null, holder);
      holder.remove();
      resolve(yes);
    };
    render(<ConfirmDialog {...question} onAnswer={answer} />, holder);
  });
}

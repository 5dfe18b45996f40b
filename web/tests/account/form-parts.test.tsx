// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { render } from 'preact';
import { act } from 'preact/test-utils';
import { t } from '../../ui/core/i18n';
import type { CaptchaState } from '../../ui/core/account/captcha';
import { SubmitWithCaptcha } from '../../ui/core/account/submit-with-captcha';
import {
  EMAIL_CODE_LENGTH,
  EmailCodeField,
  EmailField,
} from '../../ui/core/account/standard-fields';
import { renderTarget } from '../support/render-target';

const noop = () => undefined;

function captchaState(ready: boolean): CaptchaState {
  return { token: null, ready, renew: noop, widget: <div class="captcha" /> };
}

describe('account form parts', () => {
  const root = renderTarget();

  const show = (node: preact.JSX.Element) => act(() => render(node, root()));
  const find = <T extends Element>(selector: string): T => {
    const found = root().querySelector<T>(selector);
    if (!found) throw new Error(`nothing matches ${selector}`);
    return found;
  };
  const input = () => find<HTMLInputElement>('input');

  it.each([
    { ready: false, working: false, disabled: true, text: 'Entrar' },
    { ready: true, working: false, disabled: false, text: 'Entrar' },
    { ready: true, working: true, disabled: true, text: 'Entrando...' },
    { ready: false, working: true, disabled: true, text: 'Entrando...' },
  ])(
    'submit waits for the captcha (ready $ready, working $working)',
    ({ ready, working, disabled, text }) => {
      show(
        <SubmitWithCaptcha
          captcha={captchaState(ready)}
          working={working}
          label="Entrar"
          workingLabel="Entrando..."
        />,
      );
      const button = find<HTMLButtonElement>('button');
      expect(root().firstElementChild?.className).toBe('captcha');
      expect(button.type).toBe('submit');
      expect(button.disabled).toBe(disabled);
      expect(button.textContent).toBe(text);
    },
  );

  it.each([
    { showExample: undefined, placeholder: t('auth.emailExemplo') },
    { showExample: true, placeholder: t('auth.emailExemplo') },
    { showExample: false, placeholder: null },
  ])('email field example: $showExample', ({ showExample, placeholder }) => {
    show(<EmailField value="" onInput={noop} showExample={showExample} />);
    expect(input().id).toBe('email');
    expect(input().type).toBe('email');
    expect(input().getAttribute('placeholder')).toBe(placeholder);
    expect(root().querySelector('label span')?.textContent).toBe(t('auth.email'));
  });

  it('email field passes typing on and can be locked', () => {
    const typed: string[] = [];
    show(<EmailField value="a@b.pt" onInput={(value) => typed.push(value)} readOnly />);
    expect(input().readOnly).toBe(true);
    input().value = 'c@d.pt';
    input().dispatchEvent(new Event('input', { bubbles: true }));
    expect(typed).toEqual(['c@d.pt']);
  });

  it('code field holds the emailed code and no more', () => {
    show(<EmailCodeField label="Código" value="12" onInput={noop} placeholder="000000" />);
    expect(input().id).toBe('code');
    expect(input().classList.contains('code')).toBe(true);
    expect(input().maxLength).toBe(EMAIL_CODE_LENGTH);
    expect(input().placeholder).toBe('000000');
    expect(input().value).toBe('12');
  });
});

import type { CaptchaState } from './captcha';
import { SubmitButton } from './fields';

interface SubmitWithCaptchaProps {
  captcha: CaptchaState;
  working: boolean;
  label: string;
  workingLabel: string;
}

/** The captcha challenge over the form's submit button, which waits until the captcha is ready. */
export function SubmitWithCaptcha({
  captcha,
  working,
  label,
  workingLabel,
}: SubmitWithCaptchaProps) {
  return (
    <>
      {captcha.widget}
      <SubmitButton
        working={working}
        disabled={!captcha.ready}
        label={label}
        workingLabel={workingLabel}
      />
    </>
  );
}

import { useState } from 'preact/hooks';
import { t } from '../i18n';
import { showToast } from './toasts';

export function showUnexpectedError(): void {
  showToast('erro', t('auth.erro.inesperado'), 'Tente novamente em alguns instantes.');
}

/**
 * The working flag of a form: `run` marks the form busy while `work` runs and
 * turns anything it throws into the "unexpected error" toast.
 */
export function useWorking(): [boolean, (work: () => Promise<void>) => Promise<void>] {
  const [working, setWorking] = useState(false);
  const run = async (work: () => Promise<void>) => {
    setWorking(true);
    try {
      await work();
    } catch {
      showUnexpectedError();
    } finally {
      setWorking(false);
    }
  };
  return [working, run];
}

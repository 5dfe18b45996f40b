import { useState } from 'preact/hooks';
import { TextField } from '../account/fields';
import type { HostBridge } from '../host-bridge';
import { t } from '../i18n';
import { checkOutcomeText } from './problem-text';
import {
  checkServerAddress,
  restartProgram,
  saveServerAddress,
  type ServerAddressCheck,
} from './server-address';
import './server-address.css';

interface ServerAddressFormProps {
  bridge: HostBridge;
  /** The address to start from (the saved one, on the settings screen). */
  initial?: string;
}

type Outcome = { kind: 'check'; check: ServerAddressCheck } | { kind: 'text'; text: string };

/**
 * The back-office server's address: typed, checked by the host against the server's health and
 * version, and saved only once it answered; the program then starts again on it. Used by the
 * first-start page and the settings screen.
 */
export function ServerAddressForm({ bridge, initial = '' }: ServerAddressFormProps) {
  const [address, setAddress] = useState(initial);
  const [working, setWorking] = useState<'check' | 'save' | null>(null);
  const [outcome, setOutcome] = useState<Outcome | null>(null);

  const run = async (action: 'check' | 'save') => {
    if (address.trim() === '') {
      setOutcome({ kind: 'text', text: t('servidor.vazio') });
      return;
    }
    setWorking(action);
    try {
      const check =
        action === 'check'
          ? await checkServerAddress(bridge, address)
          : await saveServerAddress(bridge, address);
      setOutcome({ kind: 'check', check });
      if (action === 'save' && check.ok) await restartProgram(bridge);
    } catch (error) {
      setOutcome({ kind: 'text', text: t('servidor.falhou', { erro: String(error) }) });
    } finally {
      setWorking(null);
    }
  };

  const failed = outcome !== null && (outcome.kind === 'text' || !outcome.check.ok);
  return (
    <form
      class="server-address"
      noValidate
      onSubmit={(event) => {
        event.preventDefault();
        void run('save');
      }}
    >
      <TextField
        id="server-address"
        label={t('servidor.endereco')}
        value={address}
        placeholder={t('servidor.exemplo')}
        onInput={setAddress}
        autoComplete="off"
      />
      {outcome && (
        <p
          class={failed ? 'server-address-error' : 'server-address-ok'}
          role={failed ? 'alert' : 'status'}
        >
          {outcome.kind === 'text' ? outcome.text : checkOutcomeText(outcome.check)}
        </p>
      )}
      <div class="server-address-actions">
        <button
          type="button"
          class="botao"
          disabled={working !== null}
          onClick={() => void run('check')}
        >
          {working === 'check' ? t('servidor.testando') : t('servidor.testar')}
        </button>
        <button type="submit" class="botao botao-primario" disabled={working !== null}>
          {working === 'save' ? t('acao.salvando') : t('servidor.salvar')}
        </button>
      </div>
    </form>
  );
}

import { useEffect, useState } from 'preact/hooks';
import type { HostBridge } from '../../core/host-bridge';
import { t } from '../../core/i18n';
import {
  readServerAddress,
  type ServerAddressState,
} from '../../core/server-address/server-address';
import { ServerAddressForm } from '../../core/server-address/ServerAddressForm';

/**
 * "Servidor da loja" in the desktop program: the address this terminal talks to now, and the
 * form that checks and saves another one (the program then starts again on it).
 */
export function ServerAddressCard({ bridge }: { bridge: HostBridge }) {
  const [state, setState] = useState<ServerAddressState | null>(null);
  useEffect(() => {
    // A host without the command (an older build) still gets an empty form.
    readServerAddress(bridge).then(setState, () => setState(null));
  }, [bridge]);

  return (
    <section class="card" aria-labelledby="server-title">
      <header>
        <h3 id="server-title">{t('servidor.titulo')}</h3>
        {state && <p>{t('servidor.emUso', { endereco: state.address })}</p>}
      </header>
      {state?.source === 'environment' && <p class="note">{t('servidor.porAmbiente')}</p>}
      <ServerAddressForm
        key={state?.address ?? ''}
        bridge={bridge}
        initial={state?.saved ?? state?.address ?? ''}
      />
    </section>
  );
}

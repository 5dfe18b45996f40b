import type { ComponentChildren } from 'preact';
import { useEffect, useState } from 'preact/hooks';
import { CardHead, PageFrame } from '../account/PageFrame';
import { hostBridge } from '../host-bridge';
import { t } from '../i18n';
import { readServerAddress } from './server-address';
import { ServerAddressForm } from './ServerAddressForm';

/**
 * In the desktop program, asks for the back-office server's address until one is set up
 * (saved, or given by GASTROVIA_BACKEND_URL); in a browser the page's own server is used and
 * the children show at once.
 */
export function FirstStartGate({ children }: { children: ComponentChildren }) {
  const bridge = hostBridge();
  const [needsSetup, setNeedsSetup] = useState<boolean | null>(bridge ? null : false);

  useEffect(() => {
    if (!bridge) return;
    readServerAddress(bridge).then(
      // An answer without the flag (an older host, a stand-in bridge) means nothing to set up.
      (state) => setNeedsSetup(state?.needsSetup === true),
      // A host without the command (older build) keeps working as before.
      () => setNeedsSetup(false),
    );
  }, [bridge]);

  if (needsSetup === null) return null;
  if (!needsSetup || !bridge) return <>{children}</>;
  return (
    <PageFrame heading={t('servidor.titulo')} line={t('servidor.exemplo')}>
      <CardHead title={t('servidor.titulo')} line={t('servidor.linha')} />
      <ServerAddressForm bridge={bridge} />
    </PageFrame>
  );
}

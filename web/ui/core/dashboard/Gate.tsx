import { useEffect, useState } from 'preact/hooks';
import type { SupabaseClient } from '@supabase/supabase-js';
import { isAuthSessionMissingError } from '@supabase/supabase-js';
import { t } from '../i18n';
import { isAuthorisationFailure } from '../backend/client';
import { isDemoMode } from '../demo-flag';
import { SpinnerPage } from '../spinner';
import type { ComponentChildren } from 'preact';

type GateState = 'checking' | 'open';

/**
 * In front of the shell: without a session the visitor goes to "/auth"; a
 * refused session is dropped on this device first. Without network the shell
 * opens anyway and works from the stored copy of the store.
 */
export function Gate(props: {
  client: SupabaseClient;
  configured: boolean;
  children: ComponentChildren;
}) {
  const { client, configured } = props;
  const [state, setState] = useState<GateState>(() =>
    !configured || isDemoMode() ? 'open' : 'checking',
  );

  useEffect(() => {
    if (state === 'open') return;
    void (async () => {
      const { data } = await client.auth.getSession();
      if (!data.session) {
        location.replace('/auth');
        return;
      }
      const { error } = await client.auth.getUser();
      if (error && (isAuthorisationFailure(error) || isAuthSessionMissingError(error))) {
        await client.auth.signOut({ scope: 'local' });
        location.replace('/auth');
        return;
      }
      setState('open');
    })();
  }, []);

  if (state === 'checking') return <SpinnerPage text={t('auth.verificandoSessao')} />;
  return <>{props.children}</>;
}

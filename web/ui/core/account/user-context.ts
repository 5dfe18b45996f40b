import { signal } from '@preact/signals';
import type { User } from '@supabase/supabase-js';
import { backend } from '../backend/client';

/** The signed-in user of the sign-in and onboarding pages (undefined until known). */
export const currentUser = signal<User | null | undefined>(undefined);

let started = false;

/** Lets the client read its stored session once, then follows its auth events. */
export function startUserContext(): void {
  if (started) return;
  started = true;
  void (async () => {
    try {
      await backend.auth.getSession();
    } catch (error) {
      console.error('Erro ao inicializar sessão:', error);
    }
    const { data } = await backend.auth.getSession().catch(() => ({ data: { session: null } }));
    currentUser.value = data.session?.user ?? null;
    backend.auth.onAuthStateChange((event, session) => {
      if (event === 'SIGNED_IN' || event === 'INITIAL_SESSION')
        currentUser.value = session?.user ?? null;
      if (event === 'SIGNED_OUT') currentUser.value = null;
    });
  })();
}

// Which services the platform server answers. Tests that need a service the
// server does not offer yet are skipped with that reason instead of failing
// for the wrong cause.

export interface BackendFeatures {
  auth: boolean;
  rest: boolean;
  functions: boolean;
  realtime: boolean;
}

const KEY =
  process.env.GASTROVIA_PUBLISHABLE_KEY ?? 'sb_publishable_gastrovia_local_development_001';

async function answers(url: string, init: RequestInit = {}): Promise<boolean> {
  try {
    const response = await fetch(url, {
      ...init,
      headers: { apikey: KEY, 'content-type': 'application/json', ...init.headers },
    });
    // Paths a server does not route fall through to the built pages (HTML).
    const isPage = (response.headers.get('content-type') ?? '').includes('text/html');
    return !isPage && ![404, 405, 501].includes(response.status);
  } catch {
    return false;
  }
}

export async function probeBackend(serverUrl: string): Promise<BackendFeatures> {
  const [auth, rest, functions, realtime] = await Promise.all([
    answers(`${serverUrl}/auth/v1/token?grant_type=password`, { method: 'POST', body: '{}' }),
    answers(`${serverUrl}/rest/v1/teams?select=id&limit=1`),
    answers(`${serverUrl}/functions/v1/request-join-with-code`, { method: 'POST', body: '{}' }),
    answers(`${serverUrl}/realtime/v1/websocket?apikey=${KEY}&vsn=1.0.0`),
  ]);
  return { auth, rest, functions, realtime };
}

// The update offer as the dashboard holds it, and how the host's answers and
// download events move it. Pure, so every transition is tested without a host.

export type UpdateSituation = 'ocioso' | 'disponivel' | 'baixando' | 'instalando' | 'erro';

/** What the host's updater answers when a newer version exists. */
export interface UpdateOffer {
  rid: number;
  currentVersion?: string;
  version: string;
  date?: string | null;
  body?: string | null;
  rawJson?: unknown;
}

export type DownloadEvent =
  | { event: 'Started'; data?: { contentLength?: number | null } }
  | { event: 'Progress'; data?: { chunkLength?: number } }
  | { event: 'Finished'; data?: unknown };

export interface UpdateState {
  situation: UpdateSituation;
  version: string | null;
  notes: string | null;
  progress: number | null;
  error: string | null;
  dismissed: boolean;
  offer: UpdateOffer | null;
  /** Bytes announced by "Started" (0 when unknown) and received so far. */
  total: number;
  received: number;
}

export type UpdateAction =
  | { kind: 'offer-found'; offer: UpdateOffer }
  | { kind: 'install-started' }
  | { kind: 'download'; event: DownloadEvent }
  | { kind: 'install-handed-over' }
  | { kind: 'install-failed'; message: string }
  | { kind: 'dismissed' };

export const INSTALL_FAILED = 'Não foi possível instalar a atualização.';

export const IDLE_UPDATE: UpdateState = {
  situation: 'ocioso',
  version: null,
  notes: null,
  progress: null,
  error: null,
  dismissed: false,
  offer: null,
  total: 0,
  received: 0,
};

const downloading = (situation: UpdateSituation) =>
  situation === 'baixando' || situation === 'instalando';

function afterDownloadEvent(state: UpdateState, event: DownloadEvent): UpdateState {
  switch (event.event) {
    case 'Started': {
      const total = Number(event.data?.contentLength) || 0;
      return { ...state, total, received: 0, progress: total > 0 ? 0 : null };
    }
    case 'Progress': {
      const received = state.received + (Number(event.data?.chunkLength) || 0);
      const progress =
        state.total > 0 ? Math.min(100, Math.round((received / state.total) * 100)) : null;
      return { ...state, received, progress };
    }
    case 'Finished':
      return { ...state, situation: 'instalando', progress: 100 };
  }
}

export function updateReducer(state: UpdateState, action: UpdateAction): UpdateState {
  switch (action.kind) {
    case 'offer-found': {
      const { offer } = action;
      const dismissed = offer.version === state.version ? state.dismissed : false;
      // An hourly check during a download must not put the install button
      // back in front of a download already under way.
      const situation = downloading(state.situation) ? state.situation : 'disponivel';
      return {
        ...state,
        offer,
        version: offer.version,
        notes: offer.body ?? null,
        dismissed,
        situation,
      };
    }
    case 'install-started':
      if (!state.offer || downloading(state.situation)) return state;
      return {
        ...state,
        situation: 'baixando',
        error: null,
        progress: null,
        total: 0,
        received: 0,
      };
    case 'download':
      return state.situation === 'baixando' || state.situation === 'instalando'
        ? afterDownloadEvent(state, action.event)
        : state;
    case 'install-handed-over':
      return downloading(state.situation) ? { ...state, situation: 'instalando' } : state;
    case 'install-failed':
      return downloading(state.situation)
        ? { ...state, situation: 'erro', error: action.message }
        : state;
    case 'dismissed':
      return { ...state, dismissed: true };
  }
}

/** What the banner shows: nothing while the offer of this version was dismissed. */
export function shownSituation(state: UpdateState): UpdateSituation {
  return state.dismissed ? 'ocioso' : state.situation;
}

/** A download event from the host, or null for anything else it might send. */
export function readDownloadEvent(value: unknown): DownloadEvent | null {
  const event = (value as { event?: unknown } | null)?.event;
  if (event === 'Started' || event === 'Progress' || event === 'Finished') {
    return value as DownloadEvent;
  }
  return null;
}

/** The host's offer, or null when its answer is not one (nothing newer). */
export function readOffer(value: unknown): UpdateOffer | null {
  const offer = value as Partial<UpdateOffer> | null;
  if (!offer || typeof offer !== 'object') return null;
  if (typeof offer.rid !== 'number' || typeof offer.version !== 'string') return null;
  return offer as UpdateOffer;
}

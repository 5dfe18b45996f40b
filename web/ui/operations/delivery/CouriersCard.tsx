import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import { useSingleAction } from '../use-single-action';
import type { Courier } from '../../core/shell/service-records';
import '../floor.css';

/** "Entregadores": who takes delivery orders out. Anyone who reaches it may change it while connected. */
export function CouriersCard() {
  const shell = useShell();
  const delivery = shell.operations.delivery;
  const couriers = shell.couriers.value;
  const editor = shell.connection.value === 'connected';
  const [draft, setDraft] = useState({ nome: '', telefone: '' });
  const {
    busy,
    failure,
    setFailure,
    run: save,
  } = useSingleAction(() => t('entregador.erroSalvar'));

  const add = (event: Event) => {
    event.preventDefault();
    if (draft.nome.trim() === '') {
      setFailure(t('entregador.informeNome'));
      return;
    }
    void save(async () => {
      await delivery.saveCourier({ name: draft.nome, phone: draft.telefone, active: true });
      setDraft({ nome: '', telefone: '' });
    });
  };
  const toggle = (courier: Courier) =>
    void save(() => delivery.saveCourier({ ...courier, active: !courier.active }));
  const remove = (courier: Courier) => void save(() => delivery.removeCourier(courier.id));

  return (
    <section class="floor-card" aria-labelledby="couriers-title">
      <h3 id="couriers-title">{t('entregador.titulo')}</h3>
      <p class="floor-note">{t('entregador.sub')}</p>
      {couriers.length === 0 ? (
        <p class="floor-note">{t('entregador.vazio')}</p>
      ) : (
        <ul class="floor-list">
          {couriers.map((courier) => (
            <li key={courier.id} class={courier.active ? undefined : 'floor-off'}>
              <span>
                {courier.name}
                {!courier.active && <span class="floor-tag">{t('entregador.foraDoQuadro')}</span>}
                {courier.phone && <small class="floor-note"> {courier.phone}</small>}
              </span>
              {editor && (
                <span class="floor-row-actions">
                  <button
                    type="button"
                    class="botao"
                    disabled={busy}
                    onClick={() => toggle(courier)}
                  >
                    {courier.active ? t('entrega.desligar') : t('entrega.religar')}
                  </button>
                  <button
                    type="button"
                    class="botao botao-perigo"
                    disabled={busy}
                    aria-label={t('entrega.removerNome', { nome: courier.name })}
                    onClick={() => remove(courier)}
                  >
                    ×
                  </button>
                </span>
              )}
            </li>
          ))}
        </ul>
      )}
      {editor && (
        <form class="floor-row" onSubmit={add} noValidate>
          <label>
            {t('entregador.nome')}
            <input
              value={draft.nome}
              onInput={(event) => setDraft({ ...draft, nome: event.currentTarget.value })}
            />
          </label>
          <label>
            {t('entregador.telefone')}
            <input
              type="tel"
              inputMode="tel"
              value={draft.telefone}
              onInput={(event) => setDraft({ ...draft, telefone: event.currentTarget.value })}
            />
          </label>
          <button type="submit" class="botao botao-primario" disabled={busy}>
            {busy ? t('entrega.salvando') : t('entregador.acrescentar')}
          </button>
        </form>
      )}
      {failure && (
        <p class="floor-failure" role="alert">
          {failure}
        </p>
      )}
    </section>
  );
}

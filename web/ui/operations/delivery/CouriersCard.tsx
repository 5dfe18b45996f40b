import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { TextField } from '../../core/forms/Field';
import { t } from '../../core/i18n';
import { FailureLine } from '../FailureLine';
import { useSingleAction } from '../use-single-action';
import type { Courier } from '../../core/shell/service-records';
import { ServiceRow } from './ServiceRow';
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
  const actionsFor = (courier: Courier) =>
    editor
      ? {
          busy,
          onToggle: () =>
            void save(() => delivery.saveCourier({ ...courier, active: !courier.active })),
          onRemove: () => void save(() => delivery.removeCourier(courier.id)),
        }
      : undefined;

  return (
    <section class="floor-card" aria-labelledby="couriers-title">
      <h3 id="couriers-title">{t('entregador.titulo')}</h3>
      <p class="floor-note">{t('entregador.sub')}</p>
      {couriers.length === 0 ? (
        <p class="floor-note">{t('entregador.vazio')}</p>
      ) : (
        <ul class="floor-list">
          {couriers.map((courier) => (
            <ServiceRow
              key={courier.id}
              name={courier.name}
              active={courier.active}
              offTag={t('entregador.foraDoQuadro')}
              detail={courier.phone}
              actions={actionsFor(courier)}
            />
          ))}
        </ul>
      )}
      {editor && (
        <form class="floor-row" onSubmit={add} noValidate>
          <TextField
            label={t('entregador.nome')}
            value={draft.nome}
            onValue={(nome) => setDraft({ ...draft, nome })}
          />
          <TextField
            label={t('entregador.telefone')}
            type="tel"
            inputMode="tel"
            value={draft.telefone}
            onValue={(telefone) => setDraft({ ...draft, telefone })}
          />
          <button type="submit" class="botao botao-primario" disabled={busy}>
            {busy ? t('entrega.salvando') : t('entregador.acrescentar')}
          </button>
        </form>
      )}
      <FailureLine text={failure} />
    </section>
  );
}

import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { TextField } from '../../core/forms/Field';
import { readTypedNumber } from '../../core/forms/typed-number';
import { moeda, paraDigitar } from '../../core/format';
import { t } from '../../core/i18n';
import { isManager } from '../../core/store/roles';
import { FailureLine } from '../FailureLine';
import { useSingleAction } from '../use-single-action';
import type { DeliveryArea } from '../../core/shell/service-records';
import { ServiceRow } from './ServiceRow';
import '../floor.css';

/** An empty field is 0; the first comma is the decimal mark. */
const typedOrZero = (text: string) => (text.trim() === '' ? 0 : readTypedNumber(text));

/** "Taxa R$ 5,00 · Tempo 25 min": what the point of sale charges and shows for the area. */
function areaDetail(area: DeliveryArea): string {
  const fee = `${t('entrega.taxa')} ${moeda(area.fee)}`;
  return area.minutes > 0 ? `${fee} · ${t('entrega.tempo')} ${area.minutes} min` : fee;
}

/** "Áreas de entrega": the neighbourhoods served, their fee and time. Managers change them. */
export function DeliveryAreasCard() {
  const shell = useShell();
  const delivery = shell.operations.delivery;
  const areas = shell.deliveryAreas.value;
  const editor = isManager(shell.role.value) && shell.connection.value === 'connected';
  const [draft, setDraft] = useState({ bairro: '', taxa: '', minutos: '' });
  const { busy, failure, setFailure, run: save } = useSingleAction(() => t('entrega.erroSalvar'));

  const add = (event: Event) => {
    event.preventDefault();
    if (draft.bairro.trim() === '') {
      setFailure(t('entrega.informeBairro'));
      return;
    }
    const taxa = typedOrZero(draft.taxa);
    const minutos = Math.round(typedOrZero(draft.minutos));
    if (Number.isNaN(taxa) || Number.isNaN(minutos) || taxa < 0 || minutos < 0) {
      setFailure(t('entrega.valoresInvalidos'));
      return;
    }
    void save(async () => {
      await delivery.saveArea({ name: draft.bairro, fee: taxa, minutes: minutos, active: true });
      setDraft({ bairro: '', taxa: '', minutos: '' });
    });
  };
  const actionsFor = (area: DeliveryArea) =>
    editor
      ? {
          busy,
          onToggle: () => void save(() => delivery.saveArea({ ...area, active: !area.active })),
          onRemove: () => void save(() => delivery.removeArea(area.id)),
        }
      : undefined;

  return (
    <section class="floor-card" aria-labelledby="areas-title">
      <h3 id="areas-title">{t('entrega.titulo')}</h3>
      <p class="floor-note">{t('entrega.sub')}</p>
      {areas.length === 0 ? (
        <p class="floor-note">{t('entrega.vazio')}</p>
      ) : (
        <ul class="floor-list">
          {areas.map((area) => (
            <ServiceRow
              key={area.id}
              name={area.name}
              active={area.active}
              offTag={t('entrega.desligado')}
              detail={areaDetail(area)}
              actions={actionsFor(area)}
            />
          ))}
        </ul>
      )}
      {editor && (
        <form class="floor-row" onSubmit={add} noValidate>
          <TextField
            label={t('entrega.bairro')}
            value={draft.bairro}
            onValue={(bairro) => setDraft({ ...draft, bairro })}
          />
          <TextField
            class="floor-narrow"
            label={t('entrega.taxa')}
            inputMode="decimal"
            placeholder={paraDigitar(0, 2)}
            value={draft.taxa}
            onValue={(taxa) => setDraft({ ...draft, taxa })}
          />
          <TextField
            class="floor-narrow"
            label={t('entrega.tempo')}
            inputMode="numeric"
            placeholder="min"
            value={draft.minutos}
            onValue={(minutos) => setDraft({ ...draft, minutos })}
          />
          <button type="submit" class="botao botao-primario" disabled={busy}>
            {busy ? t('entrega.salvando') : t('entrega.acrescentar')}
          </button>
        </form>
      )}
      <FailureLine text={failure} />
    </section>
  );
}

import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { readTypedNumber } from '../../core/forms/typed-number';
import { moeda } from '../../core/format';
import { t } from '../../core/i18n';
import { isManager } from '../../core/store/roles';
import { useSingleAction } from '../use-single-action';
import type { DeliveryArea } from '../../core/shell/service-records';
import '../floor.css';

/** An empty field is 0; the first comma is the decimal mark. */
const typedOrZero = (text: string) => (text.trim() === '' ? 0 : readTypedNumber(text));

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
  const toggle = (area: DeliveryArea) =>
    void save(() => delivery.saveArea({ ...area, active: !area.active }));
  const remove = (area: DeliveryArea) => void save(() => delivery.removeArea(area.id));

  return (
    <section class="floor-card" aria-labelledby="areas-title">
      <h3 id="areas-title">{t('entrega.titulo')}</h3>
      <p class="floor-note">{t('entrega.sub')}</p>
      {areas.length === 0 ? (
        <p class="floor-note">{t('entrega.vazio')}</p>
      ) : (
        <div class="floor-table-wrap">
          <table class="floor-table">
            <thead>
              <tr>
                <th scope="col">{t('entrega.bairro')}</th>
                <th scope="col">{t('entrega.taxa')}</th>
                <th scope="col">{t('entrega.tempo')}</th>
                {editor && <th scope="col">{t('entrega.remover')}</th>}
              </tr>
            </thead>
            <tbody>
              {areas.map((area) => (
                <tr key={area.id} class={area.active ? undefined : 'floor-off'}>
                  <td>
                    {area.name}
                    {!area.active && <span class="floor-tag">{t('entrega.desligado')}</span>}
                  </td>
                  <td>{moeda(area.fee)}</td>
                  <td>{area.minutes > 0 ? `${area.minutes} min` : '—'}</td>
                  {editor && (
                    <td class="floor-row-actions">
                      <button
                        type="button"
                        class="botao"
                        disabled={busy}
                        onClick={() => toggle(area)}
                      >
                        {area.active ? t('entrega.desligar') : t('entrega.religar')}
                      </button>
                      <button
                        type="button"
                        class="botao botao-perigo"
                        disabled={busy}
                        aria-label={t('entrega.removerNome', { nome: area.name })}
                        onClick={() => remove(area)}
                      >
                        ×
                      </button>
                    </td>
                  )}
                </tr>
              ))}
            </tbody>
          </table>
        </div>
      )}
      {editor && (
        <form class="floor-row" onSubmit={add} noValidate>
          <label>
            {t('entrega.bairro')}
            <input
              value={draft.bairro}
              onInput={(event) => setDraft({ ...draft, bairro: event.currentTarget.value })}
            />
          </label>
          <label class="floor-narrow">
            {t('entrega.taxa')}
            <input
              inputMode="decimal"
              placeholder="0,00"
              value={draft.taxa}
              onInput={(event) => setDraft({ ...draft, taxa: event.currentTarget.value })}
            />
          </label>
          <label class="floor-narrow">
            {t('entrega.tempo')}
            <input
              inputMode="numeric"
              placeholder="min"
              value={draft.minutos}
              onInput={(event) => setDraft({ ...draft, minutos: event.currentTarget.value })}
            />
          </label>
          <button type="submit" class="botao botao-primario" disabled={busy}>
            {busy ? t('entrega.salvando') : t('entrega.acrescentar')}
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

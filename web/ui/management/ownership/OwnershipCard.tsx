import { useEffect, useState } from 'preact/hooks';
import { t } from '../../core/i18n';
import { edgeFunctionFailure } from '../../core/backend/error-text';
import { useShell } from '../../core/dashboard/shell-context';
import { failureMessage } from '../failure-message';
import { confirmationMatches } from './confirmation';
import {
  candidateFrom,
  candidateLabel,
  deletionSummaryFrom,
  type DeletionSummary,
  type TransferCandidate,
} from './deletion-summary';

type Form = 'transferencia' | 'loja' | 'conta';

interface ConfirmProps {
  expected: string | null;
  placeholder: string;
  label: string;
  value: string;
  onInput: (value: string) => void;
}

/** "Digite <expected> para confirmar" and the input the user types it into. */
function TypedConfirmation({ expected, placeholder, label, value, onInput }: ConfirmProps) {
  return (
    <>
      <p class="confirm-line">
        {t('perigo.digite')} <strong class="mono">{expected ?? placeholder}</strong>{' '}
        {t('perigo.paraConfirmar')}
      </p>
      <input
        aria-label={label}
        autoComplete="off"
        value={value}
        onInput={(event) => onInput(event.currentTarget.value)}
      />
    </>
  );
}

/** Reload the whole program at its root: the store and the role of this person changed. */
const reloadRoot = () => location.assign('/');

/** "Ações consequentes": hand the store over, close it, or close one's own account. */
export function OwnershipCard() {
  const shell = useShell();
  const teamId = shell.teamId.value;
  const role = shell.role.value;
  const isOwner = role === 'owner' && teamId !== null;
  const email = shell.userEmail.value;
  const [summary, setSummary] = useState<DeletionSummary | null>(null);
  const [candidates, setCandidates] = useState<TransferCandidate[]>([]);
  const [open, setOpen] = useState<Form | null>(null);
  const [running, setRunning] = useState<Form | null>(null);
  const [chosen, setChosen] = useState<string>('');
  const [typed, setTyped] = useState<Record<Form, string>>({
    transferencia: '',
    loja: '',
    conta: '',
  });

  useEffect(() => {
    if (!isOwner || !teamId) return;
    void Promise.all([
      shell.client.rpc('store_deletion_summary', { p_team_id: teamId }),
      shell.client.rpc('store_transfer_candidates', { p_team_id: teamId }),
    ]).then(([found, people]) => {
      setSummary(found.error ? null : deletionSummaryFrom(found.data));
      setCandidates(
        !people.error && Array.isArray(people.data)
          ? (people.data as Record<string, unknown>[]).map(candidateFrom)
          : [],
      );
    });
  }, [isOwner, teamId]);

  const type = (form: Form, value: string) => setTyped({ ...typed, [form]: value });
  const close = (form: Form) => {
    setOpen(null);
    type(form, '');
    if (form === 'transferencia') setChosen('');
  };

  const act = async (form: Form, action: () => Promise<void>, fallback: string) => {
    setRunning(form);
    try {
      await action();
    } catch (failure) {
      shell.toast(failureMessage(failure, fallback), 'falha');
    } finally {
      setRunning(null);
    }
  };

  const candidate = candidates.find((person) => person.userId === chosen) ?? null;

  const transfer = () =>
    act(
      'transferencia',
      async () => {
        const { error } = await shell.client.rpc('transfer_store_ownership', {
          p_team_id: teamId,
          p_new_owner: chosen,
          p_confirmation: typed.transferencia,
        });
        if (error) throw error;
        shell.toast(t('perigo.transferida'));
        reloadRoot();
      },
      t('perigo.naoTransferiu'),
    );

  const closeStore = () =>
    act(
      'loja',
      async () => {
        const { error } = await shell.client.rpc('close_store', {
          p_team_id: teamId,
          p_confirmation: typed.loja,
        });
        if (error) throw error;
        shell.toast(t('perigo.encerrada'));
        reloadRoot();
      },
      t('perigo.naoEncerrou'),
    );

  const closeAccount = () =>
    act(
      'conta',
      async () => {
        const { data, error } = await shell.client.functions.invoke('delete-account', {
          body: { confirmation: typed.conta },
        });
        const failure = await edgeFunctionFailure(error, data, t('perigo.naoEncerrouConta'));
        if (failure) throw new Error(failure);
        await shell.client.auth.signOut({ scope: 'local' });
        location.assign('/auth');
      },
      t('perigo.naoEncerrou'),
    );

  const cancel = (form: Form) => (
    <button type="button" class="botao" onClick={() => close(form)}>
      {t('perigo.cancelar')}
    </button>
  );

  return (
    <section class="card" aria-labelledby="danger-title">
      <header>
        <h3 id="danger-title">{t('perigo.titulo')}</h3>
        <p>{t('perigo.semVolta')}</p>
      </header>

      {isOwner ? (
        <>
          <div class="danger-section">
            <h4>{t('perigo.transferirLoja')}</h4>
            <p class="card-line">{t('perigo.transferir.explicacao')}</p>
            {candidates.length === 0 ? (
              <p class="note">{t('perigo.transferir.semNinguem')}</p>
            ) : open !== 'transferencia' ? (
              <div class="card-actions">
                <button type="button" class="botao" onClick={() => setOpen('transferencia')}>
                  {t('perigo.queroTransferir')}
                </button>
              </div>
            ) : (
              <>
                <label>
                  {t('perigo.quemRecebe')}
                  <select
                    aria-label={t('perigo.novoDono')}
                    value={chosen}
                    onChange={(event) => {
                      setChosen(event.currentTarget.value);
                      type('transferencia', '');
                    }}
                  >
                    <option value="">{t('perigo.selecionePessoa')}</option>
                    {candidates.map((person) => (
                      <option key={person.userId} value={person.userId}>
                        {candidateLabel(person)}
                      </option>
                    ))}
                  </select>
                </label>
                {candidate && (
                  <TypedConfirmation
                    expected={candidate.email}
                    placeholder=""
                    label={t('perigo.emailDeQuemRecebe')}
                    value={typed.transferencia}
                    onInput={(value) => type('transferencia', value)}
                  />
                )}
                <div class="card-actions">
                  <button
                    type="button"
                    class="botao botao-perigo"
                    disabled={
                      running !== null ||
                      !confirmationMatches(typed.transferencia, candidate?.email)
                    }
                    onClick={() => void transfer()}
                  >
                    {running === 'transferencia'
                      ? t('perigo.transferindo')
                      : t('perigo.transferirLoja')}
                  </button>
                  {cancel('transferencia')}
                </div>
              </>
            )}
          </div>

          <div class="danger-section">
            <h4>{t('perigo.encerrarLoja')}</h4>
            <p class="card-line">{t('perigo.encerrarLoja.explicacao')}</p>
            {summary && summary.lines.length > 0 && (
              <ul class="card-line">
                {summary.lines.map((line) => (
                  <li key={line.label}>
                    <strong>{line.count}</strong> {t(line.label, { n: line.count })}
                  </li>
                ))}
              </ul>
            )}
            {open !== 'loja' ? (
              <div class="card-actions">
                <button type="button" class="botao" onClick={() => setOpen('loja')}>
                  {t('perigo.queroEncerrarLoja')}
                </button>
              </div>
            ) : (
              <>
                <TypedConfirmation
                  expected={summary?.nome ?? null}
                  placeholder={t('perigo.oNomeDaLoja')}
                  label={t('perigo.nomeDaLojaConfirmar')}
                  value={typed.loja}
                  onInput={(value) => type('loja', value)}
                />
                <div class="card-actions">
                  <button
                    type="button"
                    class="botao botao-perigo"
                    disabled={running !== null || !confirmationMatches(typed.loja, summary?.nome)}
                    onClick={() => void closeStore()}
                  >
                    {running === 'loja'
                      ? t('perigo.encerrando')
                      : t('perigo.encerrarLojaDefinitivamente')}
                  </button>
                  {cancel('loja')}
                </div>
              </>
            )}
          </div>
        </>
      ) : (
        <p class="note">{role === 'admin' ? t('perigo.decisaoDoDono') : t('perigo.soODono')}</p>
      )}

      <div class="danger-section">
        <h4>{t('perigo.encerrarConta')}</h4>
        <p class="card-line">{t('perigo.encerrarConta.explicacao')}</p>
        {isOwner && <p class="note note-aviso">{t('perigo.encerrarConta.impedido')}</p>}
        {open !== 'conta' ? (
          <div class="card-actions">
            <button type="button" class="botao" onClick={() => setOpen('conta')}>
              {t('perigo.queroEncerrarConta')}
            </button>
          </div>
        ) : (
          <>
            <TypedConfirmation
              expected={email}
              placeholder={t('perigo.seuEmail')}
              label={t('perigo.emailDaContaConfirmar')}
              value={typed.conta}
              onInput={(value) => type('conta', value)}
            />
            <div class="card-actions">
              <button
                type="button"
                class="botao botao-perigo"
                disabled={running !== null || !confirmationMatches(typed.conta, email)}
                onClick={() => void closeAccount()}
              >
                {running === 'conta'
                  ? t('perigo.encerrando')
                  : t('perigo.encerrarContaDefinitivamente')}
              </button>
              {cancel('conta')}
            </div>
          </>
        )}
      </div>
    </section>
  );
}

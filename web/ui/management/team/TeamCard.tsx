import { useEffect, useState } from 'preact/hooks';
import { Avatar } from '../../core/avatar/Avatar';
import { askToConfirm } from '../../core/confirm/ask-to-confirm';
import { t, tChave } from '../../core/i18n';
import { useShell } from '../../core/dashboard/shell-context';
import { isManager, ROLES, type Role } from '../../core/store/roles';
import type { TabKey } from '../../core/store/tabs';
import { newInviteCode } from './invite-code';
import { failureMessage } from '../failure-message';
import {
  GRANTABLE_TABS,
  loadTeam,
  requestTime,
  teamWrites,
  toggledTabs,
  type PendingRequest,
  type TeamMember,
  type TeamView,
} from './team-data';

const ASSIGNABLE_ROLES: readonly Role[] = ROLES.filter((role) => role !== 'owner');
const roleLabel = (role: string) =>
  (ROLES as readonly string[]).includes(role) ? tChave(`papel.${role}`) : role;

/** "Equipe": the invite code, pending join requests and the members with their roles and tabs. */
export function TeamCard() {
  const shell = useShell();
  const teamId = shell.teamId.value;
  const viewerIsManager = isManager(shell.role.value);
  const [team, setTeam] = useState<TeamView | null>(null);
  const [busy, setBusy] = useState<string | null>(null);

  const reload = async () => {
    if (teamId) setTeam(await loadTeam(shell.client, teamId));
  };
  useEffect(() => {
    setTeam(null);
    void reload();
  }, [teamId]);
  // A request approved or refused elsewhere (or arriving now) shows here too.
  const bellRequests = shell.joinRequests.value;
  useEffect(() => {
    if (team) void reload();
  }, [bellRequests]);

  if (!teamId) return null;
  const writes = teamWrites(shell.client, teamId);

  const run = async (
    target: string,
    action: () => Promise<void>,
    success: string | null,
    fallback: string,
    reloadAfter = true,
  ) => {
    setBusy(target);
    try {
      await action();
      if (success) shell.toast(success);
      if (reloadAfter) await reload();
    } catch (failure) {
      shell.toast(failureMessage(failure, fallback), 'falha');
      if (target !== 'codigo') await reload();
    } finally {
      setBusy(null);
    }
  };

  const copyCode = async () => {
    try {
      await navigator.clipboard.writeText(team?.code ?? '');
      shell.toast(t('equipe.codigoCopiado'));
    } catch {
      shell.toast(t('equipe.naoCopiou'), 'falha');
    }
  };

  const renewCode = () => {
    const code = newInviteCode();
    return run(
      'codigo',
      async () => {
        await writes.renewCode(code);
        setTeam((current) => current && { ...current, code });
      },
      t('equipe.codigoGerado'),
      t('equipe.falhaGerar'),
      false,
    );
  };

  const toggleTab = (member: TeamMember, tab: TabKey) => {
    const next = toggledTabs(member.abas, tab);
    if (!next) {
      shell.toast(t('equipe.umaAbaAoMenos'), 'falha');
      return;
    }
    setTeam(
      (current) =>
        current && {
          ...current,
          members: current.members.map((m) => (m.id === member.id ? { ...m, abas: next } : m)),
        },
    );
    void run(
      member.id,
      () => writes.changeTabs(member.id, next),
      null,
      t('equipe.falhaPermissoes'),
      false,
    );
  };

  const answer = (request: PendingRequest, approve: boolean) =>
    run(
      request.id,
      () => (approve ? writes.approve(request.id) : writes.refuse(request.id)),
      approve ? t('equipe.entrou', { nome: request.nome }) : t('equipe.recusada'),
      t('equipe.falhaResponder'),
    );

  return (
    <section class="card" aria-labelledby="team-title">
      <header>
        <h3 id="team-title">{t('equipe.titulo')}</h3>
        <p>{t('equipe.sub')}</p>
      </header>
      {!team ? (
        <p class="card-line">{t('equipe.carregando')}</p>
      ) : (
        <>
          <div>
            <h4>{t('equipe.codigoDeConvite')}</h4>
            <div class="card-actions">
              <span class="mono invite-code">{team.code ?? '—'}</span>
              <button
                type="button"
                class="botao"
                disabled={!team.code}
                onClick={() => void copyCode()}
              >
                {t('equipe.copiar')}
              </button>
              <button
                type="button"
                class="botao"
                disabled={busy === 'codigo'}
                onClick={() => void renewCode()}
              >
                {t('equipe.gerarNovo')}
              </button>
            </div>
            <p class="card-line">{t('equipe.gerarInvalida')}</p>
          </div>
          {team.requests.length > 0 && (
            <div>
              <h4>{t('equipe.pendentes', { n: team.requests.length })}</h4>
              <ul class="settings-list">
                {team.requests.map((request) => {
                  const when = requestTime(request.criadoEm);
                  return (
                    <li key={request.id} data-request={request.id}>
                      <div class="member-head">
                        <span class="who">
                          <strong>{request.nome}</strong>
                          {request.email && request.email !== request.nome && (
                            <small>{request.email}</small>
                          )}
                          {when && <small>{t('equipe.solicitadoEm', { quando: when })}</small>}
                        </span>
                        <button
                          type="button"
                          class="botao botao-primario"
                          disabled={busy === request.id}
                          onClick={() => void answer(request, true)}
                        >
                          {t('equipe.aprovar')}
                        </button>
                        <button
                          type="button"
                          class="botao"
                          disabled={busy === request.id}
                          onClick={() => void answer(request, false)}
                        >
                          {t('equipe.recusar')}
                        </button>
                      </div>
                    </li>
                  );
                })}
              </ul>
            </div>
          )}
          <div>
            <h4>{t('equipe.membros', { n: team.members.length })}</h4>
            <ul class="settings-list">
              {team.members.map((member) => (
                <MemberRow
                  key={member.id}
                  member={member}
                  editable={viewerIsManager && member.role !== 'owner'}
                  viewerIsManager={viewerIsManager}
                  busy={busy === member.id}
                  onRole={(role) =>
                    void run(
                      member.id,
                      () => writes.changeRole(member.id, role),
                      t('equipe.agoraE', { nome: member.nome, papel: roleLabel(role) }),
                      t('equipe.falhaPapel'),
                    )
                  }
                  onRemove={async () => {
                    const yes = await askToConfirm({
                      question: t('equipe.confirmarRemocao', { nome: member.nome }),
                      confirmLabel: t('equipe.removerNome', { nome: member.nome }),
                    });
                    if (!yes) return;
                    void run(
                      member.id,
                      () => writes.remove(member.id),
                      t('equipe.saiu', { nome: member.nome }),
                      t('equipe.falhaRemover'),
                    );
                  }}
                  onToggle={(tab) => toggleTab(member, tab)}
                />
              ))}
            </ul>
          </div>
        </>
      )}
    </section>
  );
}

interface MemberRowProps {
  member: TeamMember;
  editable: boolean;
  viewerIsManager: boolean;
  busy: boolean;
  onRole: (role: Role) => void;
  onRemove: () => void;
  onToggle: (tab: TabKey) => void;
}

function MemberRow({
  member,
  editable,
  viewerIsManager,
  busy,
  onRole,
  onRemove,
  onToggle,
}: MemberRowProps) {
  return (
    <li data-member={member.email || member.nome}>
      <div class="member-head">
        <Avatar name={member.nome} />
        <span class="who">
          <strong>{member.nome}</strong>
          {member.email && <small>{member.email}</small>}
        </span>
        {editable ? (
          <>
            <select
              aria-label={t('equipe.papelDe', { nome: member.nome })}
              value={member.role}
              disabled={busy}
              onChange={(event) => {
                const role = event.currentTarget.value as Role;
                if (ASSIGNABLE_ROLES.includes(role)) onRole(role);
              }}
            >
              {ASSIGNABLE_ROLES.map((role) => (
                <option key={role} value={role}>
                  {roleLabel(role)}
                </option>
              ))}
            </select>
            <button
              type="button"
              class="botao botao-perigo"
              aria-label={t('equipe.removerNome', { nome: member.nome })}
              disabled={busy}
              onClick={onRemove}
            >
              {t('equipe.remover')}
            </button>
          </>
        ) : (
          <span class="badge">{roleLabel(member.role)}</span>
        )}
      </div>
      {viewerIsManager && !isManager(member.role) && (
        <div>
          <p class="card-line">{t('equipe.abasDoMembro')}</p>
          <div class="tab-toggles">
            {GRANTABLE_TABS.map((tab) => (
              <button
                key={tab}
                type="button"
                class="botao"
                aria-pressed={member.abas.includes(tab)}
                aria-label={t('equipe.abaPara', {
                  aba: tChave(`menu.${tab}`),
                  nome: member.nome,
                })}
                disabled={busy}
                onClick={() => onToggle(tab)}
              >
                {tChave(`menu.${tab}`)}
              </button>
            ))}
          </div>
        </div>
      )}
      {viewerIsManager && isManager(member.role) && (
        <p class="card-line">{t('equipe.gestoresVeemTudo')}</p>
      )}
    </li>
  );
}

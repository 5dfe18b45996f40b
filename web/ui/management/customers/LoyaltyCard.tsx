import { useRef, useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { moeda, simboloMoeda } from '../../core/format';
import { t } from '../../core/i18n';
import { messageOr } from '../../core/queue/failure-text';
import { isManager } from '../../core/store/roles';
import {
  DEFAULT_LOYALTY_RULE,
  inputsFromRule,
  loyaltyExample,
  ruleFromInputs,
  type LoyaltyInputs,
} from './loyalty-rule';
import '../management.css';
import './loyalty-card.css';

/**
 * "Programa de pontos", for the settings screen: the store's rule (or the
 * defaults, shown as on, until one is saved), editable by managers. Shown
 * only while connected, since the rule lives on the server.
 */
export function LoyaltyCard() {
  const shell = useShell();
  const stored = shell.loyalty.value;
  const start = stored ?? DEFAULT_LOYALTY_RULE;
  const [active, setActive] = useState(start.active);
  const [inputs, setInputs] = useState<LoyaltyInputs>(() => inputsFromRule(start));
  const [saving, setSaving] = useState(false);
  const running = useRef(false);
  if (shell.connection.value !== 'connected') return null;
  const editable = isManager(shell.role.value);
  const rule = ruleFromInputs(active, inputs);
  const example = loyaltyExample(rule);

  const save = async () => {
    if (running.current) return;
    running.current = true;
    setSaving(true);
    try {
      await shell.operations.customers.saveLoyalty(rule);
      shell.toast(t('fidelidade.salvo'));
    } catch (failure) {
      shell.toast(messageOr(failure, t('erro.salvar')), 'falha');
    } finally {
      running.current = false;
      setSaving(false);
    }
  };

  const field = (key: keyof LoyaltyInputs, label: string, mode: 'decimal' | 'numeric') => (
    <label class="loyalty-field">
      <span>{label}</span>
      <input
        class="campo"
        inputMode={mode}
        value={inputs[key]}
        disabled={!editable || saving}
        onInput={(event) => {
          const value = event.currentTarget.value;
          setInputs((current) => ({ ...current, [key]: value }));
        }}
      />
    </label>
  );

  return (
    <section class="card loyalty-card" aria-labelledby="loyalty-title">
      <header class="loyalty-head">
        <div>
          <h3 id="loyalty-title">{t('fidelidade.titulo')}</h3>
          <p>{t('fidelidade.subtitulo')}</p>
        </div>
        <label class="switch-caption">
          <span class="check-switch">
            <input
              type="checkbox"
              role="switch"
              aria-label={t('fidelidade.titulo')}
              checked={active}
              disabled={!editable || saving}
              onChange={(event) => setActive(event.currentTarget.checked)}
            />
          </span>
          <span>{active ? t('fidelidade.ligado') : t('fidelidade.desligado')}</span>
        </label>
      </header>
      <div class="loyalty-fields">
        {field('pointsPerReal', t('fidelidade.pontosPorReal'), 'decimal')}
        {field('realsPerPoint', t('fidelidade.valorDoPonto', { moeda: simboloMoeda() }), 'decimal')}
        {field('minimumToRedeem', t('fidelidade.minimo'), 'numeric')}
      </div>
      <p class="loyalty-example">
        {t('fidelidade.exemplo', {
          gasto: moeda(example.gasto),
          pontos: example.pontos,
          volta: moeda(example.volta),
        })}
      </p>
      <p class="card-line">{t('fidelidade.semTaxaDeEntrega')}</p>
      {editable && (
        <div class="card-actions">
          <button
            type="button"
            class="botao botao-primario"
            disabled={saving}
            onClick={() => void save()}
          >
            {saving ? t('acao.salvando') : t('acao.salvar')}
          </button>
        </div>
      )}
    </section>
  );
}

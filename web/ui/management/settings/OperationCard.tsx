import { useState } from 'preact/hooks';
import { t, type MessageKey } from '../../core/i18n';
import { useShell } from '../../core/dashboard/shell-context';
import { messageOr } from '../../core/queue/failure-text';
import type { OperationSwitches } from '../../core/shell/records';
import { setSound, soundOn, switchesOf, withSwitch } from './operation-switches';

interface SwitchProps {
  label: MessageKey;
  help: string;
  on: boolean;
  disabled?: boolean;
  onChange: (on: boolean) => void;
}

function Switch({ label, help, on, disabled, onChange }: SwitchProps) {
  const id = `switch-${label}`;
  return (
    <div class="switch-row">
      <span>
        <span id={id}>{t(label)}</span>
        <small>{help}</small>
      </span>
      <button
        type="button"
        role="switch"
        class="switch"
        aria-checked={on}
        aria-labelledby={id}
        disabled={disabled}
        onClick={() => onChange(!on)}
      />
    </div>
  );
}

/**
 * "Operação e impressão": three switches stored with the store (every
 * terminal follows them) and the sound, kept on this device.
 */
export function OperationCard() {
  const shell = useShell();
  const settings = shell.unitSettings.value;
  const switches = switchesOf(settings);
  const [sound, setSoundShown] = useState(soundOn);

  const store = async (key: keyof OperationSwitches, on: boolean) => {
    try {
      await shell.operations.settings.saveUnitSettings(withSwitch(settings, key, on));
    } catch (failure) {
      shell.toast(messageOr(failure, t('erro.salvar')), 'falha');
    }
  };

  return (
    <section class="card" aria-labelledby="operation-title">
      <header>
        <h3 id="operation-title">{t('config.operacaoEImpressao')}</h3>
        <p>{t('config.comportamento')}</p>
      </header>
      <Switch
        label="config.imprimirNaCozinha"
        help={t('config.ajuda.imprimirNaCozinha')}
        on={switches.imprimirNaCozinha}
        onChange={(on) => void store('imprimirNaCozinha', on)}
      />
      <Switch
        label="config.taxaAutomatica"
        help={t('config.ajuda.taxaAutomatica')}
        on={switches.taxaAutomatica}
        onChange={(on) => void store('taxaAutomatica', on)}
      />
      <Switch
        label="config.aceitarSemEstoque"
        help={t('config.ajuda.semEstoque')}
        on={switches.aceitarSemEstoque}
        onChange={(on) => void store('aceitarSemEstoque', on)}
      />
      <Switch
        label="config.notificacoesSonoras"
        help={t('config.ajuda.som')}
        on={sound}
        onChange={(on) => {
          setSound(on);
          setSoundShown(on);
        }}
      />
    </section>
  );
}

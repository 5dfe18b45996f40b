import { useState } from 'preact/hooks';
import { t, type MessageKey } from '../../core/i18n';
import { useShell } from '../../core/dashboard/shell-context';
import { hostBridge } from '../../core/host-bridge';
import { CouriersCard } from '../../operations/delivery/CouriersCard';
import { DeliveryAreasCard } from '../../operations/delivery/DeliveryAreasCard';
import { PrinterSettingsCard } from '../../printing/PrinterSettingsCard';
import { BackupCard } from '../backup/BackupCard';
import { LoyaltyCard } from '../customers/LoyaltyCard';
import { OwnershipCard } from '../ownership/OwnershipCard';
import { TeamCard } from '../team/TeamCard';
import { AboutCard } from './AboutCard';
import { AccountCard } from './AccountCard';
import { AppearanceCard } from './AppearanceCard';
import { OperationCard } from './OperationCard';
import { ServerAddressCard } from './ServerAddressCard';
import { UnitDataCard } from './UnitDataCard';
import {
  advancedCards,
  generalCards,
  settingsPages,
  type GeneralCard,
  type SettingsAudience,
  type SettingsPage,
} from './visibility';
import './settings.css';

const PAGE_LABELS: Record<SettingsPage, MessageKey> = {
  geral: 'config.aba.geral',
  entrega: 'config.aba.entrega',
  avancado: 'config.aba.avancado',
};

function GeneralPage({ audience }: { audience: SettingsAudience }) {
  const shell = useShell();
  const bridge = hostBridge();
  const card = (key: GeneralCard) => {
    switch (key) {
      case 'unidade':
        return <UnitDataCard key={key} />;
      case 'operacao':
        return <OperationCard key={key} />;
      case 'conta':
        return <AccountCard key={key} />;
      case 'aparencia':
        return <AppearanceCard key={key} />;
      case 'pontos':
        return <LoyaltyCard key={key} />;
      case 'impressao':
        return <PrinterSettingsCard key={key} toast={shell.toast} />;
      case 'servidor':
        return bridge && <ServerAddressCard key={key} bridge={bridge} />;
      case 'equipe':
        return <TeamCard key={key} />;
      case 'sobre':
        return <AboutCard key={key} />;
    }
  };
  return <div class="settings-cards">{generalCards(audience).map(card)}</div>;
}

function AdvancedPage({ audience }: { audience: SettingsAudience }) {
  const cards = advancedCards(audience);
  return (
    <div class="settings-cards">
      <p class="card-line">{t('config.avancado.aviso')}</p>
      {cards.includes('backup') && <BackupCard />}
      {cards.includes('perigo') && <OwnershipCard />}
    </div>
  );
}

/** "Configurações": the store's data and the cards of the device, in up to three pages. */
export function SettingsScreen() {
  const shell = useShell();
  const audience: SettingsAudience = {
    connection: shell.connection.value,
    visibleTabs: shell.visibleTabs.value,
    hasStore: shell.teamId.value !== null,
    desktop: hostBridge() !== undefined,
  };
  const pages = settingsPages(audience);
  const [chosen, setChosen] = useState<SettingsPage>('geral');
  const page = pages.includes(chosen) ? chosen : 'geral';

  return (
    <section class="settings-screen" aria-label={t('titulo.settings')}>
      {pages.length > 1 && (
        <div class="settings-pages" role="group" aria-label={t('titulo.settings')}>
          {pages.map((key) => (
            <button
              key={key}
              type="button"
              class="botao"
              aria-pressed={key === page}
              onClick={() => setChosen(key)}
            >
              {t(PAGE_LABELS[key])}
            </button>
          ))}
        </div>
      )}
      {page === 'geral' && <GeneralPage audience={audience} />}
      {page === 'entrega' && (
        <div class="settings-cards">
          <CouriersCard />
          <DeliveryAreasCard />
        </div>
      )}
      {page === 'avancado' && <AdvancedPage audience={audience} />}
    </section>
  );
}

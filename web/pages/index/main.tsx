import '../../ui/core/page-boot';
import { mountPage } from '../../ui/core/mount';
import { backend, backendConfigured } from '../../ui/core/backend/client';
import { Gate } from '../../ui/core/dashboard/Gate';
import { Dashboard } from '../../ui/core/dashboard/Dashboard';
import { FirstStartGate } from '../../ui/core/server-address/FirstStartGate';

document.title = 'Gastrovia — Gestão gastronômica';

mountPage(
  <FirstStartGate>
    <Gate client={backend} configured={backendConfigured}>
      <Dashboard client={backend} configured={backendConfigured} />
    </Gate>
  </FirstStartGate>,
);

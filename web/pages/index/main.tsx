import '../../ui/core/page-boot';
import { mountPage } from '../../ui/core/mount';
import { backend, backendConfigured } from '../../ui/core/backend/client';
import { Gate } from '../../ui/core/dashboard/Gate';
import { Dashboard } from '../../ui/core/dashboard/Dashboard';

document.title = 'Gastrovia — Gestão gastronômica';

mountPage(
  <Gate client={backend} configured={backendConfigured}>
    <Dashboard client={backend} configured={backendConfigured} />
  </Gate>,
);

import { useEffect, useMemo, useState } from 'preact/hooks';
import { navigationGroups, settleCurrentTab } from '../store/navigation';
import type { TabKey } from '../store/tabs';
import { followHistory, KITCHEN_MODE, openPlace, samePlace, shellPlace } from './shell-place';
import { buildNotices, isLowStock } from '../shell/notices';
import { isInProgress } from '../shell/vocabulary';
import { Banners } from './Banners';
import { Header } from './Header';
import { Navigation } from './Navigation';
import { ScreenPlaceholder } from './ScreenPlaceholder';
import { SCREENS } from './screens';
import { ShellToast } from './ShellToast';
import { UpdateBanner } from '../../updates';
import { useShell } from './shell-context';
import './dashboard.css';

/** Side navigation, header, banners and the current screen. */
export function DashboardFrame() {
  const shell = useShell();
  const connection = shell.connection.value;
  const visible = shell.visibleTabs.value;
  const groups = useMemo(() => navigationGroups(connection, visible), [connection, visible]);
  const [drawerOpen, setDrawerOpen] = useState(false);

  useEffect(() => followHistory(), []);
  // The asked-for tab is kept while it is not offered (audit before the store is
  // connected), so it opens once it is; meanwhile the first offered tab shows.
  const asked = shellPlace.value.tab;
  const current = settleCurrentTab(asked, groups);
  useEffect(() => setDrawerOpen(false), [asked]);

  const orders = shell.orders.value;
  const stockItems = shell.stockItems.value;
  const lowStock = stockItems.filter(isLowStock).length;
  const badges: Partial<Record<TabKey, number>> = {
    orders:
      shell.queuedOrders.value.length + orders.filter((order) => isInProgress(order.status)).length,
    inventory: lowStock,
  };
  const notices = buildNotices({
    joinRequests: shell.joinRequests.value,
    orders,
    stockItems,
    showsLowStock:
      connection === 'offline' || connection === 'available' || visible.includes('inventory'),
  });

  const Screen = SCREENS[current];

  const choose = (next: TabKey) => {
    if (next !== asked) openPlace({ tab: next, view: null });
    setDrawerOpen(false);
  };

  // The kitchen wall takes the whole window; the banners stay, so the kitchen
  // still sees when the network is gone.
  if (current === 'orders' && samePlace(shellPlace.value, KITCHEN_MODE)) {
    return (
      <div class="shell kitchen-mode" data-connection={connection}>
        <div class="shell-main">
          <Banners />
          <main class="screen" id="screen">
            {Screen && <Screen onOpenTab={choose} />}
          </main>
        </div>
        <ShellToast />
      </div>
    );
  }

  return (
    <div class="shell" data-connection={connection}>
      <Navigation
        groups={groups}
        current={current}
        badges={badges}
        open={drawerOpen}
        onChoose={choose}
        onClose={() => setDrawerOpen(false)}
      />
      <div class="shell-main">
        <Header
          tab={current}
          notices={notices}
          onOpenTab={choose}
          onOpenMenu={() => setDrawerOpen(true)}
        />
        <Banners />
        <main class="screen" id="screen">
          {Screen ? <Screen onOpenTab={choose} /> : <ScreenPlaceholder tab={current} />}
        </main>
      </div>
      <UpdateBanner />
      <ShellToast />
    </div>
  );
}

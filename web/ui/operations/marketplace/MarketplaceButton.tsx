import { useState } from 'preact/hooks';
import { useShell } from '../../core/dashboard/shell-context';
import { t } from '../../core/i18n';
import { MarketplaceDialog } from './MarketplaceDialog';

/** The in-progress panel's " Pedido de marketplace" button and the dialog it opens. */
export function MarketplaceButton() {
  const shell = useShell();
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" class="botao" onClick={() => setOpen(true)}>
        {t('marketplace.botao')}
      </button>
      {open && (
        <MarketplaceDialog
          send={shell.operations.delivery.registerMarketplaceOrder}
          onSent={(message) => {
            setOpen(false);
            shell.toast(message);
          }}
          onClose={() => setOpen(false)}
        />
      )}
    </>
  );
}

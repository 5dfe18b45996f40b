import qrcode from 'qrcode-generator';
import { useEffect, useRef, useState } from 'preact/hooks';
import { t } from '../../core/i18n';
import { groupedCode, trackingLink } from '../orders/tracking-link';

const QR_WIDTH = 320;

/** A QR image of the link as a data address, drawn in memory; null when it cannot be drawn. */
function drawQr(link: string): string | null {
  try {
    const code = qrcode(0, 'M');
    code.addData(link);
    code.make();
    const modules = code.getModuleCount() + 2;
    const canvas = document.createElement('canvas');
    canvas.width = QR_WIDTH;
    canvas.height = QR_WIDTH;
    const context = canvas.getContext('2d');
    if (!context) return null;
    const cell = QR_WIDTH / modules;
    context.fillStyle = '#ffffff';
    context.fillRect(0, 0, QR_WIDTH, QR_WIDTH);
    context.fillStyle = '#000000';
    for (let row = 0; row < modules - 2; row++) {
      for (let column = 0; column < modules - 2; column++) {
        if (code.isDark(row, column)) {
          context.fillRect(
            Math.floor((column + 1) * cell),
            Math.floor((row + 1) * cell),
            Math.ceil(cell),
            Math.ceil(cell),
          );
        }
      }
    }
    return canvas.toDataURL('image/png');
  } catch {
    return null;
  }
}

/** The tracking code of an order as a QR code the customer can scan, and as text. */
export function QrDialog(props: { orderId: string; code: string; onClose: () => void }) {
  const link = trackingLink(props.code);
  const [image, setImage] = useState<string | null | undefined>(undefined);
  const dialog = useRef<HTMLDialogElement>(null);

  useEffect(() => {
    dialog.current?.showModal?.();
    if (link) setImage(drawQr(link));
  }, [link]);

  return (
    <dialog
      ref={dialog}
      class="qr-dialog"
      aria-labelledby="qr-title"
      onClose={props.onClose}
      onClick={(event) => event.target === dialog.current && props.onClose()}
    >
      <header>
        <h3 id="qr-title">{t('qr.titulo', { id: props.orderId })}</h3>
        <button type="button" class="botao" aria-label={t('conta.fechar')} onClick={props.onClose}>
          ×
        </button>
      </header>
      {!link && <p>{t('qr.semEndereco')}</p>}
      {link && image === undefined && <p>{t('qr.desenhando')}</p>}
      {link && image === null && <p>{t('qr.falhou')}</p>}
      {link && image && (
        <img
          src={image}
          width={QR_WIDTH}
          height={QR_WIDTH}
          alt={t('qr.imagem', { id: props.orderId })}
          title={link}
        />
      )}
      <p>{t('qr.aponte')}</p>
      <p class="qr-code">{groupedCode(props.code)}</p>
    </dialog>
  );
}

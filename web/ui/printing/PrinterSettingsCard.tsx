import { messageOr } from '../core/queue/failure-text';
import { useEffect, useState } from 'preact/hooks';
import { hostBridge } from '../core/host-bridge';
import { t } from '../core/i18n';
import { RefreshIcon } from '../core/icons';
import type { ShellData } from '../core/dashboard/shell-data';
import { PrintClient } from './print-client';
import { NotInDesktopHost } from './print-errors';
import { EMPTY_PRINTER_CONFIG, type PrinterConfig } from './printer-config';
import { detectDevices, detectionErrorLine, type Detection } from './printer-detection';

/** The "Impressão" card of the settings screen: detect, choose, save and test the receipt printer. */
export function PrinterSettingsCard({ toast }: { toast: ShellData['toast'] }) {
  const host = hostBridge();
  const printer = new PrintClient(hostBridge);
  const [form, setForm] = useState<PrinterConfig>(EMPTY_PRINTER_CONFIG);
  const [found, setFound] = useState<Detection>({ printers: [], ports: [], error: null });
  const [detecting, setDetecting] = useState(false);
  const [busy, setBusy] = useState(false);
  const set = (key: keyof PrinterConfig, value: string) => setForm({ ...form, [key]: value });

  const detect = async () => {
    if (!host) return;
    setDetecting(true);
    setFound({ ...found, error: null });
    setFound(await detectDevices(host));
    setDetecting(false);
  };

  useEffect(() => {
    printer
      .loadConfig()
      .then((saved) => saved && setForm(saved))
      .catch(() => undefined)
      .finally(() => void detect());
    // Runs once, when the card opens.
  }, []);

  const save = async () => {
    if (form.name.trim() === '') {
      toast(t('impressora.semNome'), 'falha');
      return;
    }
    setBusy(true);
    try {
      if (!host) throw new NotInDesktopHost();
      await host.invoke('save_printer_config', { config: form });
      toast(t('impressora.configurada'));
    } catch (failure) {
      toast(messageOr(failure, t('impressora.naoSalvou')), 'falha');
    } finally {
      setBusy(false);
    }
  };

  const test = async () => {
    setBusy(true);
    try {
      await printer.testPrint(form);
      toast(t('impressora.testeEnviado'));
    } catch (failure) {
      toast(messageOr(failure, t('impressora.falhaTeste')), 'falha');
    } finally {
      setBusy(false);
    }
  };

  const paper = form.paper_width === '80' ? '80' : '58';
  return (
    <section class="card printer-card" aria-labelledby="printer-title">
      <header>
        <h3 id="printer-title">{t('impressora.titulo')}</h3>
        <p>{t('impressora.sub')}</p>
      </header>
      {!host && <p class="note">{t('impressora.soNoDesktop')}</p>}
      {host && (
        <div class="card-actions">
          <button type="button" class="botao" disabled={detecting} onClick={() => void detect()}>
            {detecting && (
              <span class="spin">
                <RefreshIcon />
              </span>
            )}
            {detecting ? t('impressora.procurando') : t('impressora.detectar')}
          </button>
        </div>
      )}
      <label>
        {t('impressora.rotulo')}
        {found.printers.length > 0 ? (
          <select value={form.name} onChange={(event) => set('name', event.currentTarget.value)}>
            <option value="">{t('impressora.selecione')}</option>
            {found.printers.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
        ) : (
          <input
            placeholder={t('impressora.nomeExato')}
            value={form.name}
            onInput={(event) => set('name', event.currentTarget.value)}
          />
        )}
        {found.printers.length === 0 && !detecting && host && (
          <small>
            {found.error ? detectionErrorLine(found.error) : t('impressora.nenhumaInstalada')}
          </small>
        )}
      </label>
      <label>
        {t('impressora.tipo')}
        <select
          value={form.printer_type}
          onChange={(event) => set('printer_type', event.currentTarget.value)}
        >
          <option value="thermal">{t('impressora.tipo.thermal')}</option>
          <option value="regular">{t('impressora.tipo.regular')}</option>
        </select>
      </label>
      <label>
        {t('impressora.conexao')}
        <select
          value={form.connection}
          onChange={(event) => set('connection', event.currentTarget.value)}
        >
          <option value="usb">{t('impressora.conexao.usb')}</option>
          <option value="serial">{t('impressora.conexao.serial')}</option>
          <option value="network">{t('impressora.conexao.network')}</option>
        </select>
      </label>
      {form.printer_type === 'thermal' && (
        <label>
          {t('impressora.largura')}
          <select value={paper} onChange={(event) => set('paper_width', event.currentTarget.value)}>
            <option value="58">{t('impressora.largura.58')}</option>
            <option value="80">{t('impressora.largura.80')}</option>
          </select>
          <small>{paper === '80' ? t('impressora.colunas.80') : t('impressora.colunas.58')}</small>
        </label>
      )}
      {form.connection === 'serial' && (
        <label>
          {t('impressora.portaSerial')}
          {found.ports.length > 0 ? (
            <select
              value={form.port ?? ''}
              onChange={(event) => set('port', event.currentTarget.value)}
            >
              <option value="">{t('impressora.selecione')}</option>
              {found.ports.map((port) => (
                <option key={port} value={port}>
                  {port}
                </option>
              ))}
            </select>
          ) : (
            <input
              placeholder="COM3"
              value={form.port ?? ''}
              onInput={(event) => set('port', event.currentTarget.value)}
            />
          )}
        </label>
      )}
      {form.connection === 'network' && (
        <label>
          {t('impressora.enderecoIp')}
          <input
            placeholder="192.168.0.50"
            value={form.ip ?? ''}
            onInput={(event) => set('ip', event.currentTarget.value)}
          />
        </label>
      )}
      <div class="card-actions">
        <button
          type="button"
          class="botao botao-primario"
          disabled={busy}
          onClick={() => void save()}
        >
          {busy ? t('impressora.aguarde') : t('impressora.salvar')}
        </button>
        <button
          type="button"
          class="botao"
          disabled={busy || form.name === ''}
          onClick={() => void test()}
        >
          {t('impressora.imprimirTeste')}
        </button>
      </div>
    </section>
  );
}

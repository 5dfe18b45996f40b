// ESC/POS commands that print a QR code (model 2, 6-dot modules, correction
// level M) centred on its own line.

const ESC = '\x1b';
const GS = '\x1d';

/**
 * Longest data we emit. The store command carries the length plus three in
 * one byte; from 125 characters on that byte is 0x80 or more, which the text
 * encodings on the way to the printer (UTF-8 on serial, code page 850 on the
 * spooler and network paths) turn into other bytes, and the printer then reads
 * a wrong length and prints garbage.
 */
export const QR_DATA_LIMIT = 124;

/** The QR element of a receipt line: the command sequence, or an empty line when the data cannot be sent. */
export function qrSequence(address: string): string {
  const data = address.trim();
  // The length byte counts bytes: text outside ASCII would be longer on the wire than counted.
  if (data === '' || data.length > QR_DATA_LIMIT || !/^[\x20-\x7e]+$/u.test(data)) return '';
  const storeLength = String.fromCharCode(data.length + 3);
  return [
    `${ESC}a\x01`,
    `${GS}(k\x04\x00\x31\x41\x32\x00`,
    `${GS}(k\x03\x00\x31\x43\x06`,
    `${GS}(k\x03\x00\x31\x45\x31`,
    `${GS}(k${storeLength}\x00\x31\x50\x30${data}`,
    `${GS}(k\x03\x00\x31\x51\x30`,
    `${ESC}a\x00`,
  ].join('');
}

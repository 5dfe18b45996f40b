import { describe, expect, it } from 'vitest';
import { QR_DATA_LIMIT, qrSequence } from '../../ui/printing/qr-sequence';

const bytes = (text: string) => [...text].map((c) => c.charCodeAt(0));

describe('ESC/POS QR sequence', () => {
  it('lays out the model, size, correction, store and print commands around the data', () => {
    const data = 'http://x/a?c=ABCD2345EFGH';
    // prettier-ignore
    const expected = [
      0x1b, 0x61, 0x01,
      0x1d, 0x28, 0x6b, 0x04, 0x00, 0x31, 0x41, 0x32, 0x00,
      0x1d, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x43, 0x06,
      0x1d, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x45, 0x31,
      0x1d, 0x28, 0x6b, data.length + 3, 0x00, 0x31, 0x50, 0x30, ...bytes(data),
      0x1d, 0x28, 0x6b, 0x03, 0x00, 0x31, 0x51, 0x30,
      0x1b, 0x61, 0x00,
    ];
    expect(bytes(qrSequence(data))).toEqual(expected);
  });

  it('trims the address before measuring and storing it', () => {
    expect(qrSequence('  http://x/?c=1  ')).toBe(qrSequence('http://x/?c=1'));
  });

  it.each([
    [1, true],
    [QR_DATA_LIMIT, true],
    [125, false],
    [126, false],
  ])('data of %i characters is emitted: %s', (length, emitted) => {
    const sequence = qrSequence('h'.repeat(length));
    expect(sequence !== '').toBe(emitted);
    // Every emitted byte stays below 0x80, so no text encoding can change it.
    expect(bytes(sequence).every((byte) => byte < 0x80)).toBe(true);
  });

  it.each([[''], ['   '], ['http://loja/ç?c=1']])('gives an empty line for %j', (data) => {
    expect(qrSequence(data)).toBe('');
  });
});

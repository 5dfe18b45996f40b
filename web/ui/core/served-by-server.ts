/**
 * A Gastrovia server fills this tag with its own publishable key as it serves
 * a page: a server other machines can reach makes keys of its own, which no
 * build can know. Pages inside the desktop host, or published on another web
 * host, find it empty and keep the key and address fixed by their build.
 */
export function serverPublishableKey(
  page: Pick<Document, 'querySelector'> | undefined,
): string | undefined {
  const meta = page?.querySelector<HTMLMetaElement>('meta[name="gastrovia-publishable-key"]');
  const key = meta?.content.trim();
  return key ? key : undefined;
}

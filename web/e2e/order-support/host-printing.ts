import { spawn, execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { promisify } from 'node:util';

const webDir = resolve(new URL('../..', import.meta.url).pathname);

export function hostBinary(): string {
  const buildDir = process.env.GASTROVIA_BUILD_DIR ?? resolve(webDir, '../build/test');
  return join(buildDir, 'host', 'gastrovia');
}

export const hostAvailable = (): boolean => existsSync(hostBinary());

/** Runs one native command of the desktop host without a window. */
export async function hostCommand(command: string, args: Record<string, unknown>): Promise<string> {
  const { stdout } = await promisify(execFile)(
    hostBinary(),
    ['--command', command, JSON.stringify(args)],
    {
      maxBuffer: 1 << 20,
    },
  );
  return stdout;
}

/** A pseudo-terminal printer: its device path, and the bytes it received once the sender stops. */
export async function ptyPrinter(): Promise<{ path: string; received: Promise<Buffer> }> {
  const reader = spawn(resolve(webDir, 'e2e/order-support/pty-printer.pl'), {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const lines = createInterface({ input: reader.stdout });
  const iterator = lines[Symbol.asyncIterator]();
  const first = await iterator.next();
  const path = String(first.value);
  const received = iterator.next().then((line) => Buffer.from(String(line.value), 'hex'));
  return { path, received };
}

/** A network printer on a free loopback port, collecting one connection's bytes. */
export async function tcpPrinter(): Promise<{
  port: number;
  received: Promise<Buffer>;
  close: () => void;
}> {
  let deliver: (bytes: Buffer) => void = () => undefined;
  const received = new Promise<Buffer>((done) => (deliver = done));
  const server = createServer((socket) => {
    const chunks: Buffer[] = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('end', () => deliver(Buffer.concat(chunks)));
  });
  await new Promise<void>((ready) => server.listen(0, '127.0.0.1', ready));
  const address = server.address();
  const port = typeof address === 'object' && address ? address.port : 0;
  return { port, received, close: () => server.close() };
}

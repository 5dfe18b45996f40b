import { spawn, type ChildProcess } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

export interface RunningServer {
  url: string;
  dataDir: string;
  mailDir: string;
  stop(): Promise<void>;
}

const webDir = resolve(new URL('../..', import.meta.url).pathname);

export function serverBinary(): string {
  const buildDir = process.env.GASTROVIA_BUILD_DIR ?? resolve(webDir, '../build/test');
  return join(buildDir, 'server', 'gastrovia-server');
}

/**
 * Starts the real platform server on a free loopback port with a fresh data
 * folder (its own embedded database), the built pages and this checkout's
 * migrations, and waits for the ready line. `dataDir` may be passed to
 * restart on the same data.
 */
export async function startServer(
  options: { dataDir?: string; port?: number } = {},
): Promise<RunningServer> {
  const dataDir = options.dataDir ?? mkdtempSync(join(tmpdir(), 'gastrovia-e2e-'));
  const mailDir = join(dataDir, 'mail');
  const child = spawn(
    serverBinary(),
    // The migrations of this checkout, whichever tree the server binary was built from.
    [
      '--port',
      String(options.port ?? 0),
      '--data',
      dataDir,
      '--web',
      join(webDir, 'dist'),
      '--db',
      join(webDir, '..', 'db'),
    ],
    {
      env: { ...process.env, GASTROVIA_MAIL_DIR: mailDir, GASTROVIA_DATABASE_URL: '' },
      stdio: ['ignore', 'pipe', 'inherit'],
    },
  );
  let url: string;
  try {
    url = await readyAddress(child);
  } catch (error) {
    // A server that never became ready must not leave its process or fresh data behind.
    await stopChild(child);
    if (!options.dataDir) removeDataDir(dataDir);
    throw error;
  }
  return {
    url,
    dataDir,
    mailDir,
    stop: () => stopChild(child),
  };
}

function readyAddress(child: ChildProcess): Promise<string> {
  return new Promise((resolveReady, reject) => {
    if (!child.stdout) throw new Error('server started without a stdout pipe');
    const lines = createInterface({ input: child.stdout });
    const timer = setTimeout(
      () => reject(new Error('server did not print its ready line in 90 s')),
      90_000,
    );
    lines.on('line', (line) => {
      const match = /^ready (http:\/\/\S+)/.exec(line);
      if (match) {
        clearTimeout(timer);
        resolveReady(match[1] ?? '');
      }
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`server exited with ${code} before it was ready`));
    });
  });
}

function stopChild(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((done) => {
    child.once('exit', () => done());
    child.kill('SIGTERM');
  });
}

export function removeDataDir(dataDir: string): void {
  rmSync(dataDir, { recursive: true, force: true });
}

// A server of a test file's own, in a folder of its own, for settings or
// restarts the suite's shared server cannot offer; SQL goes straight into its
// private database as the owner.
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = process.env.GASTROVIA_ROOT ?? path.resolve(here, '../../..');
const build = process.env.GASTROVIA_BUILD_DIR ?? path.join(root, 'build/test');

export class OwnServer {
  constructor(label, env = {}) {
    this.folder = mkdtempSync(path.join(tmpdir(), `gastrovia-${label}-`));
    // The database runs as an unprivileged user when the tests run as root.
    chmodSync(this.folder, 0o755);
    this.mailDir = path.join(this.folder, 'mail');
    this.env = env;
    // 0 picks a free port; after the first start a restart keeps the port.
    this.port = 0;
  }

  async start() {
    const binary = path.join(build, 'server/gastrovia-server');
    const args = ['--port', String(this.port), '--data', path.join(this.folder, 'data')];
    args.push('--web', path.join(root, 'web/dist'), '--db', path.join(root, 'db'));
    this.process = spawn(binary, args, {
      env: { ...process.env, GASTROVIA_MAIL_DIR: this.mailDir, ...this.env },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    this.log = '';
    this.process.stderr.on('data', (chunk) => (this.log += chunk));
    this.url = await new Promise((resolve, reject) => {
      let out = '';
      this.process.stdout.on('data', (chunk) => {
        out += chunk;
        const ready = /^ready (http:\S+)$/m.exec(out);
        if (ready) resolve(ready[1]);
      });
      this.process.once('exit', (code) =>
        reject(new Error(`server stopped before it was ready (${code}):\n${this.log}`)),
      );
    });
    this.port = Number(new URL(this.url).port);
    return this.url;
  }

  async stop() {
    if (!this.process || this.process.exitCode !== null) return;
    const exited = new Promise((resolve) => this.process.once('exit', resolve));
    this.process.kill('SIGTERM');
    await exited;
  }

  async dispose() {
    await this.stop();
    rmSync(this.folder, { recursive: true, force: true });
  }

  sql(text) {
    const conninfo = `host=${path.join(this.folder, 'data/pg')} port=5432 user=postgres dbname=postgres`;
    return execFileSync('psql', [conninfo, '-v', 'ON_ERROR_STOP=1', '-qAt', '-c', text], {
      encoding: 'utf8',
    }).trim();
  }
}

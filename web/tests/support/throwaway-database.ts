import { execFileSync } from 'node:child_process';
import { resolve } from 'node:path';

const repository = resolve(new URL('../../..', import.meta.url).pathname);
const clusterScript = resolve(repository, 'db/tests/cluster.sh');

function bash(script: string, env: Record<string, string> = {}): string {
  return execFileSync('bash', ['-c', script], {
    encoding: 'utf8',
    env: { ...process.env, ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
}

export interface ThrowawayDatabase {
  /** Runs SQL as the suite's superuser and answers psql's unaligned output. */
  sql: (statement: string) => string;
  stop: () => void;
}

/**
 * The store database of the database suite, on a private PostgreSQL cluster
 * in a temporary folder: the platform, every migration and the suite's test
 * helpers (tests.create_user, tests.value_as, …).
 */
export function startThrowawayDatabase(): ThrowawayDatabase {
  const folder = bash(
    `set -euo pipefail; source "${clusterScript}"; cluster_start; apply_schema "${repository}/db";` +
      ` run_sql_file "${repository}/db/tests/support/setup.sql" >/dev/null; echo "$cluster_dir"`,
  ).trim();
  const env = { PGHOST: folder, PGUSER: 'postgres', PGDATABASE: 'gastrovia' };
  return {
    sql: (statement) =>
      bash(
        `source "${clusterScript}"; "$pg_bin/psql" -X -q -At -v ON_ERROR_STOP=1 -c "$STATEMENT"`,
        {
          ...env,
          STATEMENT: statement,
        },
      ).trim(),
    stop: () => void bash(`source "${clusterScript}"; cluster_dir="${folder}"; cluster_stop`),
  };
}

// The keys the suite's servers run with: the environment's, else the
// development ones every part of the repository reads from one file.
import { readFileSync } from 'node:fs';

const development = JSON.parse(
  readFileSync(new URL('../../../common/development.json', import.meta.url), 'utf8'),
);

export const publishableKey = process.env.GASTROVIA_PUBLISHABLE_KEY ?? development.publishableKey;
export const serviceKey = process.env.GASTROVIA_SERVICE_KEY ?? development.serviceKey;
export const jwtSecret = process.env.GASTROVIA_JWT_SECRET ?? development.jwtSecret;

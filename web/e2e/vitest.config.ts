import { defineConfig } from 'vitest/config';

// End-to-end files run one after another against one shared server and one
// Chromium: both are started by the global setup and stopped after the run.
export default defineConfig({
  test: {
    include: ['e2e/**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 120_000,
    globalSetup: ['e2e/support/global-setup.ts'],
  },
});

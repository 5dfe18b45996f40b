// Reads a vitest JSON report and prints the suite's closing line.
// Usage: node summary.mjs <report.json> <vitest-exit-code> [extra-passed] [extra-failed]
import { readFileSync } from 'node:fs';

const [reportPath, exitCode = '1', extraPassed = '0', extraFailed = '0'] = process.argv.slice(2);
let passed = Number(extraPassed);
let failed = Number(extraFailed);
let skipped = 0;
try {
  const report = JSON.parse(readFileSync(reportPath, 'utf8'));
  passed += report.numPassedTests;
  failed += report.numFailedTests;
  skipped += report.numPendingTests + report.numTodoTests;
  // A file that fails to load has no tests but must still count as a failure.
  failed += report.testResults.filter(
    (file) => file.status === 'failed' && file.assertionResults.length === 0,
  ).length;
} catch (error) {
  console.error(`No test report at ${reportPath}: ${error.message}`);
  failed += 1;
}
// Vitest can fail outside any test (setup error, no files): never report that as a pass.
if (exitCode !== '0' && failed === 0) {
  console.error(
    `vitest exited with ${exitCode} without a failed test: counting the run as one failure`,
  );
  failed = 1;
}
console.log(`${passed} passed, ${failed} failed${skipped ? `, ${skipped} skipped` : ''}`);
process.exit(failed > 0 ? 1 : 0);

// The browser game's tests: the module under node, then the page in a headless chromium.
// Prints one line per test and a closing "N passed, N failed"; exits 1 on a failure.
//
//   node tests/run.mjs SITE_FOLDER [NAME_FILTER]

import { resolve } from 'node:path';
import { serve, startBrowser } from './harness.mjs';
import { tests as nodeTests } from './node_tests.mjs';
import { tests as browserTests } from './browser_tests.mjs';
import { tests as pageTests } from './page_tests.mjs';
import { tests as screenTests } from './screen_tests.mjs';
import { tests as onlineTests } from './online_tests.mjs';
import { tests as siteTests } from './site_tests.mjs';
import { tests as soundTests } from './sound_tests.mjs';

process.setMaxListeners(100);  // each module loaded under node listens once
const site = resolve(process.argv[2] ?? 'build/web/site');
const filter = process.argv[3] ?? '';
let passed = 0;
let failed = 0;

async function run(group, tests, context) {
  for (const [name, test] of tests) {
    if (!`${group}: ${name}`.includes(filter)) continue;
    try {
      await test(context);
      ++passed;
      console.log(`ok    ${group}: ${name}`);
    } catch (error) {
      ++failed;
      console.log(`FAIL  ${group}: ${name}\n      ${String(error.stack ?? error).split('\n').slice(0, 6).join('\n      ')}`);
    }
  }
}

await run('site', siteTests, { site });
await run('sound', soundTests, { site });
await run('node', nodeTests, { site });
const server = await serve(site);
const chromium = await startBrowser();
try {
  await run('chromium', browserTests, { site, server, browser: chromium.browser });
  await run('chromium', pageTests, { site, server, browser: chromium.browser });
  await run('chromium', screenTests, { site, server, browser: chromium.browser });
  await run('chromium', onlineTests, { site, server, browser: chromium.browser });
} finally {
  await chromium.close();
  await server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);

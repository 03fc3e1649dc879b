// What every browser test file starts with: its arguments (ENGINE PAGE-FOLDER ... [--part=K/N]), the
// built page served on 127.0.0.1 and one browser of the engine, started before the file's tests and
// ended after them, and fresh pages in that browser. With --part=K/N a run takes the K-th of every N
// of the file's tests (or seeds), so that N runs side by side, each with its own browser, take all.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { servePage } from '../../web/serve.mjs';
import { Engines, launch } from './engines.mjs';

export function servedPage(script, usage = '') {
  const [engineName, folder, ...options] = process.argv.slice(2);
  if (!Engines.includes(engineName) || !folder) {
    console.error(`Aufruf: node tests/web/${script} ${Engines.join('|')} SEITEN-ORDNER${usage}`);
    process.exit(2);
  }
  if (!existsSync(join(folder, 'sw.js'))) {
    console.error(`${script}: in ${folder} is no built page; cmake --build --preset web builds it`);
    process.exit(1);
  }
  const partOption = options.find((o) => o.startsWith('--part='));
  const [part, parts] = (partOption ? partOption.slice('--part='.length) : '1/1').split('/').map(Number);
  if (!(Number.isInteger(part) && Number.isInteger(parts) && part >= 1 && part <= parts)) {
    console.error(`${script}: ${partOption}: --part=K/N with 1 <= K <= N`);
    process.exit(2);
  }
  let written = 0;
  const served = {
    engineName,
    folder,
    options: options.filter((o) => o !== partOption),
    part,
    parts,
    // Whether the i-th of the file's tests (or seeds), from 0, is this run's.
    inPart: (i) => i % parts === part - 1,
    // node:test's test, for the file's tests in the order they are written: this run's only.
    test: (...args) => {
      if (served.inPart(written++)) test(...args);
    },
    url: undefined,
    engine: undefined,
  };
  let server;
  before(async () => {
    ({ server, url: served.url } = await servePage(folder));
    served.engine = await launch(engineName);
  });
  after(async () => {
    await served.engine?.close();
    server?.close();
  });
  // A fresh page, started and idle; errors in its script fail the test. `setup` runs before the
  // page's scripts (not in WebKit, whose WebDriver has no means for it).
  // `device`: true for touch, or the options of engines.mjs's newPage (a size, a phone).
  served.open = async (t, query = '', setup = undefined, device = false) => {
    const page = await served.engine.newPage(
      typeof device === 'object' ? { setup, ...device } : { setup, touch: device },
    );
    t.after(async () => {
      await page.close();
      assert.deepEqual(page.errors, [], 'errors in the page');
    });
    await page.goto(served.url + query);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    return page;
  };
  return served;
}

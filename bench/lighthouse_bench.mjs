// Audits the web page with Lighthouse 12 in Debian's Chromium, served as tools/web serves it, with
// Lighthouse's desktop preset and its mobile defaults: the four scores, and every audit that did not
// pass with its score.
//   node bench/lighthouse_bench.mjs PAGE-FOLDER
import { createRequire } from 'node:module';
import { servePage } from '../web/serve.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const puppeteer = require('puppeteer-core');
const { default: lighthouse } = await import(require.resolve('lighthouse'));
const { default: desktop } = await import(require.resolve('lighthouse/core/config/desktop-config.js'));

const [folder] = process.argv.slice(2);
if (!folder) {
  console.error('Aufruf: node bench/lighthouse_bench.mjs SEITEN-ORDNER');
  process.exit(2);
}
const { server, url } = await servePage(folder);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: [
    '--remote-debugging-port=0',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
  ],
});
const port = Number(new URL(browser.wsEndpoint()).port);
for (const [name, config] of [
  ['desktop', desktop],
  ['mobile', undefined],
]) {
  const { lhr } = await lighthouse(url, { port, output: 'json', logLevel: 'error' }, config);
  const scores = Object.values(lhr.categories).map((c) => `${c.title} ${Math.round(c.score * 100)}`);
  console.log(`${name}: ${scores.join(', ')}`);
  for (const category of Object.values(lhr.categories))
    for (const ref of category.auditRefs) {
      const audit = lhr.audits[ref.id];
      if (ref.weight > 0 && audit.score !== null && audit.score < 1)
        console.log(
          `  ${category.title}: ${audit.id} ${audit.score}${audit.displayValue ? ` (${audit.displayValue})` : ''}`,
        );
    }
}
await browser.close();
server.close();

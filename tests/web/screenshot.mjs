// Takes the pictures of the web page for the README, in Chromium: after a clean and a generate of
// the sample text, in five groups; with "MAI 2024" of the cleaned text selected, as the link marks
// it; and the notice on an empty box. Then on a phone and a tablet, where the window flows into one
// column; and the first page of the worksheet and of the solution as the page prints them (A4, for
// a German browser), at 60 dots per inch.
// Usage: node tests/web/screenshot.mjs PAGE-FOLDER OUT-DIR
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { servePage } from '../../web/serve.mjs';
import { launch } from './engines.mjs';

const [folder, out] = process.argv.slice(2);
if (!folder || !out) {
  console.error('Aufruf: node tests/web/screenshot.mjs SEITEN-ORDNER AUSGABE-ORDNER');
  process.exit(2);
}
const { server, url } = await servePage(folder);
const engine = await launch('chromium');
const page = await engine.newPage({ width: 1192, height: 735 });
await page.goto(url);
await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
const click = (name) => page.evaluate((n) => Module.nuvik.click(Number(document.getElementById(n).dataset.view)), name);
await click('BitBtn4');
await click('BitBtn2');
await click('BitBtn5');
await page.focus('#Memo1 .memo-input');
await page.evaluate(() => document.fonts.ready.then(() => true));
await page.screenshot(join(out, 'web.png'));
// "MAI ZWEINULLZWEIVIER" of "Am Morgen des 12. Mai 2024", selected in the text field as a user does.
await page.evaluate(() => {
  const input = document.querySelector('#Memo1 .memo-input');
  input.setSelectionRange(24, 44, 'forward');
  input.dispatchEvent(new Event('select', { bubbles: true }));
});
await page.waitForFunction(() => document.querySelectorAll('#StatusBar1 .panel')[6].textContent !== '');
await page.evaluate(() => Module.nuvik.afterPaint());
await page.screenshot(join(out, 'web-link.png'));
await click('BitBtn6');
const notice = click('BitBtn4');
await page.waitForFunction(() => document.querySelector('dialog.notice[open]'));
await page.screenshot(join(out, 'web-notice.png'));
await page.click('dialog.notice[open] button');
await notice;
await page.close();
// The same after a generate on a phone (Chromium's emulation, twice as many device pixels as CSS
// pixels) and on a tablet, each where the work starts and where the code table shows.
for (const [name, width, height] of [
  ['web-phone.png', 390, 844],
  ['web-tablet.png', 768, 1024],
]) {
  const small = await engine.newPage({ width, height, phone: true });
  await small.raw.setViewport({ ...small.raw.viewport(), deviceScaleFactor: 2 });
  await small.goto(url);
  await small.waitForFunction(() => document.documentElement.dataset.state === 'ready');
  const tap = (n) => small.evaluate((id) => Module.nuvik.click(Number(document.getElementById(id).dataset.view)), n);
  await tap('BitBtn4');
  await tap('BitBtn2');
  await small.evaluate(() => document.fonts.ready.then(() => window.scrollTo(0, 0)));
  await small.evaluate(() => Module.nuvik.afterPaint());
  await small.screenshot(join(out, name));
  await small.close();
  console.log(join(out, name));
}
const german = () => Object.defineProperty(Navigator.prototype, 'language', { get: () => 'de-DE' });
const sheet = await engine.newPage({ setup: german });
await sheet.goto(url);
await sheet.waitForFunction(() => document.documentElement.dataset.state === 'ready');
for (const n of ['BitBtn4', 'BitBtn2'])
  await sheet.evaluate((id) => Module.nuvik.click(Number(document.getElementById(id).dataset.view)), n);
const scratch = mkdtempSync(join(tmpdir(), 'nuvik-sheet-'));
for (const kind of ['exercise', 'solution']) {
  await sheet.evaluate((k) => {
    const choice = document.querySelector('.page-bar select');
    choice.value = k;
    choice.dispatchEvent(new Event('change'));
  }, kind);
  writeFileSync(join(scratch, 'sheet.pdf'), await sheet.pdf());
  const picture = join(out, `sheet-page-${kind}`);
  execFileSync('pdftoppm', [
    '-r',
    '60',
    '-png',
    '-f',
    '1',
    '-l',
    '1',
    '-singlefile',
    join(scratch, 'sheet.pdf'),
    picture,
  ]);
  console.log(picture + '.png');
}
rmSync(scratch, { recursive: true, force: true });
await sheet.close();
await engine.close();
server.close();
console.log(join(out, 'web.png'));
console.log(join(out, 'web-link.png'));
console.log(join(out, 'web-notice.png'));

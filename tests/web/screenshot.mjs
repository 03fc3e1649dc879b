// Takes the pictures of the web page for the README, in Chromium: after a clean and a generate of
// the sample text, in five groups; with "MAI 2024" of the cleaned text selected, as the link marks
// it; and the notice on an empty box.
// Usage: node tests/web/screenshot.mjs PAGE-FOLDER OUT-DIR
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
const page = await engine.newPage({ width: 1192, height: 690 });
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
await engine.close();
server.close();
console.log(join(out, 'web.png'));
console.log(join(out, 'web-link.png'));
console.log(join(out, 'web-notice.png'));

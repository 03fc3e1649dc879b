// Times the web page in the system's headless Chromium: how soon it is usable, and each action
// of the window at several input sizes, against the Qt window measured in the same run.
//   node bench/web_bench.mjs PAGE-FOLDER [WINDOW-BENCH]
// e.g. node bench/web_bench.mjs build/web/page build/release/bench/window_bench
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { servePage } from '../web/serve.mjs';

const require = createRequire(new URL('../tests/web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

const [folder, windowBench] = process.argv.slice(2);
if (!folder) {
  console.error('Aufruf: node bench/web_bench.mjs SEITEN-ORDNER [WINDOW-BENCH]');
  process.exit(2);
}

// The same mixed German text as the window's benchmark, with CR LF line breaks.
function germanText(length) {
  const paragraph =
    'Am 17. März 2024 fuhren wir um 8 Uhr mit dem Zug über 120 Kilometer nach Norden.\r\n' +
    'Die Straße war nass, die Felder grün, und überall blühten Blumen: rot, gelb.\r\n' +
    'Große und kleine Buchstaben, Zahlen wie 9 oder 40 - alles wird gezählt.\r\n';
  return paragraph.repeat(Math.ceil(length / paragraph.length)).slice(0, length);
}

const MB = 1000 * 1000;
const cases = [
  ['German, 65 534', germanText(65534)],
  ['German, 1 MB', germanText(MB)],
  ['German, 4 MB', germanText(4 * MB)],
  ['all digits, 1 MB (cleans to 6 MB)', '7'.repeat(MB)],
];

const { server, url } = await servePage(folder);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
const context = await browser.newContext({ viewport: { width: 1200, height: 720 } });

async function ready(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
}

// Loading: from the start of the navigation until the window takes input, in a fresh context each time.
const loads = [];
for (let i = 0; i < 5; ++i) {
  const fresh = await browser.newContext();
  const page = await fresh.newPage();
  await page.goto(url);
  await ready(page);
  loads.push(await page.evaluate(() => Module.nuvik.readyAt));
  await fresh.close();
}
console.log(`usable after loading (ms, fresh browser cache): ${loads.map((t) => t.toFixed(0)).join(', ')}`);

// One action: a click, until the handler has returned and the page is laid out anew (as the
// window's benchmark counts until Qt has handled what the action left; the browser then paints
// at its next frame).
const actionMs = (page, button) =>
  page.evaluate(async (name) => {
    const start = performance.now();
    await Module.nuvik.click(Number(document.getElementById(name).dataset.view));
    document.body.getBoundingClientRect();
    return performance.now() - start;
  }, button);

const pasteMs = (page, text) =>
  page.evaluate(async (t) => {
    const input = document.querySelector('#Memo1 .memo-input');
    input.focus();
    const start = performance.now();
    const data = new DataTransfer();
    data.setData('text/plain', t);
    input.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
    document.body.getBoundingClientRect();
    return performance.now() - start;
  }, text);

async function measure(page, text) {
  if (!(await page.$eval('#BitBtn6', (b) => b.disabled))) await actionMs(page, 'BitBtn6');
  const row = [await pasteMs(page, text)];
  for (const button of ['BitBtn4', 'BitBtn2', 'BitBtn5', 'BitBtn5']) row.push(await actionMs(page, button));
  return row;
}

const page = await context.newPage();
await page.goto(url);
await ready(page);
const columns = ['paste', 'clean', 'generate', 'toggle', 'toggle back'];
console.log('ms, best of seven (65 534) or three: the page');
console.log('input'.padEnd(40) + columns.map((c) => c.padStart(12)).join(''));
const rows = {};
for (const [name, text] of cases) {
  await measure(page, text);  // a first run warms the page and its memory up
  // The best of seven runs for the small input, of three for the large ones, against the machine's noise.
  let best = await measure(page, text);
  for (let run = text.length < MB ? 6 : 2; run > 0; --run) best = (await measure(page, text)).map((ms, i) => Math.min(ms, best[i]));
  rows[name] = best;
  console.log(name.padEnd(40) + best.map((ms) => ms.toFixed(1).padStart(12)).join(''));
}

// Typing into the 30 M character code of the last input, in the middle of its text.
const typing = await page.evaluate(async () => {
  const input = document.querySelector('#Memo2 .memo-input');
  input.focus();
  const key = (k) => document.dispatchEvent(new KeyboardEvent('keydown', { key: k, bubbles: true, cancelable: true }));
  for (let i = 0; i < 50; ++i) key('PageDown');
  const keys = 200;
  const start = performance.now();
  for (let i = 0; i < keys; ++i) {
    if (i % 4 === 3) key('Backspace');
    else { input.value = '1'; input.dispatchEvent(new InputEvent('input', { data: '1', inputType: 'insertText' })); }
    await Module.nuvik.afterPaint();
  }
  return { ms: (performance.now() - start) / keys, length: Module.boxText(Number(document.getElementById('Memo2').dataset.view)).length };
});
console.log(`typing into the code box of ${typing.length} characters: ${typing.ms.toFixed(2)} ms per key, each painted`);

await browser.close();
server.close();

// The same actions of the Qt window, in this run.
if (windowBench) {
  console.log('\nthe window (Qt, offscreen), ms, best of three: action (laying the final text out once)');
  process.stdout.write(execFileSync(windowBench, ['German, 65 534'], { encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } }));
}

// The acceptance figures: 1 MB against 4 MB, and the page at 65 534 against 150 ms.
const small = rows['German, 65 534'];
console.log(`\nslowest action at 65 534: ${Math.max(...small).toFixed(1)} ms`);
const one = rows['German, 1 MB'];
const four = rows['German, 4 MB'];
console.log(`slowest action at 1 MB: ${Math.max(...one).toFixed(1)} ms; 4 MB / 1 MB per action: ` +
  columns.map((c, i) => `${c} ${(four[i] / one[i]).toFixed(2)}`).join(', '));

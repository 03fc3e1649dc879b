// Times the web page in each browser engine (tests/web/engines.mjs): how soon it is usable, and
// each action of the window at several input sizes, against the Qt window measured in the same run.
//   node bench/web_bench.mjs PAGE-FOLDER [WINDOW-BENCH] [ENGINE...]   (all three by default)
// e.g. node bench/web_bench.mjs build/web/page build/release/bench/window_bench chromium
import { execFileSync } from 'node:child_process';
import { Engines, launch } from '../tests/web/engines.mjs';
import { servePage } from '../web/serve.mjs';

const [folder, ...rest] = process.argv.slice(2);
const windowBench = rest[0] && !Engines.includes(rest[0]) ? rest.shift() : undefined;
const engines = rest.length ? rest : Engines;
if (!folder || engines.some((e) => !Engines.includes(e))) {
  console.error(`Aufruf: node bench/web_bench.mjs SEITEN-ORDNER [WINDOW-BENCH] [${Engines.join('|')}...]`);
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

async function ready(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
}

// Loading: from the start of the navigation until the window takes input, in a fresh context each time.
async function loads(engine) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const page = await engine.newPage();
    await page.goto(url);
    await ready(page);
    times.push(await page.evaluate(() => Module.nuvik.readyAt));
    await page.close();
  }
  return times;
}

// One action: a click, until the handler has returned and the page is laid out anew (as the
// window's benchmark counts until Qt has handled what the action left; the browser then paints
// at its next frame). The click waits until what the last action posted has run: the page takes
// no click while a handler runs.
const actionMs = (page, button) =>
  page.evaluate(async (name) => {
    while (!Module.nuvik.isIdle()) await new Promise((idle) => setTimeout(idle, 1));
    const start = performance.now();
    await Module.nuvik.click(Number(document.getElementById(name).dataset.view));
    document.body.getBoundingClientRect();
    return performance.now() - start;
  }, button);

// A paste as the browser hands it on: the box's text field's beforeinput event, with the data.
const pasteMs = (page, text) =>
  page.evaluate(async (t) => {
    const input = document.querySelector('#Memo1 .memo-input');
    input.focus();
    const start = performance.now();
    const data = new DataTransfer();
    data.setData('text/plain', t);
    input.dispatchEvent(
      new InputEvent('beforeinput', {
        inputType: 'insertFromPaste',
        data: t,
        dataTransfer: data,
        bubbles: true,
        cancelable: true,
      }),
    );
    document.body.getBoundingClientRect();
    return performance.now() - start;
  }, text);

async function measure(page, text) {
  if (!(await page.evaluate(() => document.getElementById('BitBtn6').disabled))) await actionMs(page, 'BitBtn6');
  const row = [await pasteMs(page, text)];
  for (const button of ['BitBtn4', 'BitBtn2', 'BitBtn5', 'BitBtn5']) row.push(await actionMs(page, button));
  return row;
}

const columns = ['paste', 'clean', 'generate', 'toggle', 'toggle back'];
const results = {};
for (const name of engines) {
  const engine = await launch(name);
  const times = await loads(engine);
  console.log(
    `\n${name}: usable after loading (ms, fresh browser cache): ${times.map((t) => t.toFixed(0)).join(', ')}`,
  );
  // The first actions after loading, at 65 534, each in a fresh page once it is idle: the median of five.
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const fresh = await engine.newPage();
    await fresh.goto(url);
    await ready(fresh);
    // The sample text out of the box (the reset is disabled in a fresh page), so that the first
    // paste makes the same text as the later ones after a reset.
    await fresh.evaluate(() => Module.boxReset(Number(document.getElementById('Memo1').dataset.view), '', 0, 0));
    await new Promise((idle) => setTimeout(idle, 1000));
    firsts.push(await measure(fresh, cases[0][1]));
    await fresh.close();
  }
  const median = (values) => values.sort((a, b) => a - b)[values.length >> 1];
  console.log(
    `${name}: the first actions after loading, 65 534, ms, median of five fresh pages: ` +
      columns.map((c, i) => `${c} ${median(firsts.map((row) => row[i])).toFixed(1)}`).join(', '),
  );
  const page = await engine.newPage();
  await page.goto(url);
  await ready(page);
  console.log(`${name}, ms, best of seven (65 534) or three: the page`);
  console.log('input'.padEnd(40) + columns.map((c) => c.padStart(12)).join(''));
  const rows = {};
  for (const [label, text] of cases) {
    await measure(page, text); // a first run warms the page and its memory up
    // The best of seven runs for the small input, of three for the large ones, against the machine's noise.
    let best = await measure(page, text);
    for (let run = text.length < MB ? 6 : 2; run > 0; --run)
      best = (await measure(page, text)).map((ms, i) => Math.min(ms, best[i]));
    rows[label] = best;
    console.log(label.padEnd(40) + best.map((ms) => ms.toFixed(1).padStart(12)).join(''));
  }
  // The link in the last input's 30 M character code: all of the cleaned text selected, which marks
  // all of the code and every row it has, and F3 from one occurrence of a symbol to the next: each
  // until the program has run what it posted and the page is laid out anew.
  const link = await page.evaluate(async () => {
    if (!Module.boxMarks) return null; // a page from before the link
    const posted = () => new Promise((done) => setTimeout(done, 0)); // after the program's own timer
    const timed = async (act) => {
      const start = performance.now();
      act();
      await posted();
      document.body.getBoundingClientRect();
      return performance.now() - start;
    };
    const key = (k, ctrl) =>
      document.dispatchEvent(new KeyboardEvent('keydown', { key: k, ctrlKey: ctrl, bubbles: true, cancelable: true }));
    document.querySelector('#Memo1 .memo-input').focus();
    let all = 1e9;
    for (let i = 0; i < 5; ++i) {
      key('Home', true);
      await posted();
      all = Math.min(all, await timed(() => key('a', true)));
    }
    const rowOfE = document.querySelectorAll('#StringGrid1 .grid-row')[6].children[1];
    await timed(() => rowOfE.click());
    const keys = 20;
    let f3 = 0;
    for (let i = 0; i < keys; ++i) f3 += await timed(() => key('F3', false));
    return { all, f3: f3 / keys, bits: Module.boxText(Number(document.getElementById('Memo2').dataset.view)).length };
  });
  if (link)
    console.log(
      `marking all of a code of ${link.bits} bits: ${link.all.toFixed(2)} ms; F3 in it: ${link.f3.toFixed(2)} ms per key`,
    );
  // Typing and Backspace in the 30 M character code of the last input, at its start, its middle and
  // its end: the work of a key (the program's edit, what it posted, which runs on a zero timer, and
  // the page's layout after it, so with the timer's own wait), and the time
  // from one key to the next with each painted; and an empty frame, the engine's own pace. In the
  // block and in the five-group view, whose lines a key at the start can move on to the code's end.
  for (const view of ['block', 'groups']) {
    if (view === 'groups') await actionMs(page, 'BitBtn5');
    const typing = await page.evaluate(async () => {
      const input = document.querySelector('#Memo2 .memo-input');
      input.focus();
      const key = (k, ctrl = false) =>
        document.dispatchEvent(
          new KeyboardEvent('keydown', { key: k, ctrlKey: ctrl, bubbles: true, cancelable: true }),
        );
      const places = { start: () => key('Home', true), middle: () => {}, end: () => key('End', true) };
      const result = {};
      let start = performance.now();
      for (let i = 0; i < 20; ++i) await Module.nuvik.afterPaint();
      result.frame = (performance.now() - start) / 20;
      for (const [place, go] of Object.entries(places)) {
        if (place === 'middle') {
          key('Home', true);
          for (let i = 0; i < 50; ++i) key('PageDown');
        } else go();
        await Module.nuvik.afterPaint();
        const keys = 100;
        let work = 0;
        let late = 0; // keys painted a frame or more late: over one and a half frames from the last
        start = performance.now();
        for (let i = 0, painted = start; i < keys; ++i) {
          const t = performance.now();
          if (i % 4 === 3) key('Backspace');
          else
            input.dispatchEvent(
              new InputEvent('beforeinput', { data: '1', inputType: 'insertText', bubbles: true, cancelable: true }),
            );
          await new Promise((posted) => setTimeout(posted, 0));
          document.body.getBoundingClientRect();
          work = Math.max(work, performance.now() - t);
          await Module.nuvik.afterPaint();
          const now = performance.now();
          if (now - painted > 1.5 * result.frame) ++late;
          painted = now;
        }
        result[place] = { work, painted: (performance.now() - start) / keys, late };
      }
      result.length = Module.boxText(Number(document.getElementById('Memo2').dataset.view)).length;
      return result;
    });
    console.log(
      `typing into the code box of ${typing.length} characters (${view}), ms per key, the slowest key's work / ` +
        `one key to the next, each painted (an empty frame: ${typing.frame.toFixed(1)}), and keys of 100 a frame ` +
        `late: ` +
        ['start', 'middle', 'end']
          .map((p) => `${p} ${typing[p].work.toFixed(2)} / ${typing[p].painted.toFixed(1)}, ${typing[p].late}`)
          .join('; '),
    );
    if (view === 'groups') await actionMs(page, 'BitBtn5');
  }
  // Moving the caret through it: to its start, its middle (the scroll bar half way, then a click) and
  // its end, each until the page is laid out again, with what screen readers are handed.
  const moves = await page.evaluate(async () => {
    const input = document.querySelector('#Memo2 .memo-input');
    const scroller = document.querySelector('#Memo2 .memo-scroll');
    input.focus();
    const timed = (act) => {
      const start = performance.now();
      act();
      document.body.getBoundingClientRect();
      return performance.now() - start;
    };
    const key = (k) => () =>
      document.dispatchEvent(new KeyboardEvent('keydown', { key: k, ctrlKey: true, bubbles: true, cancelable: true }));
    const best = { start: 1e9, middle: 1e9, end: 1e9 };
    for (let i = 0; i < 5; ++i) {
      best.start = Math.min(best.start, timed(key('Home')));
      scroller.scrollTop = (scroller.scrollHeight - scroller.clientHeight) / 2;
      await Module.nuvik.afterPaint();
      const r = scroller.getBoundingClientRect();
      best.middle = Math.min(
        best.middle,
        timed(() => {
          scroller.dispatchEvent(
            new MouseEvent('mousedown', {
              button: 0,
              detail: 1,
              clientX: r.left + 100,
              clientY: r.top + 40,
              bubbles: true,
            }),
          );
          window.dispatchEvent(
            new MouseEvent('mouseup', { button: 0, clientX: r.left + 100, clientY: r.top + 40, bubbles: true }),
          );
        }),
      );
      best.end = Math.min(best.end, timed(key('End')));
      await Module.nuvik.afterPaint();
    }
    return best;
  });
  console.log(
    `moving the caret in it, ms, best of five: to its start ${moves.start.toFixed(2)}, its middle ${moves.middle.toFixed(2)}, ` +
      `its end ${moves.end.toFixed(2)}`,
  );
  results[name] = rows;
  await page.close();
  await engine.close();
}
server.close();

// The same actions of the Qt window, in this run.
if (windowBench) {
  console.log('\nthe window (Qt, offscreen), ms, best of three: action (laying the final text out once)');
  process.stdout.write(
    execFileSync(windowBench, ['German, 65 534'], {
      encoding: 'utf8',
      env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
    }),
  );
}

// The acceptance figures: every action at 65 534 within a frame; 1 MB against 4 MB.
for (const [name, rows] of Object.entries(results)) {
  const small = rows['German, 65 534'];
  const one = rows['German, 1 MB'];
  const four = rows['German, 4 MB'];
  console.log(
    `\n${name}: slowest action at 65 534: ${Math.max(...small).toFixed(1)} ms (a frame: 16 ms); ` +
      `slowest at 1 MB: ${Math.max(...one).toFixed(1)} ms; 4 MB / 1 MB per action: ` +
      columns.map((c, i) => `${c} ${(four[i] / one[i]).toFixed(2)}`).join(', '),
  );
}

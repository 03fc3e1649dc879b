// The page when its memory runs out: a paste, a drop, a dropped file, a cut, a drag, a clean, a
// generate or a toggle that finds no memory gives the error box "Nicht genügend Arbeitsspeicher", leaves
// every control as it was, and the page goes on. The shipped page is tried as it is: the test
// fills its WebAssembly memory up to the page's own ceiling with blocks from the page's allocator
// (Module._malloc), leaving as much free as it wants, and frees them again. Growing the memory to
// its ceiling only reserves address space, so this costs the machine little.
// Usage: node tests/web/memory_test.mjs ENGINE PAGE-FOLDER [--part=K/N]   (ENGINE: chromium, firefox or webkit)
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { paste } from './box_driver.mjs';
import { servedPage } from './served_page.mjs';

const served = servedPage('memory_test.mjs', ' [--part=K/N]');
const { test } = served;
// The page once its warm-up at idle after the start is over: a round of it takes memory for a
// moment, which the ballast below would otherwise leave it without.
async function open(t) {
  const page = await served.open(t);
  await page.waitForFunction(() => Module.nuvik.warmedUp());
  return page;
}

const OutOfMemory = { caption: 'nuvikcode_project', text: 'Nicht genügend Arbeitsspeicher' };

// The memory full but for `blocks` of 64 KB in one piece: blocks of 1 MB up to the ceiling, smaller
// ones for the gaps between; then the last blocks of 1 MB, which lie side by side, free again, and
// taken back from their start in blocks of 64 KB until as much is left.
const Block = 1 << 16;
const fill = (page, blocks) =>
  page.evaluate(
    ([free, block]) => {
      const mega = 1 << 20;
      const taken = [];
      for (let size = mega; size >= 64; size >>= 2)
        for (let at = Module._malloc(size); at; at = Module._malloc(size)) taken.push([size, at]);
      const whole = taken.filter(([size]) => size === mega);
      const room = Math.ceil((free * block) / mega);
      for (const [, at] of whole.splice(whole.length - room).reverse()) Module._free(at);
      for (let left = (room * mega) / block; left > free; --left) taken.push([block, Module._malloc(block)]);
      window.ballast = [...whole, ...taken.filter(([size]) => size !== mega)];
    },
    [blocks, Block],
  );
const release = (page) =>
  page.evaluate(() => {
    for (const [, at] of window.ballast.splice(0)) Module._free(at);
  });

// Once the page is idle again; an error box it shows is closed by its OK, and returned.
async function settle(page) {
  // WebKit's driver now and then fails to read the answer of a page whose memory is full ("Could not
  // parse script result"); this question only waits and reads, so it is asked again.
  const shown = async () => {
    for (let attempt = 1; ; ++attempt) {
      try {
        return await ask();
      } catch (e) {
        if (attempt === 3 || !String(e.message).includes('Could not parse script result')) throw e;
      }
    }
  };
  const ask = () =>
    page.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
      while (!Module.nuvik.isIdle() && !document.querySelector('dialog[open]'))
        await new Promise((r) => setTimeout(r, 5));
      const dialog = document.querySelector('dialog[open]');
      return (
        dialog && {
          caption: dialog.querySelector('.notice-title').textContent,
          text: dialog.querySelector('.notice-text').textContent,
        }
      );
    });
  const dialog = await shown();
  if (!dialog) return null;
  await page.click('dialog[open] button');
  assert.equal(await shown(), null, 'a second dialog');
  return dialog;
}

const Symbols = ' ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#';
const codeOf = (text) => [...text].map((c) => Symbols.indexOf(c).toString(2).padStart(5, '0')).join('');

// A text's fingerprint, in the page and here alike.
function fingerprint(text) {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193);
  return `${text.length}:${(h >>> 0).toString(16)}`;
}

// Everything the window shows and holds: the buttons and the toggle's caption, the fields, the
// status panels, every cell, and of each box its text, its caret and selection and, with `rows`,
// the rows in sight.
const snapshot = (page, rows = true) =>
  page.evaluate(
    ([print, withRows]) => {
      const fingerprintOf = (0, eval)(`(${print})`);
      const all = (s) => [...document.querySelectorAll(s)];
      const box = (name) => {
        const s = Module.boxState(Number(document.getElementById(name).dataset.view));
        if (!withRows) return { text: fingerprintOf(s.text), anchor: s.anchor, caret: s.caret };
        return {
          text: fingerprintOf(s.text),
          anchor: s.anchor,
          caret: s.caret,
          rows: all(`#${name} .memo-row:not([hidden]) span`).map((r) => r.textContent),
        };
      };
      return {
        buttons: all('.form button').map((b) => `${b.id} ${b.disabled ? 'disabled' : 'enabled'} ${b.textContent}`),
        fields: ['Edit1', 'Edit2'].map((n) => document.getElementById(n).value),
        panels: all('#StatusBar1 .panel').map((p) => p.textContent),
        cells: all('#StringGrid1 [role=row]').map((r) => [...r.children].map((c) => c.textContent).join('|')),
        Memo1: box('Memo1'),
        Memo2: box('Memo2'),
      };
    },
    [String(fingerprint), rows],
  );

const boxText = (page, name) =>
  page.evaluate((n) => Module.boxState(Number(document.getElementById(n).dataset.view)).text, name);

describe('out of memory', { concurrency: 1 }, () => {
  test('a text too large for the memory left, pasted, dropped, in a dropped file, cut or dragged, changes nothing', async (t) => {
    const page = await open(t);
    await page.focus('#Memo1 .memo-input');
    await page.keyboard.press('Control+End');
    await page.keyboard.press('Shift+ArrowUp'); // a selection, which stays as it is
    const before = await snapshot(page);
    const big = 'Große Zahl 7, '.repeat(150000); // 2.1 MB of UTF-8
    const attempts = {
      paste: () => paste(page, big),
      drop: () =>
        page.evaluate((text) => {
          const box = document.getElementById('Memo1');
          const data = new DataTransfer();
          data.setData('text/plain', text);
          const r = box.getBoundingClientRect();
          for (const type of ['dragenter', 'dragover', 'drop'])
            box.dispatchEvent(
              new DragEvent(type, {
                dataTransfer: data,
                clientX: r.left + 40,
                clientY: r.top + 20,
                bubbles: true,
                cancelable: true,
              }),
            );
        }, big),
      'dropped file': () =>
        page.evaluate((text) => {
          const box = document.getElementById('Memo1');
          const data = new DataTransfer();
          data.items.add(new File([text], 'gross.txt', { type: 'text/plain' }));
          const r = box.getBoundingClientRect();
          for (const type of ['dragenter', 'dragover', 'drop'])
            box.dispatchEvent(
              new DragEvent(type, {
                dataTransfer: data,
                clientX: r.left + 40,
                clientY: r.top + 20,
                bubbles: true,
                cancelable: true,
              }),
            );
        }, big),
    };
    for (const [name, attempt] of Object.entries(attempts)) {
      await fill(page, 8);
      await attempt();
      await page.waitForFunction(() => document.querySelector('dialog[open]'));
      assert.deepEqual(await settle(page), OutOfMemory, name);
      await release(page);
      assert.deepEqual(await snapshot(page), before, name);
    }
    // With the memory there, the same paste goes in; cut and deleted whole with no room for a copy of
    // it, it stays.
    await page.keyboard.press('Control+KeyA');
    await paste(page, big);
    assert.equal(await settle(page), null);
    await page.keyboard.press('Control+KeyA');
    const pasted = await snapshot(page);
    assert.equal(pasted.Memo1.text, fingerprint(big));
    for (const key of ['Control+KeyX', 'Backspace']) {
      await fill(page, 8);
      await page.keyboard.press(key);
      await page.waitForFunction(() => document.querySelector('dialog[open]'));
      assert.deepEqual(await settle(page), OutOfMemory, key);
      await release(page);
      assert.deepEqual(await snapshot(page), pasted, key);
    }
    // Dragged to the other box, the selection stays where it was, and nothing comes in there.
    const [from, to] = await page.evaluate(() =>
      ['Memo1', 'Memo2'].map((n) => {
        const r = document.getElementById(n).getBoundingClientRect();
        return [r.left + 60, r.top + 30];
      }),
    );
    await fill(page, 8);
    await page.mouse.move(...from);
    await page.mouse.down();
    await page.mouse.move(...to, 5);
    await page.mouse.up();
    await page.waitForFunction(() => document.querySelector('dialog[open]'));
    assert.deepEqual(await settle(page), OutOfMemory, 'a drag');
    await release(page);
    assert.deepEqual(await snapshot(page), pasted, 'a drag');
    await page.focus('#Memo1 .memo-input');
    await page.keyboard.press('Backspace');
    assert.equal(await boxText(page, 'Memo1'), '');
  });

  test('a clean, a generate and a toggle that find no memory leave the texts and every control as they were, and work once there is room', async (t) => {
    const page = await open(t);
    const sample = fingerprint(await boxText(page, 'Memo1'));
    // A text that grows: 64 K sevens clean to 384 K of SIEBEN, a code of 1.9 MB, 2.3 MB in groups.
    const n = 1 << 16;
    await page.focus('#Memo1 .memo-input');
    await page.keyboard.press('Control+KeyA');
    await paste(page, '7'.repeat(n));
    const cleaned = 'SIEBEN'.repeat(n);
    const code = codeOf('SIEBEN').repeat(n);
    // A failed clean keeps the input box's undo: the paste is taken back, and made again.
    await fill(page, 1);
    await page.click('#BitBtn4');
    assert.deepEqual(await settle(page), OutOfMemory);
    await release(page);
    await page.focus('#Memo1 .memo-input');
    await page.keyboard.press('Control+KeyZ');
    assert.equal(fingerprint(await boxText(page, 'Memo1')), sample, 'the paste undone after a failed clean');
    await page.keyboard.press('Control+Shift+KeyZ');
    // Blocks of 64 KB left free, a tenth more each time, past what each action needs.
    const tries = Array.from({ length: 60 }, (_, i) => Math.round(1.1 ** i)).filter((b, i, all) => b !== all[i - 1]);
    // The action with less and less memory missing, until it succeeds: before that, each time the
    // error box and everything as it was, a box that the handler wrote with its caret and
    // selection. (Its rows in sight are not compared: WebKit may report a scroll of the box
    // meanwhile.)
    const upTo = async (name, button, note) => {
      if (note) {
        await page.focus('#Memo2 .memo-input');
        await page.keyboard.type(note); // the user's own text in the code box, kept by a failure
      }
      const before = await snapshot(page, false);
      let failed = 0;
      for (const blocks of tries) {
        await fill(page, blocks);
        await page.click('#' + button);
        const shown = await settle(page);
        await release(page);
        if (!shown) return failed;
        const free = `${name} with ${blocks * 64} KB free`;
        assert.deepEqual(shown, OutOfMemory, free);
        assert.deepEqual(await snapshot(page, false), before, free);
        ++failed;
      }
      assert.fail(`${name} did not succeed with ${tries.at(-1) * 64} KB free`);
    };
    assert.ok((await upTo('clean', 'BitBtn4', 'Notiz')) > 0);
    assert.equal(await boxText(page, 'Memo1'), cleaned);
    assert.equal(await page.evaluate(() => document.getElementById('Edit1').value), String(cleaned.length));
    assert.ok((await upTo('generate', 'BitBtn2', 'Notiz')) > 0);
    assert.equal(await boxText(page, 'Memo2'), code);
    assert.ok((await upTo('toggle', 'BitBtn5')) > 0);
    assert.equal(await boxText(page, 'Memo2'), code.match(/.{5}/g).join(' '));
    assert.equal(await page.evaluate(() => document.getElementById('BitBtn5').textContent), 'Blocktext');
  });
});

// The web page in one browser engine, driven as a user drives it: clicks, keys, pastes.
// Usage: node tests/web/page_test.mjs ENGINE PAGE-FOLDER [--part=K/N]   (ENGINE: chromium, firefox or webkit)
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { get } from 'node:http';
import { join } from 'node:path';
import { deflateRawSync, inflateRawSync } from 'node:zlib';
import { servePage } from '../../web/serve.mjs';
import { paste as pasteText, runTextBoxCase } from './box_driver.mjs';
import { InputSequences, playInputSequence, playThroughChromium } from './input_sequences.mjs';
import { readLinkCases } from './link_cases.mjs';
import { runLinkCase } from './link_driver.mjs';
import { spyOnClicks } from './click_spy.mjs';
import { servedPage } from './served_page.mjs';
import { marked, readTextBoxCases, stateOf } from './text_box_cases.mjs';

const served = servedPage('page_test.mjs', ' [--part=K/N]');
const { engineName, folder, open, test } = served;

// Each test has a page of its own, so that they can run side by side; in Firefox one after the
// other: Firefox gives a page the focus only while it is the front one, and its WebDriver BiDi
// loses pages that open and close at once. WebKit's pages each have an X display of their own
// (engines.mjs), whose primary selection no other page's selection collapses: as many at once as
// the machine has cores, up to four (WebKit ends the session of a page that does not answer in
// time, as a page starved of the processor may not).
const sideBySide = {
  concurrency: engineName === 'firefox' ? 1 : engineName === 'webkit' ? Math.min(4, availableParallelism()) : 4,
};

// A browser's pages share its clipboard: the tests that use the clipboard's keys take turns, so that
// another page's copy (of an empty selection, say) cannot come between one's cut and its paste.
let clipboardFree = Promise.resolve();
const takingTurns = (body) => (t) => {
  const turn = clipboardFree.then(() => body(t));
  clipboardFree = turn.catch(() => {});
  return turn;
};

const idle = (page) =>
  page.waitForFunction(() => Module.nuvik.isIdle() || document.documentElement.dataset.state === 'ended');

async function click(page, name) {
  await page.click('#' + name);
  await idle(page);
}

const text = (page, selector) => page.evaluate((s) => document.querySelector(s).textContent, selector);
// A function of the element a selector finds, or of all it finds, run in the page.
const $eval = (page, selector, fn) =>
  page.evaluate(([s, f]) => (0, eval)(`(${f})`)(document.querySelector(s)), [selector, String(fn)]);
const $$eval = (page, selector, fn) =>
  page.evaluate(([s, f]) => (0, eval)(`(${f})`)([...document.querySelectorAll(s)]), [selector, String(fn)]);
const value = (page, name) => page.evaluate((n) => document.getElementById(n).value, name);
const boxText = (page, name) =>
  page.evaluate((n) => Module.boxText(Number(document.getElementById(n).dataset.view)), name);
const focused = (page) => page.evaluate(() => document.activeElement.closest('[data-view]')?.id ?? '');
const countColumn = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('#StringGrid1 [role=row]:not(.fixed-row)')].map((r) => r.children[2].textContent),
  );

// Enabled or not: the buttons Codesatz generieren, Eingabetext löschen, bereinigen, Fünfer-Gruppen, Wiederholen.
const buttons = (page) =>
  page.evaluate(() =>
    ['BitBtn2', 'BitBtn3', 'BitBtn4', 'BitBtn5', 'BitBtn6']
      .map((n) => (document.getElementById(n).disabled ? '0' : '1'))
      .join(''),
  );

// A paste into a box, as the clipboard delivers it, in place of its whole text (an empty one: Delete).
async function paste(page, name, pasted) {
  await page.focus(`#${name} .memo-input`);
  await page.keyboard.press('Control+KeyA');
  if (pasted === '') return page.keyboard.press('Delete');
  return pasteText(page, pasted);
}

// The notice that a click brings up: its caption and text, then OK.
async function noticeOf(page, action) {
  const shown = action();
  await page.waitForFunction(() => document.querySelector('dialog.notice[open]'));
  const notice = await page.evaluate(() => {
    const dialog = document.querySelector('dialog.notice[open]');
    return {
      caption: dialog.querySelector('.notice-title').textContent,
      text: dialog.querySelector('.notice-text').textContent,
      buttons: [...dialog.querySelectorAll('button')].map((b) => b.textContent),
      modal: dialog.matches(':modal'),
    };
  });
  await page.click('dialog.notice[open] button');
  await shown;
  await idle(page);
  return notice;
}

describe('the window on the page', sideBySide, () => {
  test('the server refuses a request with a broken escape and goes on serving', async () => {
    const status = (path) =>
      new Promise((done, fail) =>
        get(served.url + path, (r) => {
          r.resume();
          done(r.statusCode);
        }).on('error', fail),
      );
    assert.equal(await status('%E0%A4%A'), 400);
    assert.equal(await status('index.html'), 200);
    assert.equal(await status('../etc/passwd'), 404);
  });

  test('the server sends each file compressed where the browser takes it, and lets a file named by its content be kept', async () => {
    const ask = (path, encoding) =>
      new Promise((done, fail) =>
        get(served.url + path, { headers: encoding ? { 'Accept-Encoding': encoding } : {} }, (r) => {
          const parts = [];
          r.on('data', (d) => parts.push(d));
          r.on('end', () => done({ headers: r.headers, size: Buffer.concat(parts).length }));
        }).on('error', fail),
      );
    const wasm =
      JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8')) &&
      readFileSync(join(folder, 'index.html'), 'utf8').match(/"nuvik\.wasm": ?"([^"]+)"/)[1];
    const plain = await ask(wasm);
    const br = await ask(wasm, 'gzip, deflate, br');
    const gz = await ask(wasm, 'gzip');
    assert.equal(plain.headers['content-encoding'], undefined);
    assert.equal(br.headers['content-encoding'], 'br');
    assert.equal(gz.headers['content-encoding'], 'gzip');
    assert.ok(br.size < gz.size && gz.size < plain.size / 2, `${br.size} < ${gz.size} < ${plain.size} / 2`);
    assert.equal(br.headers['content-type'], 'application/wasm');
    assert.match(br.headers['cache-control'], /immutable/);
    for (const path of ['', 'index.html', 'sw.js', 'manifest.webmanifest'])
      assert.equal((await ask(path, 'br')).headers['cache-control'], 'no-cache', path);
  });

  test('installs as an app, starts again with no network, and takes a new build at the next visit', async (t) => {
    // A folder and a server of its own, whose page becomes a new build, and whose network is cut.
    const copy = mkdtempSync(join(tmpdir(), 'nuvik-page-'));
    t.after(() => rmSync(copy, { recursive: true, force: true }));
    cpSync(folder, copy, { recursive: true });
    const own = await servePage(copy);
    t.after(() => own.server.close());
    const page = await served.engine.newPage();
    t.after(() => page.close());
    await page.goto(own.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const m = await (await fetch(link.href)).json();
      const sizes = await Promise.all(
        m.icons.map(async (icon) => {
          const picture = new Image();
          picture.src = new URL(icon.src, link.href);
          await picture.decode();
          return `${picture.naturalWidth}x${picture.naturalHeight} ${icon.sizes}`;
        }),
      );
      return { name: m.name, short: m.short_name, lang: m.lang, display: m.display, sizes };
    });
    assert.deepEqual(manifest, {
      name: 'NUVIK-Codierung vereinfacht',
      short: 'NUVIK-Codierung',
      lang: 'de',
      display: 'standalone',
      sizes: ['192x192 192x192', '512x512 512x512'],
    });
    if (!(await page.evaluate(() => 'serviceWorker' in navigator))) return t.skip('no service workers here');
    const kept = () =>
      page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        return (await caches.keys()).filter((k) => k.startsWith('nuvik-'));
      });
    const first = await kept();
    assert.equal(first.length, 1);
    // A new build: another page, and a service worker of another build.
    writeFileSync(
      join(copy, 'index.html'),
      readFileSync(join(copy, 'index.html'), 'utf8').replace('<body>', '<body data-build="neu">'),
    );
    writeFileSync(
      join(copy, 'sw.js'),
      readFileSync(join(copy, 'sw.js'), 'utf8').replace(/const build = "[^"]+"/, 'const build = "neu"'),
    );
    rmSync(join(copy, 'index.html.br'));
    rmSync(join(copy, 'index.html.gz'));
    rmSync(join(copy, 'sw.js.br'));
    rmSync(join(copy, 'sw.js.gz'));
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    assert.equal(await page.evaluate(() => document.body.dataset.build), 'neu');
    await page.waitForFunction(async () => (await caches.keys()).join() === 'nuvik-neu', undefined, 30000);
    // No network: the program starts, and works.
    own.server.closeAllConnections?.();
    await new Promise((resolve) => own.server.close(resolve));
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    assert.equal(await page.evaluate(() => document.body.dataset.build), 'neu');
    await click(page, 'BitBtn4');
    await click(page, 'BitBtn2');
    assert.equal(await value(page, 'Edit2'), '8965');
  });

  test('starts with the sample text, the focus in the input box and the designed places', async (t) => {
    const page = await open(t);
    assert.equal(await page.title(), 'NUVIK-Codierung vereinfacht');
    assert.equal(await focused(page), 'Memo1');
    assert.equal((await boxText(page, 'Memo1')).replace(/\n/g, '\r\n').length, 1724);
    assert.equal(await buttons(page), '01100');
    assert.equal(await text(page, '#BitBtn5'), 'Fünfer-Gruppen schalten');
    const box = await $eval(page, '#Memo1', (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]);
    assert.deepEqual(box, [8, 48, 681, 137]);
    const client = await $eval(page, '.client', (e) => [e.offsetWidth, e.offsetHeight]);
    assert.deepEqual(client, [1126, 618]);
    assert.equal(
      await $eval(page, '#StringGrid1 .fixed-row [role=columnheader]:nth-child(4)', (e) => e.textContent),
      'Binär',
    );
    // A heading too wide for its cell is elided there and whole in its tooltip; one that fits has none.
    assert.deepEqual(await $$eval(page, '#StringGrid1 [role=columnheader]', (cells) => cells.map((c) => c.title)), [
      '',
      'Zeichen',
      'Anzahl',
      '',
    ]);
    assert.equal(
      await $eval(page, '#StringGrid1 [role=row]:not(.fixed-row)', (r) => r.getBoundingClientRect().height),
      25,
    );
    assert.deepEqual(await $$eval(page, '#StatusBar1 .panel', (p) => p.map((e) => e.textContent)), [
      'Zeichenzahl bereinigt',
      '',
      'Anzahl der Ausgabe-Bits:',
      '',
      '',
      '',
      '',
    ]);
    // The warm-up at idle runs in boxes of its own: the window is as it started.
    const shown = () =>
      page.evaluate(() => [
        ...['Memo1', 'Memo2'].map((n) => Module.boxText(Number(document.getElementById(n).dataset.view))),
        ...[...document.querySelectorAll('.form .edit')].map((e) => e.value),
        ...[...document.querySelectorAll('#StatusBar1 .panel')].map((e) => e.textContent),
      ]);
    const started = await shown();
    await page.waitForFunction(() => Module.nuvik.warmedUp());
    assert.deepEqual(await shown(), started);
    assert.equal(await focused(page), 'Memo1');
    assert.equal(await buttons(page), '01100');
    // The buttons' glyphs, enabled and disabled, and the icon are pictures of the page's own style
    // sheet, as data.
    const urls = await page.evaluate(() =>
      [
        ...[...document.querySelectorAll('.button .glyph')].flatMap((glyph) =>
          ['--glyph', '--glyph-disabled'].map((name) => getComputedStyle(glyph).getPropertyValue(name).trim()),
        ),
        getComputedStyle(document.querySelector('.title-bar .icon')).backgroundImage,
      ].map((value) => value.replace(/^url\("(.*)"\)$/, '$1')),
    );
    assert.equal(urls.length, 2 * 6 + 1);
    assert.ok(
      urls.every((u) => u.startsWith('data:image/png;base64,')),
      urls.join(),
    );
    const sizes = await page.evaluate(
      (all) =>
        Promise.all(
          all.map(async (url) => {
            const picture = new Image();
            picture.src = url;
            await picture.decode();
            return `${picture.naturalWidth}x${picture.naturalHeight}`;
          }),
        ),
      urls,
    );
    assert.deepEqual(sizes, [...Array(12).fill('18x18'), '32x32']);
    for (let i = 0; i < 12; i += 2) assert.notEqual(urls[i], urls[i + 1]);
    assert.equal(await $eval(page, 'link[rel=icon]', (e) => e.getAttribute('href')), urls[12]); // the tab's icon
    const fonts = await page.evaluate(() =>
      [...document.fonts]
        .filter((f) => f.status === 'loaded')
        .map((f) => f.family.replace(/"/g, ''))
        .sort(),
    );
    assert.ok(fonts.includes('NUVIK Mono') && fonts.includes('NUVIK Serif'), fonts.join());
    // The heading face carries only the characters of the texts it draws: each of them measures the
    // same whatever face would stand in for one it lacks.
    const lacking = await page.evaluate(() => {
      const canvas = document.createElement('canvas').getContext('2d');
      const width = (font, c) => {
        canvas.font = font;
        return canvas.measureText(c).width;
      };
      const missing = new Set();
      for (const element of document.querySelectorAll('.static-text')) {
        const style = getComputedStyle(element);
        if (!style.fontFamily.includes('NUVIK Serif')) continue;
        const face = `${style.fontStyle} ${style.fontWeight} 40px "NUVIK Serif"`;
        for (const c of element.textContent)
          if (width(`${face}, monospace`, c) !== width(`${face}, cursive`, c)) missing.add(c);
      }
      return [...missing].join('');
    });
    assert.equal(lacking, '');
    // The boxes wrap at the window's columns, whatever the engine's scroll bars and its rounding of
    // the face's advance: a word longer than a line breaks after 68 characters in the input box.
    assert.deepEqual(
      await page.evaluate(() =>
        ['Memo1', 'Memo2'].map((n) => Module.boxState(Number(document.getElementById(n).dataset.view)).columns),
      ),
      [68, 67],
    );
    // And their rows alike: the face's ascent and descent rounded each, 13 and 5 pixels, as the
    // window's toolkit rounds them, so that every engine shows eight rows as the window does.
    assert.deepEqual(
      await page.evaluate(() =>
        ['Memo1', 'Memo2'].map((n) => Module.boxState(Number(document.getElementById(n).dataset.view)).lineHeight),
      ),
      [18, 18],
    );
    assert.equal(await $$eval(page, '#Memo1 .memo-row:not([hidden])', (rows) => rows.length), 8);
    await paste(page, 'Memo1', 'x'.repeat(200));
    assert.deepEqual(
      await $$eval(page, '#Memo1 .memo-row:not([hidden]) span', (rows) => rows.map((r) => r.textContent.length)),
      [68, 68, 64],
    );
    const drawn = await $eval(page, '#Memo1 .memo-row span', (r) => r.getBoundingClientRect().width);
    assert.ok(Math.abs(drawn - 68 * 9.6015625) < 1, `a row of 68 is drawn ${drawn} px wide`);
    // On a screen too small for the design the controls flow into one column, with no sideways
    // scroll; on a wide one again, the design is as it was.
    await page.setViewport(640, 400);
    await page.waitForFunction(() => document.documentElement.classList.contains('narrow'));
    assert.ok(await page.evaluate(() => document.scrollingElement.scrollWidth <= innerWidth));
    await page.setViewport(1200, 720);
    await page.waitForFunction(() => !document.documentElement.classList.contains('narrow'));
    assert.deepEqual(await $eval(page, '.client', (e) => [e.offsetWidth, e.offsetHeight]), [1126, 618]);
    assert.deepEqual(
      await $eval(page, '#Memo1', (e) => [e.offsetLeft, e.offsetTop, e.offsetWidth, e.offsetHeight]),
      [8, 48, 681, 137],
    );
    await page.waitForFunction(
      () => Module.boxState(Number(document.getElementById('Memo1').dataset.view)).columns === 68,
    );
  });

  test('once loaded, it needs no connection: a button that changes its state has its picture', async (t) => {
    // A server of its own, whose requests are this page's alone; until the service worker has kept
    // the page's files (on a busy machine it may ask for them seconds after the start), and then
    // until it has been asked for nothing for half a second.
    const own = await servePage(folder);
    t.after(() => own.server.close());
    let asked = 0;
    own.server.on('request', () => {
      asked += 1;
    });
    const page = await served.engine.newPage();
    t.after(() => page.close());
    await page.goto(own.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    await page.evaluate(async () => {
      if ('serviceWorker' in navigator) await navigator.serviceWorker.ready;
    });
    for (let last = -1; last !== asked;) {
      last = asked;
      await new Promise((resolve) => setTimeout(resolve, 500));
    }
    const before = asked;
    await click(page, 'BitBtn4');
    await click(page, 'BitBtn2');
    await click(page, 'BitBtn5');
    assert.equal(await value(page, 'Edit2'), '8965');
    assert.equal(await buttons(page), '00011');
    await new Promise((resolve) => setTimeout(resolve, 200));
    assert.equal(asked, before, 'requests after loading');
  });

  test('the sample text gives the figures of the window', async (t) => {
    const page = await open(t);
    await click(page, 'BitBtn4');
    assert.equal(await value(page, 'Edit1'), '1793');
    const counts = await countColumn(page);
    assert.equal(
      counts.reduce((sum, c) => sum + Number(c), 0),
      1793,
    );
    assert.equal(counts[0], '231'); // SPACE
    assert.equal(await text(page, '#StatusBar1 .panel:nth-child(2)'), '1793');
    await click(page, 'BitBtn2');
    assert.equal(await value(page, 'Edit2'), '8965');
    assert.equal(await text(page, '#StatusBar1 .panel:nth-child(4)'), '8965');
    assert.match(await boxText(page, 'Memo2'), /^[01]{8965}$/);
  });

  test("the warm-up's rounds in a hidden copy of the window leave the window's work as it was", async (t) => {
    const page = await open(t);
    await page.waitForFunction(() => Module.nuvik.warmedUp());
    assert.equal(await page.evaluate(() => document.querySelectorAll('.warm-up').length), 0);
    await paste(page, 'Memo1', 'ab');
    await click(page, 'BitBtn4');
    await click(page, 'BitBtn2');
    // A round between the window's runs: its copy's clean and code are its own.
    const copy = await page.evaluate(() => {
      let step = 0;
      while (step >= 0 && step < Module.warmUpSteps()) step = Module.warmUp(2000, step);
      const ran = step === Module.warmUpSteps();
      const root = document.querySelector('.warm-up');
      const ids = [...document.querySelectorAll('[id]')].map((e) => e.id);
      return {
        ran,
        hidden: [root.getAttribute('aria-hidden'), root.inert, getComputedStyle(root).visibility],
        copies: root.querySelectorAll('.memo').length,
        code: Module.boxText(Number(root.querySelectorAll('.memo')[1].dataset.view)).length,
        duplicates: ids.filter((id, i) => ids.indexOf(id) !== i),
        window: document.getElementById('Memo1').closest('main.form') !== null,
      };
    });
    assert.deepEqual(copy.hidden, ['true', true, 'hidden']);
    assert.ok(copy.ran);
    assert.equal(copy.copies, 2);
    assert.ok(copy.code > 1000, String(copy.code));
    assert.deepEqual(copy.duplicates, []);
    assert.ok(copy.window);
    await click(page, 'BitBtn5');
    assert.equal(await boxText(page, 'Memo2'), '00001 00010');
    await click(page, 'BitBtn5');
    assert.equal(await boxText(page, 'Memo2'), '0000100010');
    assert.equal(await value(page, 'Edit1'), '2');
    assert.deepEqual((await countColumn(page)).slice(1, 3), ['1', '1']); // A, B
    await page.evaluate(() => Module.endWarmUp());
    assert.equal(await page.evaluate(() => document.querySelectorAll('.warm-up').length), 0);
  });

  test('ab: 00001, then 0000100010, then 00001 00010', async (t) => {
    const page = await open(t, '?repaint=0');
    await paste(page, 'Memo1', 'ab');
    await click(page, 'BitBtn4');
    assert.equal(await boxText(page, 'Memo1'), 'AB');
    // Every repaint of the code box during the run.
    await page.evaluate(() => {
      window.shown = [];
      const row = document.querySelector('#Memo2 .memo-row span') || document.querySelector('#Memo2 .memo-lines');
      new MutationObserver(() =>
        window.shown.push(document.querySelector('#Memo2 .memo-row span').textContent),
      ).observe(document.querySelector('#Memo2 .memo-lines'), { subtree: true, characterData: true, childList: true });
      void row;
    });
    await click(page, 'BitBtn2');
    const shown = await page.evaluate(() => window.shown.filter((s, i, all) => s !== all[i - 1]));
    assert.deepEqual(shown, ['00001', '0000100010']);
    await click(page, 'BitBtn5');
    assert.equal(await boxText(page, 'Memo2'), '00001 00010');
    assert.equal(await text(page, '#BitBtn5'), 'Blocktext');
    await click(page, 'BitBtn5');
    assert.equal(await boxText(page, 'Memo2'), '0000100010');
  });

  test('an empty input box brings up the notice', async (t) => {
    const page = await open(t);
    await click(page, 'BitBtn3');
    assert.equal(await boxText(page, 'Memo1'), '');
    const notice = await noticeOf(page, () => page.click('#BitBtn4'));
    assert.deepEqual(notice, {
      caption: 'Achtung',
      text: 'Die Eingabeseite darf nicht leer sein!',
      buttons: ['OK'],
      modal: true,
    });
    assert.deepEqual(await countColumn(page), Array(32).fill('0'));
  });

  test('a paste of Unicode text: a character outside Windows-1252 is dropped by the cleaning, line breaks are CR LF', async (t) => {
    const page = await open(t);
    // A lone surrogate, which a page's script can put on the clipboard, is one character outside,
    // and takes none of its neighbours with it.
    await paste(page, 'Memo1', 'Grüße €5\u2028Ω→ok\n😀x\ud800y\udc00');
    assert.equal(await boxText(page, 'Memo1'), 'Grüße €5\n??ok\n?x?y?');
    await click(page, 'BitBtn4');
    assert.equal(await boxText(page, 'Memo1'), 'GRUESZE FUENFOKXY');
    assert.equal(await value(page, 'Edit1'), '17');
  });

  test('a count too wide for its field or panel is elided there, and whole in its tooltip', async (t) => {
    const page = await open(t);
    await paste(page, 'Memo1', '7'.repeat(340000)); // cleans to 2 040 000 letters, a code of 10 200 000
    await click(page, 'BitBtn4');
    await click(page, 'BitBtn2');
    const shown = await $$eval(page, '#Edit1, #Edit2, #StatusBar1 .panel', (all) =>
      all.map((e) => ({
        text: e.value ?? e.textContent,
        title: e.title,
        elided: e.scrollWidth > e.clientWidth,
      })),
    );
    for (const { text, title, elided } of shown) assert.equal(title, elided ? text : '', text);
    // The code's count has eight digits: too many for its field and its panel.
    assert.deepEqual(
      shown.map((s) => s.elided),
      [false, true, false, false, false, true, false, false, false],
    );
    assert.equal(shown[1].title, '10200000');
  });

  test(
    'on a touch screen, a long press shows what a tooltip holds',
    { skip: engineName === 'webkit' && "no touch in WebKit's WebDriver" },
    async (t) => {
      const page = await open(t, '', undefined, true);
      // The table's heading "Zeichen", elided in its cell.
      const cell = await page.evaluate(() => {
        const c = document.querySelectorAll('#StringGrid1 .fixed-row .grid-cell')[1];
        const r = c.getBoundingClientRect();
        return { title: c.title, x: r.left + r.width / 2, y: r.top + r.height / 2 };
      });
      assert.equal(cell.title, 'Zeichen');
      const tip = () =>
        page.evaluate(() => {
          const e = document.querySelector('.touch-tip');
          return e && !e.hidden ? e.textContent : '';
        });
      // A short tap shows nothing; a finger held shows it; one that moves (a scroll) hides it.
      await page.touch.on(cell.x, cell.y);
      await page.touch.off();
      await new Promise((r) => setTimeout(r, 700));
      assert.equal(await tip(), '');
      await page.touch.on(cell.x, cell.y);
      await page.waitForFunction(() => document.querySelector('.touch-tip:not([hidden])'));
      assert.equal(await tip(), 'Zeichen');
      await page.touch.move(cell.x, cell.y + 40);
      assert.equal(await tip(), '');
      await page.touch.off();
    },
  );

  test('a text of 1 MB, with the busy cursor and repaints during the run', async (t) => {
    const page = await open(t, '?repaint=20');
    const line = 'Übermorgen um 7 Uhr: Größe, Maß & Zahl!\n';
    const input = line.repeat(Math.ceil(1048576 / line.length));
    await paste(page, 'Memo1', input);
    await click(page, 'BitBtn4');
    const cleaned = Number(await value(page, 'Edit1'));
    const counts = await countColumn(page);
    assert.equal(
      counts.reduce((sum, c) => sum + Number(c), 0),
      cleaned,
    );
    assert.equal((await boxText(page, 'Memo1')).length, cleaned);
    // While the code is written, the page shows that it is busy and repaints the growing count.
    await page.evaluate(() => {
      window.seen = { busy: false, counts: new Set() };
      const edit = document.getElementById('Edit2');
      new MutationObserver(() => {
        if (document.documentElement.classList.contains('busy')) window.seen.busy = true;
      }).observe(document.documentElement, { attributes: true, attributeFilter: ['class'] });
      const watch = () => {
        window.seen.counts.add(edit.value);
        if (!window.seen.done) requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    await click(page, 'BitBtn2');
    const seen = await page.evaluate(() => {
      window.seen.done = true;
      return { busy: window.seen.busy, counts: window.seen.counts.size };
    });
    assert.ok(seen.busy, 'the busy cursor');
    assert.ok(seen.counts >= 3, `repaints of the count: ${seen.counts}`);
    assert.equal(await page.evaluate(() => document.documentElement.classList.contains('busy')), false);
    assert.equal(Number(await value(page, 'Edit2')), 5 * cleaned);
    assert.equal((await boxText(page, 'Memo2')).length, 5 * cleaned);
    // The box shows the start of the code and scrolls to its end.
    assert.match(await text(page, '#Memo2 .memo-row span'), /^[01]+$/);
    await page.focus('#Memo2 .memo-input');
    await page.keyboard.press('Control+End');
    await page.waitForFunction(() => document.querySelector('#Memo2 .memo-scroll').scrollTop > 0);
  });
});

// The states of the workflow, as the five buttons show them, and every transition.
const States = { A: '01100', B: '10001', C: '10101', D: '00011', E: '01101', F: '00111', G: '10011', H: '10111' };
const Paths = {
  A: [],
  B: ['Clean'],
  C: ['ClearInput', 'CleanEmpty'],
  D: ['Clean', 'Generate'],
  E: ['Clean', 'Reset'],
  F: ['ClearInput', 'CleanEmpty', 'Generate'],
  G: ['ClearInput', 'CleanEmpty', 'Generate', 'Clean'],
  H: ['ClearInput', 'CleanEmpty', 'Generate', 'CleanEmpty'],
};
const Transitions = [
  ['A', 'ClearInput', 'A'],
  ['A', 'Clean', 'B'],
  ['A', 'CleanEmpty', 'C'],
  ['B', 'Generate', 'D'],
  ['B', 'Reset', 'E'],
  ['C', 'Generate', 'F'],
  ['C', 'Clean', 'B'],
  ['C', 'CleanEmpty', 'C'],
  ['C', 'Reset', 'E'],
  ['D', 'Toggle', 'D'],
  ['D', 'Reset', 'E'],
  ['E', 'ClearInput', 'E'],
  ['E', 'Clean', 'B'],
  ['E', 'CleanEmpty', 'C'],
  ['E', 'Reset', 'E'],
  ['F', 'Clean', 'G'],
  ['F', 'CleanEmpty', 'H'],
  ['F', 'Toggle', 'F'],
  ['F', 'Reset', 'E'],
  ['G', 'Generate', 'D'],
  ['G', 'Toggle', 'G'],
  ['G', 'Reset', 'E'],
  ['H', 'Generate', 'F'],
  ['H', 'Clean', 'G'],
  ['H', 'CleanEmpty', 'H'],
  ['H', 'Toggle', 'H'],
  ['H', 'Reset', 'E'],
];

async function act(page, action) {
  switch (action) {
    case 'Clean':
      if ((await boxText(page, 'Memo1')) === '') await paste(page, 'Memo1', 'ab');
      return click(page, 'BitBtn4');
    case 'CleanEmpty':
      await paste(page, 'Memo1', '');
      if ((await boxText(page, 'Memo1')) !== '') throw new Error('the box did not empty');
      return noticeOf(page, () => page.click('#BitBtn4'));
    case 'Generate':
      return click(page, 'BitBtn2');
    case 'Toggle':
      return click(page, 'BitBtn5');
    case 'ClearInput':
      return click(page, 'BitBtn3');
    case 'Reset':
      return click(page, 'BitBtn6');
  }
}

// A phone in Chromium's emulation, a phone's width in Firefox, a tablet in WebKit: the window flows
// into one column, and the whole workflow is done there.
const device =
  engineName === 'chromium'
    ? { width: 390, height: 844, phone: true }
    : engineName === 'firefox'
      ? { width: 390, height: 844 }
      : { width: 768, height: 1024 };

describe(`on a screen of ${device.width} by ${device.height}`, sideBySide, () => {
  test('the controls flow into one column, the whole workflow with no sideways scroll, every target for a finger', async (t) => {
    const page = await open(t, '', undefined, device);
    assert.ok(await page.evaluate(() => document.documentElement.classList.contains('narrow')));
    const noSidewaysScroll = () =>
      page.evaluate(() => document.scrollingElement.scrollWidth <= document.documentElement.clientWidth);
    // The targets a finger takes: the buttons, the boxes and the table's cells, each at least 44 by 44.
    const small = () =>
      page.evaluate(() =>
        [
          ...document.querySelectorAll(
            '.client .button, .client .memo, .client .grid-cell, dialog .button, .page-bar .bar-control:not([hidden])',
          ),
        ]
          .map((e) => [e.id || e.textContent, e.getBoundingClientRect()])
          .filter(([, r]) => r.width < 44 || r.height < 44)
          .map(([name, r]) => `${name} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`),
      );
    assert.deepEqual(await small(), []);
    assert.ok(await noSidewaysScroll());
    // The order of the work, top to bottom, and the same in the page's order, which screen readers follow.
    const order = [
      'StaticText5',
      'Memo1',
      'BitBtn4',
      'Memo2',
      'BitBtn2',
      'BitBtn5',
      'BitBtn6',
      'BitBtn1',
      'Edit2',
      'StringGrid1',
      'StatusBar1',
    ];
    const tops = await page.evaluate(
      (names) => names.map((n) => document.getElementById(n).getBoundingClientRect().top),
      order,
    );
    assert.deepEqual(
      tops,
      [...tops].sort((a, b) => a - b),
      `tops ${tops}`,
    );
    const inPage = await page.evaluate((names) => {
      const all = [...document.querySelectorAll('[id]')].map((e) => e.id);
      return names.map((n) => all.indexOf(n));
    }, order);
    assert.deepEqual(
      inPage,
      [...inPage].sort((a, b) => a - b),
      `places in the page ${inPage}`,
    );
    // The boxes take the width and wrap at it.
    const wrap = await page.evaluate(() => {
      const box = document.getElementById('Memo1');
      const s = Module.boxState(Number(box.dataset.view));
      const group = box.parentElement;
      const room = group.clientWidth - parseFloat(getComputedStyle(group).paddingLeft) * 2;
      const layer = box.querySelector('.memo-lines').clientWidth;
      return [box.offsetWidth === room, s.columns, Math.floor((layer - 2 * s.margin) / s.cellWidth)];
    });
    assert.deepEqual(wrap, [true, wrap[2], wrap[2]]);
    await click(page, 'BitBtn4');
    assert.equal(await value(page, 'Edit1'), '1793');
    await click(page, 'BitBtn2');
    assert.equal(await value(page, 'Edit2'), '8965');
    await click(page, 'BitBtn5');
    assert.ok((await boxText(page, 'Memo2')).startsWith('00001 01101 00000'));
    assert.ok(await noSidewaysScroll());
    await click(page, 'BitBtn6');
    assert.equal(await buttons(page), States.E);
    // The notice in the middle of what the user sees; the view stays where it was, and the focus
    // goes back to the button.
    await click(page, 'BitBtn3');
    await page.evaluate(() => document.getElementById('BitBtn4').scrollIntoView({ block: 'center' }));
    const scrolled = await page.evaluate(() => [scrollX, scrollY]);
    await page.focus('#BitBtn4');
    const shown = page.evaluate(() => Module.nuvik.click(Number(document.getElementById('BitBtn4').dataset.view)));
    await page.waitForFunction(() => document.querySelector('dialog.notice[open]'));
    const placed = await page.evaluate(() => {
      const r = document.querySelector('dialog.notice[open]').getBoundingClientRect();
      const v = window.visualViewport;
      // The clean's button is disabled while the notice shows: as in the window, the focus went on
      // to the next enabled control in tab order, and comes back there.
      const order = (e) => Number(e.dataset.tabOrder);
      const after = order(document.getElementById('BitBtn4'));
      const next = [...document.querySelectorAll('[data-tab-order]')]
        .filter((e) => !e.disabled && order(e) > after)
        .sort((a, b) => order(a) - order(b))[0];
      return {
        inView: r.left >= 0 && r.top >= 0 && r.right <= v.width && r.bottom <= v.height,
        centred: Math.abs(r.left + r.width / 2 - v.width / 2) < 2 && Math.abs(r.top + r.height / 2 - v.height / 2) < 2,
        focus: document.activeElement.textContent,
        scroll: [scrollX, scrollY],
        next: next.closest('[data-view]').id,
      };
    });
    const next = placed.next;
    delete placed.next;
    assert.deepEqual(placed, { inView: true, centred: true, focus: 'OK', scroll: scrolled });
    assert.deepEqual(await small(), []);
    await page.click('dialog.notice[open] button');
    await shown;
    const back = await page.evaluate(() => [scrollX, scrollY, document.activeElement.closest('[data-view]')?.id]);
    assert.deepEqual(back, [...scrolled, next]);
    // The browser's offer to install, which comes after the first paint, moves nothing below the bar,
    // here and at a phone's widths (WebKit's window keeps a width of its own).
    const height = await page.evaluate(() => innerHeight);
    for (const w of [0, ...(engineName === 'webkit' ? [] : [360, 390, 420, 450, 480])]) {
      if (w) {
        await page.setViewport(w, height);
        await page.waitForFunction((n) => innerWidth === n, w);
      }
      const offered = await page.evaluate(() => {
        // In the document, whatever the browser's scroll anchoring does with the view.
        const top = () => document.getElementById('Form1').getBoundingClientRect().top + scrollY;
        const before = top();
        window.dispatchEvent(new Event('beforeinstallprompt', { cancelable: true }));
        const shown = [...document.querySelectorAll('.page-bar .bar-button')].some(
          (b) => b.textContent === 'Installieren' && !b.hidden,
        );
        const moved = top() - before;
        window.dispatchEvent(new Event('appinstalled'));
        return [shown, moved];
      });
      assert.deepEqual(offered, [true, 0], `at ${w || 'its'} width`);
    }
  });

  test('with a soft keyboard up, the page scrolls the caret above it', async (t) => {
    const page = await open(t, '', undefined, device);
    await page.focus('#Memo1 .memo-input');
    const caret = await page.evaluate(() => {
      window.scrollTo(0, 0);
      const before = document.querySelector('#Memo1 .memo-caret').getBoundingClientRect();
      // What a keyboard coming up leaves of the screen (the visual viewport, as the browser reports
      // it): all above a line a little over the caret's top.
      const keyboardUp = { offsetTop: 0, height: before.top - 40 };
      Module.nuvik.caretInView(keyboardUp);
      const after = document.querySelector('#Memo1 .memo-caret').getBoundingClientRect();
      return { above: keyboardUp.height, top: after.top, bottom: after.bottom, scrolled: scrollY };
    });
    assert.ok(caret.top >= 0 && caret.bottom <= caret.above, `the caret at ${caret.top}..${caret.bottom}`);
    assert.ok(caret.scrolled > 0);
  });

  test('turned and resized, the boxes keep their caret and selection in sight, and the design comes back', async (t) => {
    const page = await open(t, '', undefined, device);
    const state = () => page.evaluate(() => Module.boxState(Number(document.getElementById('Memo1').dataset.view)));
    await page.evaluate(() => {
      const id = Number(document.getElementById('Memo1').dataset.view);
      Module.boxReset(id, Module.boxText(id), 800, 812);
    });
    await page.focus('#Memo1 .memo-input');
    for (const [width, height, narrow] of [
      [device.height, device.width, true],
      [1200, 720, false],
      [device.width, device.height, true],
    ]) {
      await page.setViewport(width, height);
      await page.waitForFunction((n) => document.documentElement.classList.contains('narrow') === n, narrow);
      await page.waitForFunction(
        (c) => (Module.boxState(Number(document.getElementById('Memo1').dataset.view)).columns === 68) === c,
        !narrow,
      );
      const s = await state();
      assert.deepEqual([s.anchor, s.caret, s.caretInSight], [800, 812, true], `at ${width} by ${height}`);
      assert.ok(
        await page.evaluate(() => document.scrollingElement.scrollWidth <= document.documentElement.clientWidth),
      );
    }
  });
});

// The page's bar: a link that carries the input box's text (deflate, base64url, after "t1."), a text
// file opened into the box, and the app's installation while the browser offers it.
const linkOf = (text) => 't1.' + deflateRawSync(Buffer.from(text, 'utf8')).toString('base64url');
const textOfLink = (fragment) => inflateRawSync(Buffer.from(fragment.slice(3), 'base64url')).toString('utf8');
// Every character of Windows-1252 but NUL, and its line breaks, as the box holds them: 0x80 to 0x9F
// by the code page's own table (where Node's decoder may know only Latin-1), its five unassigned
// bytes as the C1 controls of their numbers, as browsers decode them.
const Cp1252From80 = '€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ';
const everyCharacter = () => {
  let text = '';
  for (let i = 1; i < 256; ++i) text += i >= 0x80 && i < 0xa0 ? Cp1252From80[i - 0x80] : String.fromCharCode(i);
  return text + 'Zeile\r\nZeile\r\n';
};

describe("the page's bar", sideBySide, () => {
  test('a link carries every character of the input box, and opening it fills the box and runs nothing', async (t) => {
    const page = await open(t);
    const text = await page.evaluate((s) => {
      const id = Number(document.getElementById('Memo1').dataset.view);
      Module.boxReset(id, s, 0, 0);
      return Module.boxText(id);
    }, everyCharacter());
    assert.equal(text, everyCharacter().replace(/\r\n|\r|\n/g, '\n'), 'the box holds every character');
    await page.click('.page-bar .bar-button');
    await page.waitForFunction(() => location.hash.startsWith('#t1.'));
    const fragment = await page.evaluate(() => location.hash.slice(1));
    assert.equal(textOfLink(fragment), text, 'the link holds the box text');
    await page.waitForFunction(() => document.querySelector('.page-bar .bar-status').textContent !== '');
    // Opened in a fresh page, made here or by the page (the same in every engine): the box holds it,
    // and the workflow is where it starts.
    for (const link of [fragment, linkOf(text)]) {
      const opened = await open(t, '#' + link);
      await opened.waitForFunction(
        (s) => Module.boxText(Number(document.getElementById('Memo1').dataset.view)) === s,
        text,
      );
      assert.equal(await buttons(opened), States.A);
      assert.equal(await value(opened, 'Edit1'), '');
    }
  });

  // Made by "Link kopieren" in Chromium 156 (Debian's), of every character: opened the same in every engine.
  const linkMadeInChromium =
    't1.JcZ5M9RxAAfgKQpbk5LoVlRUQgeKonJ0UKJLbmorR6ikRPUlVEq0K1e77C7WtVj37rJr5vOZn3-8i-8rYaZ_nnk2bXZz37LVw9NLtW27aof3zl0-u333-Pnv3bf_wMFDhwOOHA0MOnb8RHDIyVOnQ8-EhUecPXf-QmRU9MVLMbGXr8TFX712PSExKfnGzVu3U1Lv3E27l55x_8HDR48zn2Rl5-Tm5RcUFj19pn7-4mVxSWnZq_KKytdv3la9q37_oeZjbd2nz19kgwX1UvSuaqTok8IshUEK41qzFFZlY3ZFg1bFiTa0S9EtRY8UOin0Upik0ErRsaaTjSbFKIVD0UKvuBQbDDDChAEMYghmDGMEoxjDOCyYwCSmYMU0ZjCLOcxjAYuwwQ4HlrAMJ1xYoWA9G_iVjWxiM7_xO3-whT_5i638zTa28w811LKDf9nJLnazh738Rx317GM_DTTSxAEOcohmDnOEoxzjOC2c4CSnaOU0ZzjLOc5zgYu00U4Hl7hMJ11cyVIXl6lV_10H';
  test('a link made in Chromium opens with the same text in every engine', async (t) => {
    const text = everyCharacter().replace(/\r\n|\r|\n/g, '\n'); // as the box gives it, and the link holds it
    assert.equal(textOfLink(linkMadeInChromium), text);
    const page = await open(t, '#' + linkMadeInChromium);
    await page.waitForFunction(
      (s) => Module.boxText(Number(document.getElementById('Memo1').dataset.view)) === s,
      text,
    );
  });

  test('a damaged, foreign or newer link says so and leaves the input box as it was', async (t) => {
    for (const [fragment, words] of [
      ['t1.%%%', 'beschädigt'],
      ['t1.' + Buffer.from('kein deflate').toString('base64url'), 'beschädigt'],
      ['t1.' + deflateRawSync(Buffer.from([0xc3, 0x28])).toString('base64url'), 'beschädigt'],
      ['abschnitt-2', 'beschädigt'],
      ['t9.AAAA', 'neueren Fassung'],
    ]) {
      const page = await open(t, '#' + fragment);
      await page.waitForFunction(() => document.querySelector('dialog.notice[open]'));
      const notice = await page.evaluate(() => document.querySelector('dialog.notice[open] .notice-text').textContent);
      assert.ok(notice.includes(words) && notice.includes('Der Eingabetext bleibt, wie er war.'), notice);
      await page.click('dialog.notice[open] button');
      assert.equal((await boxText(page, 'Memo1')).replace(/\n/g, '\r\n').length, 1724, fragment);
    }
  });

  test('F6 goes between the window and the bar, Tab through the bar and into the window', async (t) => {
    const page = await open(t);
    const where = () =>
      page.evaluate(() =>
        document.activeElement.closest('.page-bar')
          ? (document.activeElement.getAttribute('aria-label') ?? document.activeElement.textContent)
          : (document.activeElement.closest('[data-view]')?.id ?? ''),
      );
    assert.equal(await where(), 'Memo1');
    await page.keyboard.press('F6');
    assert.equal(await where(), 'Link kopieren');
    await page.keyboard.press('Tab');
    assert.equal(await where(), 'Datei öffnen');
    await page.keyboard.press('F6');
    assert.equal(await where(), 'Memo1');
    // Tab after the bar's last control goes into the window; Drucken is passed over while disabled.
    const bar = ['Link kopieren', 'Datei öffnen', 'Drucken', 'Was gedruckt wird', 'Memo1'];
    for (const generated of [false, true]) {
      if (generated) {
        await click(page, 'BitBtn4');
        await click(page, 'BitBtn2');
        await page.focus('#Memo1 .memo-input');
      }
      await page.keyboard.press('F6');
      const path = [await where()];
      while (path.at(-1) !== 'Memo1' && path.length < 6) {
        await page.keyboard.press('Tab');
        path.push(await where());
      }
      assert.deepEqual(
        path,
        bar.filter((c) => generated || c !== 'Drucken'),
      );
    }
  });

  test('a text too long for a link says so', async (t) => {
    const page = await open(t);
    // Letters that deflate cannot shorten much (a Park-Miller generator, exact in doubles).
    let noise = '';
    for (let i = 0, x = 7; i < 60000; ++i) {
      x = (x * 48271) % 2147483647;
      noise += String.fromCharCode(65 + (x % 26));
    }
    await page.evaluate((s) => Module.boxReset(Number(document.getElementById('Memo1').dataset.view), s, 0, 0), noise);
    await page.click('.page-bar .bar-button');
    await page.waitForFunction(() => document.querySelector('dialog.notice[open]'));
    const notice = await page.evaluate(() => document.querySelector('dialog.notice[open] .notice-text').textContent);
    assert.match(
      notice,
      /^Der Eingabetext ist zu lang für einen Link: der Link hätte [\d.]+ Zeichen, höchstens 32\.000 gehen\.$/,
    );
    await page.click('dialog.notice[open] button');
    assert.equal(await page.evaluate(() => location.hash), '');
  });

  test('a text file opened from the bar replaces the input box by the rules of a drop, one undo takes it back', async (t) => {
    const page = await open(t);
    const before = await boxText(page, 'Memo1');
    await page.evaluate(() => {
      const picker = document.querySelector('.page-bar input[type=file]');
      const file = new File(
        [new Uint8Array([0x47, 0x72, 0xfc, 0xdf, 0x65, 0x0d, 0x0a, 0x4d, 0x61, 0xdf])],
        'gruss.txt',
        {
          type: 'text/plain',
        },
      );
      const files = new DataTransfer();
      files.items.add(file);
      picker.files = files.files;
      picker.dispatchEvent(new Event('change'));
    });
    await page.waitForFunction(
      () => Module.boxText(Number(document.getElementById('Memo1').dataset.view)) === 'Grüße\nMaß',
    );
    assert.equal(await focused(page), 'Memo1');
    await page.keyboard.press('Control+KeyZ');
    assert.equal(await boxText(page, 'Memo1'), before);
    // Its controls are labelled, reached by Tab, and large enough to take.
    const sizes = await page.evaluate(() =>
      [...document.querySelectorAll('.page-bar .bar-control')]
        .filter((b) => !b.hidden)
        .map((b) => [
          b.getAttribute('aria-label') ?? b.textContent,
          b.getBoundingClientRect().width >= 24 && b.getBoundingClientRect().height >= 24,
        ]),
    );
    assert.deepEqual(sizes, [
      ['Link kopieren', true],
      ['Datei öffnen', true],
      ['Drucken', true],
      ['Was gedruckt wird', true],
    ]);
  });
});

describe('the eight states and their transitions', sideBySide, () => {
  for (const [from, action, to] of Transitions)
    test(`${from} --${action}--> ${to}`, async (t) => {
      const page = await open(t);
      for (const a of Paths[from]) await act(page, a);
      assert.equal(await buttons(page), States[from], `reaching ${from}`);
      await act(page, action);
      assert.equal(await buttons(page), States[to]);
      assert.equal(await $eval(page, '#BitBtn1', (b) => b.disabled), false);
    });
});

// In a state, with the focus on a control (or on none), a key has one effect: a
// button's handler runs, the program ends, a box takes the key as typing, or nothing.
const KeyRules = [
  ['A', 'Memo1', 'Enter', 'typed'],
  ['B', 'Memo2', 'Enter', 'typed'],
  ['A', 'StringGrid1', 'Enter', 'BitBtn4'],
  ['A', 'BitBtn3', 'Enter', 'BitBtn3'],
  ['A', 'BitBtn1', 'Enter', 'closed'],
  ['B', '', 'Enter', 'BitBtn2'],
  ['D', '', 'Enter', ''],
  ['A', 'Memo1', 'Escape', ''],
  ['A', 'BitBtn1', 'Escape', 'BitBtn3'],
  ['B', 'StringGrid1', 'Escape', ''],
  ['D', '', 'Escape', ''],
  ['A', 'Memo1', 'Alt+w', ''],
  ['B', 'Memo1', 'Alt+w', 'BitBtn6'],
  ['A', 'Memo1', 'Alt+Shift+C', 'closed'],
  ['A', 'Memo1', 'c', 'typed'],
  ['B', 'StringGrid1', 'w', 'BitBtn6'],
  ['A', 'StringGrid1', 'c', 'closed'],
  ['D', 'StringGrid1', 'f', ''], // a caption without & has no access key
  ['A', 'BitBtn4', ' ', 'BitBtn4'],
  // The page's bar, outside the window, keeps Enter, Esc and the letters; the access keys with Alt
  // work there too.
  ['A', 'bar', 'Enter', ''],
  ['A', 'bar', 'Escape', ''],
  ['A', 'bar', 'c', ''],
  ['A', 'bar', 'Alt+Shift+C', 'closed'],
  ['B', 'bar', 'Alt+w', 'BitBtn6'],
];

describe('the keyboard rules', sideBySide, () => {
  for (const [state, focus, key, effect] of KeyRules)
    test(`${state}, focus on ${focus || 'nothing'}: ${key} -> ${effect || 'nothing'}`, async (t) => {
      const page = await open(t);
      if (state !== 'A') await click(page, 'BitBtn4');
      if (state === 'D') await click(page, 'BitBtn2');
      const selector =
        { bar: '.page-bar select' }[focus] ?? (focus.startsWith('Memo') ? `#${focus} .memo-input` : '#' + focus);
      if (focus) await page.focus(selector);
      else await page.evaluate(() => document.activeElement.blur());
      await spyOnClicks(page);
      await page.evaluate(() => {
        window.texts =
          Module.boxText(Number(document.getElementById('Memo1').dataset.view)) +
          '|' +
          Module.boxText(Number(document.getElementById('Memo2').dataset.view));
      });
      await page.keyboard.press(key === ' ' ? 'Space' : key);
      // A key's click may come after the key itself (Firefox clicks a button on the key's release).
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
      await idle(page);
      const got = await page.evaluate(() => {
        if (document.documentElement.dataset.state === 'ended') return 'closed';
        if (window.ran.length) return window.ran.join();
        const texts =
          Module.boxText(Number(document.getElementById('Memo1').dataset.view)) +
          '|' +
          Module.boxText(Number(document.getElementById('Memo2').dataset.view));
        return texts !== window.texts ? 'typed' : '';
      });
      assert.equal(got, effect);
    });

  test('a button that disables itself passes the focus on to the next control in tab order, as in the window', async (t) => {
    const page = await open(t);
    await page.focus('#BitBtn4');
    await page.keyboard.press('Enter');
    await idle(page);
    assert.equal(await buttons(page), States.B);
    const [focus, next] = await page.evaluate(() => {
      const order = (e) => Number(e.dataset.tabOrder);
      const after = order(document.getElementById('BitBtn4'));
      const enabled = [...document.querySelectorAll('[data-tab-order]')]
        .filter((e) => !e.disabled)
        .sort((a, b) => order(a) - order(b));
      const following = enabled.find((e) => order(e) > after) ?? enabled[0];
      return [document.activeElement.closest('[data-view]')?.id, following.closest('[data-view]').id];
    });
    assert.equal(focus, next);
  });

  test('Tab goes round the enabled controls in their order', async (t) => {
    const page = await open(t);
    const chain = async () => {
      const names = [];
      for (let i = 0; i < 6; ++i) {
        await page.keyboard.press('Tab');
        names.push(await focused(page));
      }
      return names;
    };
    assert.deepEqual(await chain(), ['Memo2', 'BitBtn3', 'BitBtn4', 'BitBtn1', 'StringGrid1', 'Memo1']);
    await click(page, 'BitBtn4');
    await page.focus('#Memo1 .memo-input');
    assert.deepEqual(await chain(), ['Memo2', 'BitBtn1', 'BitBtn2', 'BitBtn6', 'StringGrid1', 'Memo1']);
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focused(page), 'StringGrid1');
  });

  test('Schließen ends the program, and a reload starts it again', async (t) => {
    const page = await open(t);
    await page.keyboard.press('Alt+c');
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ended');
    assert.match(await text(page, '.ended'), /beendet/);
    assert.equal(await page.evaluate(() => document.getElementById('Form1') === null), true);
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    assert.equal(await focused(page), 'Memo1');
  });
});

// axe-core's audit of the page as it stands: the rules it breaks, with the elements that break them.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const audit = (page) =>
  page.evaluate(async (source) => {
    if (!window.axe) (0, eval)(source);
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  }, axeSource);

describe('screen readers', sideBySide, () => {
  test("axe-core finds nothing but the contrast of the design's red on grey, and that not where more contrast is asked", async (t) => {
    await auditAt(t, false);
  });

  test('the same on a small screen, in one column', async (t) => {
    await auditAt(t, device);
  });

  async function auditAt(t, size) {
    const page = await open(t, '', undefined, size);
    // WebKit, on a fresh Debian 12, leaves the contrast of the two labels undecided rather than
    // failed: there only nothing else may be found.
    const designed = ['color-contrast: #StaticText4, #StaticText6'];
    const expectDesigned = async () => {
      const found = await audit(page);
      if (engineName === 'webkit')
        assert.ok(
          found.every((v) => designed.includes(v)),
          found.join('; '),
        );
      else assert.deepEqual(found, designed);
    };
    await expectDesigned();
    await click(page, 'BitBtn4');
    await click(page, 'BitBtn2');
    await expectDesigned();
    if (engineName !== 'chromium') return; // media features are emulated through the DevTools protocol
    const cdp = await page.raw.createCDPSession();
    for (const [name, value] of [
      ['prefers-contrast', 'more'],
      ['forced-colors', 'active'],
    ]) {
      await cdp.send('Emulation.setEmulatedMedia', { features: [{ name, value }] });
      assert.deepEqual(await audit(page), [], `${name}: ${value}`);
    }
  }

  // The box's text field as screen readers read it: its text, and its selection in the box's terms.
  const field = (page, name) =>
    page.evaluate((n) => {
      const input = document.querySelector(`#${n} .memo-input`);
      const state = Module.boxState(Number(document.getElementById(n).dataset.view));
      const rows = [...document.querySelectorAll(`#${n} .memo-row:not([hidden]) span`)].map((r) => r.textContent);
      const caretRow = Math.round(
        (parseFloat(document.querySelector(`#${n} .memo-caret`).style.transform.split(',')[1]) - state.margin) /
          state.lineHeight,
      );
      return {
        value: input.value,
        start: input.selectionStart,
        end: input.selectionEnd,
        focused: document.activeElement === input,
        caretLine: rows[caretRow],
        caret: state.caret,
        anchor: state.anchor,
      };
    }, name);

  test("read the text around the caret in the focused box's field, a page of whole lines, never nothing", async (t) => {
    const page = await open(t);
    let f = await field(page, 'Memo1');
    assert.ok(f.focused && f.value.startsWith('Am Morgen des 12. Mai'), f.value.slice(0, 40));
    assert.deepEqual([f.start, f.end], [0, 0]);
    await page.keyboard.press('Control+End');
    f = await field(page, 'Memo1');
    assert.ok(f.value.endsWith(f.caretLine) && f.value.length <= 4000);
    assert.deepEqual([f.start, f.end], [f.value.length, f.value.length]);
    // A selection made in the field, as a screen reader or a braille display makes it, is the box's.
    await page.evaluate(() => {
      const input = document.querySelector('#Memo1 .memo-input');
      input.setSelectionRange(0, 4, 'forward');
      input.dispatchEvent(new Event('select'));
    });
    f = await field(page, 'Memo1');
    assert.equal(f.caret - f.anchor, 4);
    assert.equal(
      await page.evaluate(() => Module.boxCopy(Number(document.getElementById('Memo1').dataset.view), false)),
      f.value.slice(0, 4),
    );
  });

  test('read a code of 30 million characters at its start, middle and end, each move at once', async (t) => {
    const page = await open(t);
    await paste(page, 'Memo1', '7'.repeat(1000000));
    await click(page, 'BitBtn4');
    await click(page, 'BitBtn2');
    await page.focus('#Memo2 .memo-input');
    // In Chromium, what its accessibility tree hands a screen reader: the focused field's value.
    const cdp = engineName === 'chromium' ? await page.raw.createCDPSession() : null;
    const treeValue = async () => {
      const { nodes } = await cdp.send('Accessibility.getFullAXTree');
      const box = nodes.find((n) => !n.ignored && n.role?.value === 'textbox' && n.name?.value === 'Code');
      assert.ok(
        box.properties.some((p) => p.name === 'focused' && p.value.value),
        'the focus in the code box',
      );
      return box.value?.value;
    };
    const check = async (where) => {
      const f = await field(page, 'Memo2');
      if (cdp) assert.equal(await treeValue(), f.value, `${where}: the accessibility tree's value`);
      assert.ok(f.value.length <= 4000 && f.value.length > 0, `${where}: a page of ${f.value.length}`);
      assert.ok(f.value.includes(f.caretLine), `${where}: the caret's line`);
      assert.equal(f.start, f.end, where);
      assert.equal(
        f.value.slice(f.start - (f.start % 67), f.start - (f.start % 67) + 67),
        f.caretLine,
        `${where}: the caret in it`,
      );
    };
    await page.keyboard.press('Control+Home');
    await check('start');
    // The middle: the scroll bar dragged half way, then a click into the text.
    await page.evaluate(() => {
      const s = document.querySelector('#Memo2 .memo-scroll');
      s.scrollTop = (s.scrollHeight - s.clientHeight) / 2;
    });
    await page.waitForFunction(() => Module.boxState(Number(document.getElementById('Memo2').dataset.view)) !== null);
    const [x, y] = await page.evaluate(() => {
      const r = document.getElementById('Memo2').getBoundingClientRect();
      return [r.left + 100, r.top + 40];
    });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    await page.mouse.click(x, y);
    const middle = await page.evaluate(
      () => Module.boxState(Number(document.getElementById('Memo2').dataset.view)).caret,
    );
    assert.ok(middle > 10000000 && middle < 20000000, `the middle: ${middle}`);
    await check('middle');
    await page.keyboard.press('Control+End');
    await check('end');
  });

  test("hear of a program's write once, when it is shown, and find the fields, counts and headings named", async (t) => {
    const page = await open(t, '?repaint=0');
    // Every change of the page's elements is looked at below: the warm-up's hidden copy of the
    // window is gone first.
    await page.waitForFunction(() => Module.nuvik.warmedUp());
    await page.evaluate(() => {
      window.told = [];
      new MutationObserver(() => {
        const a = document.querySelector('.announcer');
        if (a && a.textContent) window.told.push(a.textContent);
      }).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await click(page, 'BitBtn4');
    await page.waitForFunction(() => window.told.length > 0);
    await new Promise((r) => setTimeout(r, 200));
    assert.deepEqual(await page.evaluate(() => window.told), ['Code: 0 Zeichen. Eingabetext: 1793 Zeichen']);
    // A name only where the element's role takes one (a <div> with no role takes none).
    const misnamed = await page.evaluate(() =>
      [...document.querySelectorAll('[aria-label]')]
        .filter(
          (e) =>
            !e.getAttribute('role') &&
            !['MAIN', 'NAV', 'TEXTAREA', 'INPUT', 'SELECT', 'BUTTON', 'DIALOG'].includes(e.tagName),
        )
        .map((e) => e.id || e.className),
    );
    assert.deepEqual(misnamed, []);
    assert.equal(await $eval(page, '#StringGrid1', (e) => e.getAttribute('aria-label')), 'Codierungstabelle berechnen');
    if (engineName !== 'chromium') return; // the browser's accessibility tree: the DevTools protocol's
    const cdp = await page.raw.createCDPSession();
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const shown = nodes
      .filter((n) => !n.ignored)
      .map((n) => ({ role: n.role?.value, name: n.name?.value ?? '', value: n.value?.value }));
    const find = (role, name) => shown.find((n) => n.role === role && n.name === name);
    assert.equal(find('textbox', 'bereinigte Zeichenzahl')?.value, '1793');
    assert.equal(find('textbox', 'Feld 2')?.value, '1793');
    assert.ok(find('textbox', 'Eingabetext')?.value.startsWith('AM MORGEN DES EINSZWEI'));
    assert.deepEqual(
      shown.filter((n) => n.role === 'columnheader').map((n) => n.name),
      ['Index', 'Zeichen', 'Anzahl', 'Binär'],
    );
    assert.ok(find('main', 'NUVIK-Codierung vereinfacht') && find('heading', 'NUVIK-Codierung vereinfacht'));
    assert.ok(find('table', 'Codierungstabelle berechnen'), 'the table named after its group');
    // The drawn rows are not read: only the field holds the text.
    const rows = await page.evaluate(() =>
      [...document.querySelectorAll('#Memo1 .memo-row span')].map((r) => r.textContent),
    );
    assert.ok(!shown.some((n) => n.role === 'StaticText' && rows.includes(n.name)), 'a drawn row in the tree');
  });
});

// A virtual keyboard's edit and an input method's composition, as the browser hands them to the
// box's field, against the same edit on a hardware keyboard: each starts from "Halo Welt" with the
// caret at 4, and gives the same text and caret, and the same again after an undo.
const Virtual = [
  ['insertText', [['beforeinput', 'insertText', 'x']], ['=x']],
  [
    'insertReplacementText',
    [
      ['select', 0, 4],
      ['beforeinput', 'insertReplacementText', 'Hallo'],
    ],
    ['Control+Shift+ArrowLeft', '=Hallo'],
  ],
  ['insertLineBreak', [['beforeinput', 'insertLineBreak']], ['Shift+Enter']],
  ['insertParagraph', [['beforeinput', 'insertParagraph']], ['Enter']],
  ['deleteContentBackward', [['beforeinput', 'deleteContentBackward']], ['Backspace']],
  ['deleteContentForward', [['beforeinput', 'deleteContentForward']], ['Delete']],
  ['deleteWordBackward', [['beforeinput', 'deleteWordBackward']], ['Control+Backspace']],
  [
    'deleteWordForward',
    [
      ['select', 5, 5],
      ['beforeinput', 'deleteWordForward'],
    ],
    ['ArrowRight', 'Control+Delete'],
  ],
  ['deleteSoftLineBackward', [['beforeinput', 'deleteSoftLineBackward']], ['Shift+Home', 'Backspace']],
  [
    'historyUndo and historyRedo',
    [
      ['beforeinput', 'insertText', 'x'],
      ['beforeinput', 'historyUndo'],
      ['beforeinput', 'historyRedo'],
    ],
    ['=x', 'Control+KeyZ', 'Control+Shift+KeyZ'],
  ],
  ['a Korean syllable', [['compose', 'ㅎ', '하', '한']], ['=한']],
  ['Japanese', [['compose', 'に', 'にほ', 'にほん', '日本']], ['=日本']],
  ['a dead key', [['compose', '´', 'é']], ['=é']],
];

// A virtual keyboard's key: code 229, which names no key; then the edit, as its beforeinput event.
const virtually = (page, steps) =>
  page.evaluate((all) => {
    const input = document.querySelector('#Memo1 .memo-input');
    const key = (type, composing) => {
      const event = new KeyboardEvent(type, {
        key: 'Unidentified',
        isComposing: composing,
        bubbles: true,
        cancelable: true,
      });
      Object.defineProperty(event, 'keyCode', { get: () => 229 });
      input.dispatchEvent(event);
    };
    const seen = [];
    for (const [kind, ...args] of all) {
      if (kind === 'select') {
        input.setSelectionRange(args[0], args[1]);
        input.dispatchEvent(new Event('select'));
        continue;
      }
      if (kind === 'beforeinput') {
        key('keydown', false);
        input.dispatchEvent(
          new InputEvent('beforeinput', { inputType: args[0], data: args[1] ?? null, bubbles: true, cancelable: true }),
        );
        key('keyup', false);
        continue;
      }
      // A composition: its text grows, shows at the caret underlined, and its last is committed.
      const value = input.value;
      input.dispatchEvent(new CompositionEvent('compositionstart', { data: '', bubbles: true }));
      for (const text of args.slice(0, -1)) {
        key('keydown', true);
        input.dispatchEvent(new CompositionEvent('compositionupdate', { data: text, bubbles: true }));
        input.dispatchEvent(
          new InputEvent('beforeinput', {
            inputType: 'insertCompositionText',
            data: text,
            bubbles: true,
            cancelable: false,
          }),
        );
        const shown = document.querySelector('#Memo1 .memo-preedit');
        seen.push(!shown.hidden && shown.textContent === text && input.value === value);
      }
      input.dispatchEvent(new CompositionEvent('compositionend', { data: args.at(-1), bubbles: true }));
      seen.push(document.querySelector('#Memo1 .memo-preedit').hidden);
    }
    return seen;
  }, steps);

describe('the link between the boxes and the code table', sideBySide, () => {
  test('does what the table of link cases says', async (t) => {
    const page = await open(t);
    for (const c of readLinkCases(new URL('../link_cases.txt', import.meta.url))) await runLinkCase(page, c);
  });

  test('tells screen readers what panel 6 says once the caret rests, politely', async (t) => {
    const page = await open(t);
    const textId = await page.evaluate(() => Number(document.getElementById('Memo1').dataset.view));
    await page.evaluate((id) => Module.boxReset(id, 'Am', 0, 0), textId);
    await click(page, 'BitBtn4');
    await click(page, 'BitBtn2');
    await page.focus('#Memo1 .memo-input');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowRight');
    const told = () => page.evaluate(() => document.querySelector('.panel-announcer')?.textContent ?? '');
    await page.waitForFunction(() => document.querySelector('.panel-announcer')?.textContent);
    assert.equal(await told(), 'Zeichen 2: M (aus m) = 01101, Zeile 14 der Tabelle');
    assert.equal(
      await page.evaluate(() => document.querySelector('.panel-announcer').getAttribute('aria-live')),
      'polite',
    );
  });
});

describe('the text boxes', sideBySide, () => {
  test("take a virtual keyboard's every edit and an input method's compositions as a hardware keyboard's", async (t) => {
    const page = await open(t);
    const state = () =>
      page.evaluate(() => {
        const s = Module.boxState(Number(document.getElementById('Memo1').dataset.view));
        return `${s.text.slice(0, s.caret)}|${s.text.slice(s.caret)}`;
      });
    const start = () =>
      page.evaluate(() => Module.boxReset(Number(document.getElementById('Memo1').dataset.view), 'Halo Welt', 4, 4));
    for (const [name, steps, keys] of Virtual) {
      // WebKit's WebDriver types no character outside ASCII.
      if (engineName === 'webkit' && keys.some((k) => [...k].some((c) => c.codePointAt(0) > 0x7f))) continue;
      await start();
      await page.focus('#Memo1 .memo-input');
      for (const key of keys) {
        if (key.startsWith('=')) await page.keyboard.type(key.slice(1));
        else await page.keyboard.press(key);
      }
      const typed = await state();
      await page.keyboard.press('Control+KeyZ');
      const typedUndone = await state();
      await start();
      await page.focus('#Memo1 .memo-input');
      const seen = await virtually(page, steps);
      assert.ok(seen.every(Boolean), `${name}: the composition showed at the caret and left nothing behind`);
      assert.equal(await state(), typed, name);
      await page.keyboard.press('Control+KeyZ');
      assert.equal(await state(), typedUndone, `${name}, undone`);
    }
  });

  // Each row of the table of input sequences on the input box: played by `play`, it leaves field
  // and box agreeing throughout, the text and caret it says, and one undo takes back its last edit.
  const inputSequences = async (t, play) => {
    const page = await open(t);
    const state = () =>
      page.evaluate(() => Module.boxState(Number(document.getElementById('Memo1').dataset.view))).then(marked);
    for (const row of InputSequences) {
      await t.test(row.name, async (rt) => {
        const start = stateOf(row.start);
        await page.evaluate(
          (s) => Module.boxReset(Number(document.getElementById('Memo1').dataset.view), s.text, s.anchor, s.caret),
          start,
        );
        await page.focus('#Memo1 .memo-input');
        const problems = await play(page, row.steps);
        if (problems === null) return rt.skip('steps that this way cannot play');
        assert.deepEqual(problems, [], 'field and box agree after every event');
        assert.equal(await state(), marked(stateOf(row.expect)));
        await page.keyboard.press('Control+KeyZ');
        assert.equal(await state(), marked(stateOf(row.undone)), 'after one undo');
      });
    }
  };

  test("take what phones' keyboards, dictation, text tools and input methods send, as the table of input sequences says", (t) =>
    inputSequences(t, playInputSequence));

  test(
    "take the table's input sequences from Chromium's own input method",
    { skip: engineName !== 'chromium' && "the DevTools protocol's input method is Chromium's" },
    (t) => inputSequences(t, playThroughChromium),
  );

  test(
    'take a finger: a tap places the caret, a long press picks a word, moving on selects',
    { skip: engineName === 'webkit' && "no touch in WebKit's WebDriver" },
    async (t) => {
      const page = await open(t, '', undefined, true);
      await paste(page, 'Memo1', 'eins zwei drei vier');
      await page.evaluate(() => document.activeElement.blur());
      const at = (column) =>
        page.evaluate((c) => {
          const e = document.getElementById('Memo1');
          const s = Module.boxState(Number(e.dataset.view));
          const r = e.getBoundingClientRect();
          return [
            r.left + e.clientLeft + s.margin + (c + 0.3) * s.cellWidth,
            r.top + e.clientTop + s.margin + 0.5 * s.lineHeight,
          ];
        }, column);
      const state = () =>
        page.evaluate(() => {
          const s = Module.boxState(Number(document.getElementById('Memo1').dataset.view));
          return [s.anchor, s.caret, document.activeElement === document.querySelector('#Memo1 .memo-input')];
        });
      await page.touch.on(...(await at(7)));
      await page.touch.off();
      assert.deepEqual(await state(), [7, 7, true]); // the caret, and the focus for the keyboard
      await page.touch.on(...(await at(6)));
      await new Promise((r) => setTimeout(r, 700));
      assert.deepEqual((await state()).slice(0, 2), [5, 9]); // "zwei"
      await page.touch.move(...(await at(15)));
      await page.touch.off();
      assert.deepEqual((await state()).slice(0, 2), [5, 15]);
    },
  );

  test("a key changes the focused field as the field's own editor does, also where the field's page cuts a long line", async (t) => {
    // A field whose value a script sets while it has the focus is drawn a frame late in WebKit; one
    // that its editor changes is not. A key's change of the page comes as the editor's edits, in a
    // page of whole lines and in one that ends inside a line that the key moves on. A key typed or
    // deleted is made at the field's caret, also in a run of like characters, so that the page sets
    // no selection in between (a screen reader would hear the caret move there and back).
    const page = await open(t);
    const lines = Array.from({ length: 400 }, (_, i) => `Zeile ${i} mit etwas Text`).join('\r\n');
    const long = '0110100111'.repeat(1000);
    for (const [name, text, caret] of [
      ['lines, more than a page holds', lines, 5000],
      ['one long line, at its start', long, 0],
      ['one long line, in its middle', long, 5003],
      ['a run of like characters', '1'.repeat(8000), 4001],
    ]) {
      await page.evaluate(
        (s, c) => Module.boxReset(Number(document.getElementById('Memo1').dataset.view), s, c, c),
        text,
        caret,
      );
      await page.focus('#Memo1 .memo-input');
      await page.evaluate(() => {
        const input = document.querySelector('#Memo1 .memo-input');
        const own = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value');
        window.valueSets = 0;
        window.selectionSets = 0;
        input.setSelectionRange = (...range) => {
          ++window.selectionSets;
          HTMLTextAreaElement.prototype.setSelectionRange.apply(input, range);
        };
        Object.defineProperty(input, 'value', {
          configurable: true,
          get: () => own.get.call(input),
          set: (v) => {
            ++window.valueSets;
            own.set.call(input, v);
          },
        });
      });
      for (const key of ['=1', 'Backspace', 'Delete', '=x', 'Shift+ArrowRight', '=yz', '=1', 'Backspace']) {
        await page.evaluate(() => (window.selectionSets = 0));
        if (key.startsWith('=')) await page.keyboard.type(key.slice(1));
        else await page.keyboard.press(key);
        if (key.startsWith('=') || key === 'Backspace')
          assert.equal(await page.evaluate(() => window.selectionSets), 0, `${name}, ${key}: no selection set`);
        // The field holds a part of the box's text, the caret where the box has it.
        const f = await page.evaluate(() => {
          const input = document.querySelector('#Memo1 .memo-input');
          const s = Module.boxState(Number(document.getElementById('Memo1').dataset.view));
          const before = s.text.slice(0, s.caret).replaceAll('\r\n', '\n');
          return { value: input.value, start: input.selectionEnd, caret: before.length, text: s.text };
        });
        const from = f.caret - f.start;
        assert.equal(f.text.replaceAll('\r\n', '\n').slice(from, from + f.value.length), f.value, `${name}, ${key}`);
      }
      assert.equal(await page.evaluate(() => window.valueSets), 0, `${name}: no value set`);
      await page.evaluate(() => {
        const input = document.querySelector('#Memo1 .memo-input');
        delete input.value;
        delete input.setSelectionRange;
      });
    }
  });

  const cases = readTextBoxCases(new URL('../text_box_cases.txt', import.meta.url));

  test(
    'do what the table of text box cases says',
    takingTurns(async (t) => {
      const page = await open(t);
      for (const c of cases.filter((c) => c.standard)) await runTextBoxCase(page, c, false);
    }),
  );

  test(
    "do what the table of text box cases says, with a Mac's keys",
    { skip: engineName === 'webkit' && "no script before the page in WebKit's WebDriver" },
    takingTurns(async (t) => {
      const page = await open(t, '', () =>
        Object.defineProperty(Navigator.prototype, 'platform', { get: () => 'MacIntel' }),
      );
      assert.equal(await page.evaluate(() => Module.nuvik.mac), true);
      for (const c of cases.filter((c) => c.mac)) await runTextBoxCase(page, c, true);
    }),
  );

  test(
    'take typing, moves, deletion, undo and the clipboard',
    takingTurns(async (t) => {
      const page = await open(t);
      await paste(page, 'Memo1', 'eins zwei');
      await page.keyboard.press('Home');
      await page.keyboard.press('Control+ArrowRight');
      await page.keyboard.type('und ');
      assert.equal(await boxText(page, 'Memo1'), 'eins und zwei');
      await page.keyboard.press('Control+Backspace');
      assert.equal(await boxText(page, 'Memo1'), 'eins zwei');
      await page.keyboard.press('Control+KeyZ');
      assert.equal(await boxText(page, 'Memo1'), 'eins und zwei');
      await page.keyboard.press('Shift+End');
      await page.keyboard.press('Control+KeyX');
      assert.equal(await boxText(page, 'Memo1'), 'eins und ');
      await page.keyboard.press('Enter');
      await page.keyboard.type('ä');
      assert.equal(await boxText(page, 'Memo1'), 'eins und \nä');
      await page.keyboard.press('Control+KeyV');
      assert.equal(await boxText(page, 'Memo1'), 'eins und \näzwei');
    }),
  );

  test('a click places the caret, a drag selects', async (t) => {
    const page = await open(t);
    await paste(page, 'Memo1', 'abcdef');
    const box = await $eval(page, '#Memo1', (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
    const charWidth = await page.evaluate(() => {
      const c = document.createElement('canvas').getContext('2d');
      c.font = 'bold 16px "NUVIK Mono"';
      return c.measureText('M').width;
    });
    await page.mouse.click(box.x + 4 + 2 * charWidth, box.y + 10);
    await page.keyboard.type('X');
    assert.equal(await boxText(page, 'Memo1'), 'abXcdef');
    await page.mouse.move(box.x + 4, box.y + 10);
    await page.mouse.down();
    await page.mouse.move(box.x + 4 + 3 * charWidth, box.y + 10, 2);
    await page.mouse.up();
    await page.keyboard.type('-');
    assert.equal(await boxText(page, 'Memo1'), '-cdef');
  });
});

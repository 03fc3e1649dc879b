// The page's print in one browser engine: the bar's Drucken and its choice of exercise or solution,
// Ctrl+P, the browser's own print, each held against the worksheet nuvik sheet makes of the same
// text (its PDF read back by pdftotext), and the work left as it was.
// Usage: node tests/web/print_test.mjs ENGINE PAGE-FOLDER [--cli=NUVIK]   (the command line tool)
import { describe } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { servedPage } from './served_page.mjs';

const served = servedPage('print_test.mjs', ' [--cli=NUVIK]');
const { engineName, open, test } = served;
const cli =
  served.options.find((o) => o.startsWith('--cli='))?.slice('--cli='.length) ??
  fileURLToPath(new URL('../../build/default/cli/nuvik', import.meta.url));
// Firefox gives a page the focus only while it is the front one.
const sideBySide = { concurrency: engineName === 'firefox' ? 1 : 4 };

const idle = (page) => page.waitForFunction(() => Module.nuvik.isIdle());
async function click(page, name) {
  await page.click('#' + name);
  await idle(page);
}

// The notice that an action brings up: its caption and text, then OK.
async function noticeOf(page, action) {
  await action();
  await page.waitForFunction(() => document.querySelector('dialog.notice[open]'));
  const notice = await page.evaluate(() => {
    const dialog = document.querySelector('dialog.notice[open]');
    return [dialog.querySelector('.notice-title').textContent, dialog.querySelector('.notice-text').textContent];
  });
  await page.click('dialog.notice[open] button');
  await idle(page);
  return notice;
}

// The workflow's steps that the print follows, as a user takes them.
async function act(page, action) {
  const memo = (text) =>
    page.evaluate((s) => Module.boxReset(Number(document.getElementById('Memo1').dataset.view), s, 0, 0), text);
  switch (action) {
    case 'Clean':
      if ((await boxText(page, 'Memo1')) === '') await memo('ab');
      return click(page, 'BitBtn4');
    case 'CleanEmpty':
      await memo('');
      return noticeOf(page, () => page.click('#BitBtn4'));
    case 'Generate':
      return click(page, 'BitBtn2');
    case 'Toggle':
      return click(page, 'BitBtn5');
    case 'Reset':
      return click(page, 'BitBtn6');
  }
}

const boxText = (page, name) =>
  page.evaluate((n) => Module.boxText(Number(document.getElementById(n).dataset.view)), name);

// What a print must leave as it was: the boxes' texts and selections, the focus, the layout.
const work = (page) =>
  page.evaluate(() => {
    const box = (n) => {
      const s = Module.boxState(Number(document.getElementById(n).dataset.view));
      return [s.text, s.anchor, s.caret];
    };
    const focus = document.activeElement;
    return {
      boxes: [box('Memo1'), box('Memo2')],
      focus: focus.closest('[data-view]')?.id ?? focus.getAttribute('aria-label') ?? focus.textContent,
      layout: document.documentElement.className,
    };
  });

// The page's print in place of the browser's dialog: what it printed, each time it was asked.
const stubPrint = (page) =>
  page.evaluate(() => {
    window.printed = [];
    window.print = () =>
      window.printed.push({
        kind: document.querySelector('.print-sheet').dataset.kind,
        pages: document.querySelectorAll('.print-sheet .sheet-page').length,
      });
  });
const printed = (page) => page.evaluate(() => window.printed);

// The bar's choice of what Drucken, Ctrl+P and the browser's print take, by the label a user reads.
const choose = (page, label) =>
  page.evaluate((l) => {
    const choice = document.querySelector('.page-bar select');
    choice.value = [...choice.options].find((o) => o.textContent === l).value;
    choice.dispatchEvent(new Event('change', { bubbles: true }));
  }, label);

const words = (text) => text.split(/\s+/).filter(Boolean);
const sorted = (pages) => pages.map((p) => [...p].sort());
// A note's pages as text with no spaces: the browser may break its lines after a hyphen.
const unspaced = (pages) => pages.map((p) => p.join(''));

// nuvik sheet of a text on a paper: its PDF's words, page by page as pdftotext lays them out, and its
// page size in points. Each made once.
const cliSheets = new Map();
function cliSheet(text, paper, solution) {
  const key = JSON.stringify([text, paper, solution]);
  if (!cliSheets.has(key)) {
    const dir = mkdtempSync(join(tmpdir(), 'nuvik-print-'));
    try {
      writeFileSync(join(dir, 'text.txt'), text);
      const pdf = join(dir, 'blatt.pdf');
      execFileSync(cli, [
        'sheet',
        join(dir, 'text.txt'),
        '-o',
        pdf,
        `--paper=${paper}`,
        ...(solution ? ['--solution'] : []),
      ]);
      cliSheets.set(key, readPdf(pdf));
    } finally {
      rmSync(dir, { recursive: true, force: true });
    }
  }
  return cliSheets.get(key);
}

function readPdf(file) {
  const pages = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1);
  const size = /Page size:\s+([\d.]+) x ([\d.]+) pts/.exec(execFileSync('pdfinfo', [file], { encoding: 'utf8' }));
  return { pages: pages.map(words), size: [Number(size[1]), Number(size[2])] };
}

// The PDF that the browser prints of the page (Chromium's and Firefox's drivers make one), read back.
async function browserPdf(page) {
  const dir = mkdtempSync(join(tmpdir(), 'nuvik-print-'));
  try {
    writeFileSync(join(dir, 'seite.pdf'), await page.pdf());
    return readPdf(join(dir, 'seite.pdf'));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The browser's own print: the PDF it prints, read back, with its paper and size. WebKit's driver
// makes none: there the page as laid out for print (its words in the order of the sheet's cells),
// once told that a print begins, and then that it is over.
async function browserPrint(page) {
  if (engineName !== 'webkit') {
    const pdf = await browserPdf(page);
    return { ...pdf, paper: Math.abs(pdf.size[0] - 612) < 1 ? 'letter' : 'a4' };
  }
  await page.evaluate(() => window.dispatchEvent(new Event('beforeprint')));
  const shown = await inPrint(page);
  await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
  assert.deepEqual([shown.window, shown.bar], [false, false]);
  if (shown.note) return { pages: [words(shown.note)] };
  return { pages: shown.pages, paper: paperOf(shown.sizes) };
}

// The page laid out for print: whether the window and the bar show, the sheet's pages (their size in
// millimetres, their cells' words) or the note.
async function inPrint(page) {
  await page.printMedia(true);
  try {
    return await page.evaluate(() => {
      const seen = (e) => e.getClientRects().length > 0;
      const mm = (px) => Math.round((px * 25.4) / 96);
      const note = document.querySelector('.print-sheet .print-note');
      return {
        window: seen(document.querySelector('main.form')),
        bar: seen(document.querySelector('.page-bar')),
        note: note && seen(note) ? note.textContent : null,
        sizes: [...document.querySelectorAll('.sheet-page')].filter(seen).map((p) => {
          const r = p.getBoundingClientRect();
          return [mm(r.width), mm(r.height)];
        }),
        pages: [...document.querySelectorAll('.sheet-page')].map((p) =>
          [...p.querySelectorAll('.sheet-cell')].flatMap((c) => c.textContent.split(' ').filter(Boolean)),
        ),
      };
    });
  } finally {
    await page.printMedia(false);
  }
}

// The page's paper, as it laid the sheet out.
const paperOf = (sizes) => (sizes[0][0] === 216 ? 'letter' : 'a4');
const Sizes = { a4: [210, 297], letter: [216, 279] };

// The letters' boxes of every row of groups, in the sheet's order, and the symbols the groups above
// them stand for by the sheet's own code table (SPACE's box blank).
const letters = (page) =>
  page.evaluate(() => {
    const symbolOf = {};
    for (const row of document.querySelectorAll('.sheet-row[data-kind=table-row]')) {
      const cells = [...row.children].map((c) => c.textContent);
      for (let i = 0; i + 3 < cells.length; i += 4)
        symbolOf[cells[i + 3]] = cells[i + 1] === 'SPACE' ? '' : cells[i + 1];
    }
    const boxes = [];
    const decoded = [];
    for (const row of document.querySelectorAll('.sheet-row[data-kind=groups]'))
      for (let i = 0; i + 1 < row.children.length; i += 2) {
        decoded.push(symbolOf[row.children[i].textContent]);
        boxes.push(row.children[i + 1].textContent.trim());
      }
    return { boxes, decoded };
  });

const Note =
  'Ein Arbeitsblatt zum Drucken gibt es, sobald der Code generiert ist: erst „Eingabetext bereigen“, dann „Codesatz generieren-Tabelle“.';
const TooLong =
  'Der Text ist zu lang für ein Arbeitsblatt: höchstens 2000 Zeichen (nach dem Bereinigen), dieser hat 2100.';

describe("the page's print", sideBySide, () => {
  test('Drucken is enabled while there is a worksheet: after a generate of the whole text, till a new clean or a reset', async (t) => {
    const page = await open(t);
    const enabled = () => page.evaluate(() => !document.querySelector('.page-bar .bar-print').disabled);
    assert.equal(await enabled(), false, 'at start');
    for (const [action, expected] of [
      ['Clean', false],
      ['Generate', true],
      ['Toggle', true],
      ['Reset', false],
      ['CleanEmpty', false],
      ['Generate', false], // the code of no text
      ['Clean', false],
      ['Generate', true],
      ['Reset', false],
    ]) {
      await act(page, action);
      assert.equal(await enabled(), expected, `after ${action}`);
    }
    // Named for screen readers, and large enough to take; disabled with the focus, it passes the
    // focus on to the choice beside it.
    await act(page, 'Clean');
    await act(page, 'Generate');
    const controls = await page.evaluate(() =>
      [...document.querySelectorAll('.page-bar .bar-print, .page-bar select')].map((e) => {
        const r = e.getBoundingClientRect();
        return [e.getAttribute('aria-label') ?? e.textContent, r.width >= 24 && r.height >= 24];
      }),
    );
    assert.deepEqual(controls, [
      ['Drucken', true],
      ['Was gedruckt wird', true],
    ]);
    await page.focus('.page-bar .bar-print');
    await page.keyboard.press('Alt+w');
    await idle(page);
    assert.equal(await enabled(), false);
    assert.equal((await work(page)).focus, 'Was gedruckt wird');
  });

  for (const [label, kind] of [
    ['Arbeitsblatt', 'exercise'],
    ['Lösung', 'solution'],
  ])
    test(`Ctrl+P prints the ${label}: the sheet alone in print, its cells the words of nuvik sheet's; the work stays`, async (t) => {
      const page = await open(t);
      const text = await boxText(page, 'Memo1');
      await act(page, 'Clean');
      await act(page, 'Generate');
      await choose(page, label);
      await stubPrint(page);
      // A selection in the cleaned text, the focus there.
      await page.focus('#Memo1 .memo-input');
      for (const key of ['Control+Home', 'ArrowRight', 'Shift+ArrowRight', 'Shift+ArrowRight'])
        await page.keyboard.press(key);
      const before = await work(page);
      await page.keyboard.press('Control+KeyP');
      await page.waitForFunction(() => window.printed.length > 0);
      await idle(page);
      assert.deepEqual(await work(page), before);
      const shown = await inPrint(page);
      const paper = paperOf(shown.sizes);
      const sheet = cliSheet(text, paper, kind === 'solution');
      assert.deepEqual(await printed(page), [{ kind, pages: sheet.pages.length }]);
      assert.deepEqual(
        { window: shown.window, bar: shown.bar, note: shown.note, sizes: shown.sizes },
        { window: false, bar: false, note: null, sizes: sheet.pages.map(() => Sizes[paper]) },
      );
      assert.deepEqual(sorted(shown.pages), sorted(sheet.pages));
      // The letters in their boxes on the solution only.
      const { boxes, decoded } = await letters(page);
      assert.deepEqual(boxes, kind === 'solution' ? decoded : decoded.map(() => ''));
      assert.ok(decoded.filter(Boolean).length > 1000);
    });

  test("the browser's own print: the note before a generate, then the chosen sheet, as nuvik sheet prints it", async (t) => {
    const page = await open(t);
    const text = await boxText(page, 'Memo1');
    assert.deepEqual(unspaced((await browserPrint(page)).pages), unspaced([words(Note)]));
    await act(page, 'Clean');
    await act(page, 'Generate');
    await page.focus('#BitBtn5');
    const before = await work(page);
    for (const [label, solution] of [
      ['Lösung', true],
      ['Arbeitsblatt', false],
    ]) {
      await choose(page, label);
      const print = await browserPrint(page);
      const sheet = cliSheet(text, print.paper, solution);
      if (print.size) {
        assert.ok(
          print.size.every((v, i) => Math.abs(v - sheet.size[i]) < 1),
          `${print.size} ${sheet.size}`,
        );
        assert.deepEqual(print.pages, sheet.pages, label);
      } else assert.deepEqual(sorted(print.pages), sorted(sheet.pages), label);
    }
    assert.deepEqual(await work(page), before);
    // Printed, the sheet is the note again.
    assert.equal((await inPrint(page)).note, Note);
  });

  test("the bar's Drucken and its choice by the keyboard; Ctrl+P takes the same choice", async (t) => {
    const page = await open(t);
    await act(page, 'Clean');
    await act(page, 'Generate');
    await stubPrint(page);
    await page.focus('.page-bar .bar-print');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.printed.length === 1);
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown');
    assert.equal(
      await page.evaluate(() => document.querySelector('.page-bar select').selectedOptions[0].textContent),
      'Lösung',
    );
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => window.printed.length === 2);
    await idle(page);
    assert.equal((await work(page)).focus, 'Drucken');
    await page.focus('#Memo2 .memo-input');
    await page.keyboard.press('Control+KeyP');
    await page.waitForFunction(() => window.printed.length === 3);
    assert.deepEqual(
      (await printed(page)).map((p) => p.kind),
      ['exercise', 'solution', 'solution'],
    );
  });

  test('a text too long for a sheet: Ctrl+P and Drucken give the notice with the reason and print nothing', async (t) => {
    const page = await open(t);
    await page.evaluate(() =>
      Module.boxReset(Number(document.getElementById('Memo1').dataset.view), 'A'.repeat(2100), 0, 0),
    );
    await act(page, 'Clean');
    await act(page, 'Generate');
    await stubPrint(page);
    await page.focus('#Memo1 .memo-input');
    assert.deepEqual(await noticeOf(page, () => page.keyboard.press('Control+KeyP')), ['Drucken', TooLong]);
    assert.equal((await work(page)).focus, 'Memo1');
    assert.deepEqual(await noticeOf(page, () => page.click('.page-bar .bar-print')), ['Drucken', TooLong]);
    assert.deepEqual(await printed(page), []);
    // The browser's own print says why.
    assert.deepEqual(unspaced((await browserPrint(page)).pages), unspaced([words(TooLong)]));
  });

  if (engineName !== 'webkit')
    test("the paper of the browser's language: A4, or Letter where the locale has it", async (t) => {
      for (const [language, paper] of [
        ['de-DE', 'a4'],
        ['en-US', 'letter'],
        ['es-MX', 'letter'],
        ['en-GB', 'a4'],
      ]) {
        const page = await open(
          t,
          '',
          `Object.defineProperty(Navigator.prototype, 'language', { get: () => ${JSON.stringify(language)} })`,
        );
        const text = await boxText(page, 'Memo1');
        await act(page, 'Clean');
        await act(page, 'Generate');
        const pdf = await browserPdf(page);
        const expected = cliSheet(text, paper, false);
        assert.ok(
          pdf.size.every((v, i) => Math.abs(v - expected.size[i]) < 1),
          `${language}: ${pdf.size} ${expected.size}`,
        );
        assert.equal(pdf.pages.length, expected.pages.length);
      }
    });
});

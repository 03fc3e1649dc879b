// Random sessions of a user on the page, seeded and reproducible: for each seed a run of actions,
// each drawn from what a user can do in the state reached (a button, typing, a paste, deleting,
// undo, caret moves, Tab, Enter, Esc, the access keys), and after each the workflow's invariants,
// against a model of the workflow written here: the buttons of the eight states, the cleaned text,
// its length and tally, the code in both views, no error box and no script error.
// Usage: node tests/web/session_test.mjs ENGINE PAGE-FOLDER [--seeds=1,2,3] [--part=K/N]
//   NUVIK_SESSION_SEEDS="1,2,3" gives the seeds too, NUVIK_SESSION_ACTIONS the actions per seed;
//   --part=K/N plays the K-th of every N seeds, so that N runs side by side play them all (CTest's).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { paste } from './box_driver.mjs';
import { spyOnClicks } from './click_spy.mjs';
import { servedPage } from './served_page.mjs';

const served = servedPage('session_test.mjs', ' [--seeds=1,2,3] [--part=K/N]');
const { options } = served;
const option = (name) => options.find((o) => o.startsWith(`--${name}=`))?.slice(`--${name}=`.length);
const allSeeds = (option('seeds') ?? process.env.NUVIK_SESSION_SEEDS ?? '1,2,3').split(',').filter(Boolean).map(Number);
const seeds = allSeeds.filter((_, i) => served.inPart(i));
const actionsPerSeed = Number(process.env.NUVIK_SESSION_ACTIONS) || 1000;

// A small seeded generator (mulberry32): the same seed draws the same session.
function random(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), a | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n) => Math.floor(next() * n);
  return {
    int,
    chance: (p) => next() < p,
    pick: (list) => list[int(list.length)],
    // One of [weight, value] pairs, by weight.
    weighted(pairs) {
      let r = next() * pairs.reduce((sum, [w]) => sum + w, 0);
      for (const [w, v] of pairs) if ((r -= w) < 0) return v;
      return pairs.at(-1)[1];
    },
  };
}

// The model: Windows-1252, the import of an outside text, the cleaning, the tally and the code.
const Cp1252High = '€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ';
const inCp1252 = (c) => c < 0x80 || (c >= 0xa0 && c <= 0xff) || Cp1252High.includes(String.fromCodePoint(c));

// A paste's or a typed text's characters as the box holds them (each byte one character of the
// string): a character outside Windows-1252 '?', a byte order mark at the start dropped, the
// separators U+2028 and U+2029 a CR LF, and every line break CR LF.
function imported(text) {
  let out = '';
  let first = true;
  for (const ch of text) {
    const c = ch.codePointAt(0);
    if (!(first && c === 0xfeff)) out += c === 0x2028 || c === 0x2029 ? '\r\n' : inCp1252(c) ? ch : '?';
    first = false;
  }
  return out.replace(/\r\n|\r|\n/g, '\r\n');
}

const Symbols = ' ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#'; // by slot
const Words = {
  0: 'NULL',
  1: 'EINS',
  2: 'ZWEI',
  3: 'DREI',
  4: 'VIER',
  5: 'FUENF',
  6: 'SECHS',
  7: 'SIEBEN',
  8: 'ACHT',
  9: 'NEUN',
  Ä: 'AE',
  ä: 'AE',
  Ö: 'OE',
  ö: 'OE',
  Ü: 'UE',
  ü: 'UE',
  ß: 'SZ',
};

function cleaned(text) {
  const out = [];
  for (const ch of text) {
    const up = ch >= 'a' && ch <= 'z' ? ch.toUpperCase() : ch;
    if (Symbols.includes(up)) out.push(up);
    else if (Words[ch]) out.push(Words[ch]);
  }
  return out.join('');
}

const Codes = [...Symbols].map((_, slot) => slot.toString(2).padStart(5, '0'));
const codeOf = (text) => [...text].map((ch) => Codes[Symbols.indexOf(ch)]).join('');
const grouped = (code) => (code.match(/.{1,5}/g) ?? []).join(' ');
function tally(text) {
  const counts = Array(32).fill(0);
  for (const ch of text) ++counts[Symbols.indexOf(ch)];
  return counts.map(String);
}

// A text's fingerprint, in the page and here alike, so that a long text need not travel.
function fingerprint(text) {
  let h = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) h = Math.imul(h ^ text.charCodeAt(i), 0x01000193);
  return `${text.length}:${(h >>> 0).toString(16)}`;
}

// The workflow's states as the enabled flags of BitBtn2, 3, 4, 5 and 6, and what each button does.
const States = { A: '01100', B: '10001', C: '10101', D: '00011', E: '01101', F: '00111', G: '10011', H: '10111' };
const Buttons = ['BitBtn2', 'BitBtn3', 'BitBtn4', 'BitBtn5', 'BitBtn6'];
const ButtonWeights = { BitBtn2: 4, BitBtn3: 2, BitBtn4: 4, BitBtn5: 2, BitBtn6: 1 };
const enabled = (model, name) => States[model.state][Buttons.indexOf(name)] === '1';
const Cleaned = { A: 'B', C: 'B', E: 'B', F: 'G', H: 'G' };
const CleanedEmpty = { A: 'C', C: 'C', E: 'C', F: 'H', H: 'H' };
const Generated = { B: 'D', G: 'D', C: 'F', H: 'F' };
const FiveGroupCaption = 'Fünfer-Gruppen schalten';
const BlockCaption = 'Blocktext';
const EmptyNotice = { caption: 'Achtung', text: 'Die Eingabeseite darf nicht leer sein!', error: false };

// A click that runs a button's handler, in the model. `input` is the input box's text before it;
// sets what the program writes: the boxes' texts (null: the user's since), fields and counts.
function clickModel(model, name, input) {
  if (!enabled(model, name)) return;
  model.wrote = true;
  switch (name) {
    case 'BitBtn4':
      model.code = '';
      model.memo2 = '';
      if (input === '') {
        model.notices.push(EmptyNotice);
        model.state = CleanedEmpty[model.state];
        model.cleaned = model.memo1 = '';
        model.counts = Array(32).fill('0');
      } else {
        model.state = Cleaned[model.state];
        model.cleaned = model.memo1 = cleaned(input);
        model.edit1 = String(model.cleaned.length);
        model.counts = tally(model.cleaned);
      }
      break;
    case 'BitBtn2':
      model.state = Generated[model.state];
      model.code = codeOf(model.cleaned);
      if (model.code !== '') {
        model.memo2 = model.code;
        model.edit2 = String(model.code.length);
      }
      break;
    case 'BitBtn5':
      model.caption = model.caption === FiveGroupCaption ? BlockCaption : FiveGroupCaption;
      model.memo2 = model.caption === BlockCaption ? grouped(model.code) : model.code;
      break;
    case 'BitBtn3':
      model.memo1 = '';
      break;
    case 'BitBtn6':
      model.state = 'E';
      model.code = model.cleaned = model.memo1 = model.memo2 = '';
      model.counts = Array(32).fill('');
      break;
  }
}

// What a key does to the form, as the form's rules say: the buttons it clicks (a focused disabled
// button is asked too and does nothing), or none. Enter looks for BitBtn4, then BitBtn2; Esc is
// BitBtn3's; W is the access key of "&Wiederholen", alone only outside the boxes.
function clicksOfKey(model, key, focus) {
  const inBox = focus === 'Memo1' || focus === 'Memo2';
  const onButton = focus.startsWith('BitBtn');
  const ifEnabled = (name) => (enabled(model, name) ? [name] : []);
  switch (key) {
    case 'Enter':
      if (inBox) return [];
      if (onButton) return [focus];
      return ['BitBtn4', 'BitBtn2'].filter((b) => enabled(model, b)).slice(0, 1);
    case 'Space':
      return onButton ? ifEnabled(focus) : [];
    case 'Escape':
      return inBox ? [] : ifEnabled('BitBtn3');
    case 'Alt+KeyW':
      return ifEnabled('BitBtn6');
    case 'w':
      return inBox ? [] : ifEnabled('BitBtn6');
    default:
      return [];
  }
}

// A random text of 0 bytes to 1 MB (sizes log-uniform, so mostly small), each of a mix of its own.
const Kinds = {
  lower: [...'abcdefghijklmnopqrstuvwxyz'],
  upper: [...'ABCDEFGHIJKLMNOPQRSTUVWXYZ'],
  digit: [...'0123456789'],
  kept: [...' .,:-#'],
  umlaut: [...'ÄÖÜäöüß'],
  ascii: [...'!"$%&\'()*+/;<=>?@[\\]^_`{|}~\t'],
  latin1: [...'éèàçñ©®°±²µ¶·¿×÷þÿ\u00a0\u00ad'],
  high: [...Cp1252High],
  outside: ['→', 'Ω', 'ł', '😀', '👍🏽', '中', 'ﬁ', '\u0080', '\u0085', '\ufeff', '\u200b', '\u0001', '\u001f', '\u007f'],
  breaks: ['\r', '\n', '\r\n', '\u2028', '\u2029'],
};
const utf8Length = (c) => (c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4);

function randomText(rng, maxBytes) {
  const size = Math.min(maxBytes, Math.floor(Math.exp((rng.int(1e6) / 1e6) * Math.log(1048577))) - 1);
  const mix = Object.keys(Kinds).map((k) => [rng.chance(0.5) ? rng.int(10) : 0, Kinds[k]]);
  if (mix.every(([w]) => w === 0)) mix[0][0] = 1;
  const parts = [];
  for (let bytes = 0; bytes < size;) {
    const ch = rng.pick(rng.weighted(mix));
    const n = [...ch].reduce((sum, c) => sum + utf8Length(c.codePointAt(0)), 0);
    if (bytes + n > size) break;
    parts.push(ch);
    bytes += n;
  }
  return parts.join('');
}

// What the test reads of the page: the buttons, the toggle's caption, the fields, the status
// panels, the count column, the focus, an open dialog, and of the boxes asked for their text's
// fingerprint, caret and anchor, whether it is well formed (no lone CR or LF, no caret inside a
// CR LF), and the text itself where asked. With `settled`, once the page is idle again or shows a
// dialog (a key's click may come after the key itself), with the clicks that reached the program.
async function observe(page, boxes = {}, settled = false) {
  return page.evaluate(
    async ([asked, print, settle]) => {
      const fingerprintOf = (0, eval)(`(${print})`);
      const $ = (s) => document.querySelector(s);
      if (settle) {
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        const ended = () => document.documentElement.dataset.state === 'ended';
        while (!Module.nuvik.isIdle() && !$('dialog[open]') && !ended())
          await new Promise((resolve) => setTimeout(resolve, 5));
      }
      const dialog = $('dialog[open]');
      const seen = {
        ran: settle ? window.ran.splice(0) : [],
        flags: ['BitBtn2', 'BitBtn3', 'BitBtn4', 'BitBtn5', 'BitBtn6']
          .map((n) => (document.getElementById(n).disabled ? '0' : '1'))
          .join(''),
        caption: $('#BitBtn5').textContent,
        edit1: $('#Edit1').value,
        edit2: $('#Edit2').value,
        panel1: $('#StatusBar1 .panel:nth-child(2)').textContent,
        panel3: $('#StatusBar1 .panel:nth-child(4)').textContent,
        counts: [...document.querySelectorAll('#StringGrid1 [role=row]:not(.fixed-row)')].map(
          (r) => r.children[2].textContent,
        ),
        focus: document.activeElement.closest('[data-view]')?.id ?? '',
        dialog: dialog && {
          caption: dialog.querySelector('.notice-title').textContent,
          text: dialog.querySelector('.notice-text').textContent,
          error: dialog.classList.contains('error'),
        },
        boxes: {},
      };
      for (const [name, whole] of Object.entries(asked)) {
        const s = Module.boxState(Number(document.getElementById(name).dataset.view));
        const inside = (p) => p >= 0 && p <= s.text.length && !(s.text[p - 1] === '\r' && s.text[p] === '\n');
        seen.boxes[name] = {
          print: fingerprintOf(s.text),
          anchor: s.anchor,
          caret: s.caret,
          text: whole ? s.text : undefined,
          wellFormed: !/\r(?!\n)|(?<!\r)\n/.test(s.text) && inside(s.anchor) && inside(s.caret),
        };
      }
      return seen;
    },
    [boxes, String(fingerprint), settled],
  );
}

// A box's text against what it should be, by fingerprint; where they differ, the first difference.
async function checkBox(page, name, expected, what, print = undefined) {
  if ((print ?? (await observe(page, { [name]: false })).boxes[name].print) === fingerprint(expected)) return;
  const text = (await observe(page, { [name]: true })).boxes[name].text;
  let at = 0;
  while (at < text.length && text[at] === expected[at]) ++at;
  assert.fail(
    `${what}: ${name} holds ${text.length} characters, expected ${expected.length}; from ${at}: ` +
      `${JSON.stringify(text.slice(at, at + 40))} for ${JSON.stringify(expected.slice(at, at + 40))}`,
  );
}

async function session(page, seed, count, log) {
  const rng = random(seed);
  const model = {
    state: 'A',
    caption: FiveGroupCaption,
    cleaned: '',
    code: '',
    memo1: null,
    memo2: '',
    edit1: '',
    edit2: '',
    counts: Array(32).fill(''),
    notices: [],
    wrote: false,
  };
  // Every click that reaches the program, by the button's name.
  await spyOnClicks(page);
  let seen = await observe(page);
  for (let step = 0; step < count; ++step) {
    const inBox = seen.focus === 'Memo1' || seen.focus === 'Memo2';
    // Everything is drawn first, so that what the page does never changes what is drawn next.
    const kind = rng.weighted([
      [20, 'button'],
      [1, 'disabled button'],
      [3, 'click into a box'],
      [9, 'type'],
      [8, 'paste'],
      [7, 'delete'],
      [5, 'undo'],
      [14, 'move'],
      [4, 'tab'],
      [4, 'enter'],
      [3, 'escape'],
      [2, 'space'],
      [3, 'access key'],
      [2, 'letter outside the boxes'],
    ]);
    const closeBy = rng.pick(['click', 'Enter', 'Escape', 'Space']);
    const boxChoice = rng.chance(0.8) ? 'Memo1' : 'Memo2';
    const point = [rng.int(1000) / 1000, rng.int(1000) / 1000];
    const detail = rng.int(1 << 30);
    let clicks = []; // the clicks the program should get
    let edit = null; // a box's edit with a known result: [box, text after it, caret after it]
    let editedBox = null; // the box that an edit may have changed
    let key = null;
    const focusBox = async (name) => {
      const [x, y] = await page.evaluate(
        ([n, [fx, fy]]) => {
          const e = document.getElementById(n);
          const r = e.getBoundingClientRect();
          return [r.left + 4 + fx * (e.clientWidth - 24), r.top + 4 + fy * (e.clientHeight - 8)];
        },
        [name, point],
      );
      log.push(`${step}: click into ${name} at ${x.toFixed(0)},${y.toFixed(0)}`);
      await page.mouse.click(x, y);
      seen.focus = name;
    };
    const inFocusedBox = async () => {
      if (!inBox) await focusBox(boxChoice);
      return seen.focus;
    };
    const pickFrom = (list) => list[detail % list.length];
    switch (kind) {
      case 'button':
      case 'disabled button': {
        // Those that move the workflow on more often.
        const wanted = Buttons.filter((b) => enabled(model, b) === (kind === 'button')).flatMap((b) =>
          Array(kind === 'button' ? ButtonWeights[b] : 1).fill(b),
        );
        if (wanted.length === 0) break;
        const name = pickFrom(wanted);
        if (enabled(model, name)) clicks = [name];
        log.push(`${step}: click ${name}${clicks.length ? '' : ' (disabled)'}`);
        if (clicks.includes('BitBtn4')) seen = await observe(page, { Memo1: true });
        await page.click('#' + name);
        break;
      }
      case 'click into a box':
        await focusBox(boxChoice);
        break;
      case 'type':
      case 'paste': {
        const box = await inFocusedBox();
        const before = (await observe(page, { [box]: true })).boxes[box];
        const own = random(detail);
        const text =
          kind === 'type'
            ? Array.from({ length: 1 + own.int(8) }, () => own.pick([...'aAzZ09 .,:-#äÖß€é→😀'])).join('')
            : randomText(own, Math.max(4096, 1048576 - before.text.length));
        log.push(
          `${step}: ${kind} ${text.length < 60 ? JSON.stringify(text) : `${text.length} characters`} into ${box}`,
        );
        const from = Math.min(before.anchor, before.caret);
        const to = Math.max(before.anchor, before.caret);
        const inserted = imported(text);
        // Nothing to insert leaves the box as it is, the selection too, as in the window.
        edit =
          inserted === ''
            ? [box, before.text, before.caret]
            : [box, before.text.slice(0, from) + inserted + before.text.slice(to), from + inserted.length];
        if (kind === 'type') await page.keyboard.type(text);
        else await paste(page, text);
        editedBox = box;
        break;
      }
      case 'delete':
      case 'undo':
      case 'move': {
        const box = await inFocusedBox();
        key = pickFrom(
          {
            delete: ['Backspace', 'Delete', 'Control+Backspace', 'Control+Delete'],
            undo: ['Control+KeyZ', 'Control+KeyZ', 'Control+Shift+KeyZ', 'Control+KeyY'],
            move: [
              'ArrowLeft',
              'ArrowRight',
              'ArrowUp',
              'ArrowDown',
              'Home',
              'End',
              'Control+ArrowLeft',
              'Control+ArrowRight',
              'Control+Home',
              'Control+End',
              'PageUp',
              'PageDown',
              'Shift+ArrowLeft',
              'Shift+ArrowRight',
              'Shift+ArrowDown',
              'Shift+End',
              'Shift+Home',
              'Control+Shift+ArrowLeft',
              'Control+Shift+End',
              'Control+KeyA',
            ],
          }[kind],
        );
        log.push(`${step}: ${key} in ${box}`);
        await page.keyboard.press(key);
        if (kind !== 'move') editedBox = box;
        break;
      }
      case 'tab':
        key = pickFrom(['Tab', 'Tab', 'Shift+Tab']);
        break;
      case 'enter':
        key = 'Enter';
        break;
      case 'escape':
        key = 'Escape';
        break;
      case 'space':
        key = 'Space';
        break;
      case 'access key':
        key = pickFrom(['Alt+KeyW', 'Alt+KeyW', 'Alt+KeyE', 'Alt+KeyF', 'Alt+KeyB']);
        break;
      case 'letter outside the boxes':
        if (!inBox) key = pickFrom(['w', 'w', 'e', 'x', 'g']);
        break;
    }
    if (key && !editedBox && kind !== 'move') {
      // Schließen ends the program: its button is not pressed.
      if (seen.focus === 'BitBtn1' && (key === 'Enter' || key === 'Space')) key = 'Tab';
      clicks = clicksOfKey(model, key, seen.focus);
      if (clicks.includes('BitBtn4')) seen = await observe(page, { Memo1: true });
      // In a box, Enter and Space are typing.
      const typed = { Enter: '\r\n', Space: ' ' }[key];
      if (typed && inBox) {
        const before = (await observe(page, { [seen.focus]: true })).boxes[seen.focus];
        const from = Math.min(before.anchor, before.caret);
        edit = [
          seen.focus,
          before.text.slice(0, from) + typed + before.text.slice(Math.max(before.anchor, before.caret)),
          from + typed.length,
        ];
        editedBox = seen.focus;
      }
      log.push(`${step}: ${key} with the focus on ${seen.focus || 'nothing'}`);
      await page.keyboard.press(key);
    }
    const input = seen.boxes.Memo1?.text;
    model.wrote = false;
    model.notices = [];
    for (const name of clicks) clickModel(model, name, input);
    if (editedBox === 'Memo1') model.memo1 = null;
    if (editedBox === 'Memo2') model.memo2 = null;

    // The dialogs it brings up, each closed as a user closes it.
    const shown = [];
    const ran = [];
    for (;;) {
      seen = await observe(page, editedBox ? { [editedBox]: false } : {}, true);
      ran.push(...seen.ran);
      if (!seen.dialog) break;
      shown.push(seen.dialog);
      log.push(`${step}: the dialog ${JSON.stringify(seen.dialog.text)}, closed by ${closeBy}`);
      if (closeBy === 'click') await page.click('dialog[open] button');
      else await page.keyboard.press(closeBy);
    }

    assert.deepEqual(page.errors, [], 'errors in the page');
    assert.deepEqual(shown, model.notices, 'the dialogs shown');
    assert.deepEqual(ran, clicks, 'the clicks that reached the program');
    assert.equal(seen.flags, States[model.state], `the buttons in state ${model.state}`);
    assert.equal(seen.caption, model.caption, "the toggle's caption");
    assert.deepEqual(
      [seen.edit1, seen.panel1],
      [model.edit1, model.edit1],
      'the cleaned length in Edit1 and the status bar',
    );
    assert.deepEqual(
      [seen.edit2, seen.panel3],
      [model.edit2, model.edit2],
      "the code's length in Edit2 and the status bar",
    );
    assert.deepEqual(seen.counts, model.counts, 'the count column');
    if (editedBox)
      assert.ok(seen.boxes[editedBox].wellFormed, `${editedBox}: a lone CR or LF, or the caret inside a CR LF`);
    if (edit) {
      await checkBox(page, edit[0], edit[1], 'the edit', seen.boxes[edit[0]].print);
      assert.equal(seen.boxes[edit[0]].caret, edit[2], 'the caret behind the edit');
    }
    if (model.wrote) {
      if (model.memo1 !== null) await checkBox(page, 'Memo1', model.memo1, "the program's write");
      if (model.memo2 !== null) await checkBox(page, 'Memo2', model.memo2, "the program's write");
    }
  }
}

if (seeds.length === 0) test(`part ${served.part}/${served.parts}: none of the seeds ${allSeeds}`, { skip: true });
for (const seed of seeds)
  test(`a session of ${actionsPerSeed} actions, seed ${seed}`, async () => {
    const page = await served.engine.newPage();
    const log = [];
    try {
      await page.goto(served.url);
      await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
      await session(page, seed, actionsPerSeed, log);
    } catch (e) {
      e.message = `seed ${seed} (again: --seeds=${seed}): ${e.message}\nthe last actions:\n  ${log.slice(-25).join('\n  ')}`;
      throw e;
    } finally {
      await page.close();
    }
  });

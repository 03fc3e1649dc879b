// Runs a case of the text box table (text_box_cases.mjs) on the page's two boxes, as a user's
// keys, mouse and drags arrive: Memo1 is the box of the case, Memo2 the other box.
import assert from 'node:assert/strict';
import { marked } from './text_box_cases.mjs';

const viewOf = (page, name) => page.evaluate((n) => Number(document.getElementById(n).dataset.view), name);

// The middle of a cell of a box, in the page's coordinates, a little right of its left edge: found
// in what the page has drawn, the row in sight and the glyph in it (past a row's end, where it
// would be), so that a box drawn elsewhere than its control places it fails the case.
async function cell(page, name, [column, row]) {
  return page.evaluate(
    ([n, c, r]) => {
      const rows = [...document.querySelectorAll(`#${n} .memo-row`)]
        .filter((e) => !e.hidden)
        .sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top));
      // A row below the text's last lies where the last one would have the next.
      const drawn = rows[Math.min(r, rows.length - 1)];
      const below = r - rows.indexOf(drawn);
      const line = below > 0 ? document.createTextNode('') : drawn.querySelector('span').firstChild;
      // The width of a cell, from a row that shows text, and where the row's text starts.
      const sample = rows.map((e) => e.querySelector('span').firstChild).find((t) => t.length > 0);
      const range = document.createRange();
      let cellWidth = Module.boxState(Number(document.getElementById(n).dataset.view)).cellWidth;
      if (sample) {
        range.setStart(sample, 0);
        range.setEnd(sample, sample.length);
        cellWidth = range.getBoundingClientRect().width / sample.length;
      }
      const box = drawn.getBoundingClientRect();
      const top = { top: box.top + below * box.height, height: box.height };
      let left = box.left;
      if (c < line.length) {
        range.setStart(line, c);
        range.setEnd(line, c + 1);
        left = range.getBoundingClientRect().left;
      } else if (line.length > 0) {
        range.setStart(line, 0);
        range.setEnd(line, line.length);
        left = range.getBoundingClientRect().right + (c - line.length) * cellWidth;
      } else {
        left += c * cellWidth;
      }
      return [left + 0.3 * cellWidth, top.top + 0.5 * top.height];
    },
    [name, column, row],
  );
}

// The box of the case just `columns` wide (with half a cell to spare), or as designed for 0; the
// page measures it anew, once it has laid it out.
async function setColumns(page, columns) {
  const id = await viewOf(page, 'Memo1');
  const wanted = await page.evaluate(
    ([n, i]) => {
      const element = document.getElementById('Memo1');
      element.dataset.designedWidth ??= element.style.width;
      element.dataset.designedColumns ??= String(Module.boxState(i).columns);
      if (n === 0) {
        element.style.width = element.dataset.designedWidth;
        return Number(element.dataset.designedColumns);
      }
      const { cellWidth, margin } = Module.boxState(i);
      const frame = element.offsetWidth - element.querySelector('.memo-lines').clientWidth;
      element.style.width = `${frame + Math.ceil(2 * margin + (n + 0.5) * cellWidth)}px`;
      return n;
    },
    [columns, id],
  );
  await page.waitForFunction(([i, n]) => Module.boxState(i).columns === n, [id, wanted]);
}

function keyOf(chord, mac) {
  const keys = [];
  if (chord.ctrl) keys.push('Control');
  if (chord.mod) keys.push(mac ? 'Meta' : 'Control');
  if (chord.cmd) keys.push('Meta');
  if (chord.alt) keys.push('Alt');
  if (chord.shift) keys.push('Shift');
  keys.push(/^[A-Z]$/.test(chord.key) ? 'Key' + chord.key : chord.key);
  return keys.join('+');
}

async function state(page, name) {
  const { text, anchor, caret } = await page.evaluate((id) => Module.boxState(id), await viewOf(page, name));
  return marked({ text, anchor, caret });
}

// Text a box takes from outside: a paste into the focused box, as the browser hands it on (the
// field's beforeinput event, with the clipboard's data), or a drop at a point.
export const paste = (page, text) =>
  page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.activeElement.dispatchEvent(
      new InputEvent('beforeinput', {
        inputType: 'insertFromPaste',
        data: t,
        dataTransfer: data,
        bubbles: true,
        cancelable: true,
      }),
    );
  }, text);

const drop = (page, name, [x, y], text) =>
  page.evaluate(
    ([n, px, py, t]) => {
      const element = document.getElementById(n);
      const data = new DataTransfer();
      data.setData('text/plain', t);
      for (const type of ['dragenter', 'dragover', 'drop'])
        element.dispatchEvent(
          new DragEvent(type, { dataTransfer: data, clientX: px, clientY: py, bubbles: true, cancelable: true }),
        );
    },
    [name, x, y, text],
  );

export async function runTextBoxCase(page, c, mac) {
  await setColumns(page, c.columns);
  for (const [name, s] of [
    ['Memo1', c.text],
    ['Memo2', c.other],
  ])
    await page.evaluate(
      ([id, t, a, k]) => Module.boxReset(id, t, a, k),
      [await viewOf(page, name), s.text, s.anchor, s.caret],
    );
  await page.focus('#Memo1 .memo-input');
  const copyKey = mac ? 'Alt' : 'Control';
  for (const step of c.steps) {
    const other = step.kind.endsWith('-other');
    switch (step.kind) {
      case 'key':
        await page.keyboard.press(keyOf(step.chord, mac));
        break;
      case 'type':
        await page.keyboard.type(step.text);
        break;
      case 'paste':
        await paste(page, step.text);
        break;
      case 'click':
        await page.mouse.click(...(await cell(page, 'Memo1', step.from)));
        break;
      case 'shift-click':
        await page.keyboard.down('Shift');
        await page.mouse.click(...(await cell(page, 'Memo1', step.from)));
        await page.keyboard.up('Shift');
        break;
      case 'double-click':
        await page.mouse.dblclick(...(await cell(page, 'Memo1', step.from)));
        break;
      case 'drag':
      case 'move':
      case 'copy-move':
      case 'move-to-other':
      case 'copy-to-other': {
        const copy = step.kind.startsWith('copy');
        await page.mouse.move(...(await cell(page, 'Memo1', step.from)));
        await page.mouse.down();
        await page.mouse.move(...(await cell(page, other ? 'Memo2' : 'Memo1', step.to)), 4);
        if (copy) await page.keyboard.down(copyKey);
        await page.mouse.up();
        if (copy) await page.keyboard.up(copyKey);
        break;
      }
      case 'drop':
        await drop(page, 'Memo1', await cell(page, 'Memo1', step.from), step.text);
        break;
      case 'expect':
      case 'expect-other':
        assert.equal(
          await state(page, other ? 'Memo2' : 'Memo1'),
          marked(step.expected),
          `text_box_cases.txt:${c.line} ${c.name}${mac ? ' (Mac)' : ''}`,
        );
        break;
      default:
        throw new Error(`no such step: ${step.kind}`);
    }
  }
}

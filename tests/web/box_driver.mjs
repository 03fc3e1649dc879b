// Runs a case of the text box table (text_box_cases.mjs) on the page's two boxes, as a user's
// keys, mouse and drags arrive: Memo1 is the box of the case, Memo2 the other box.
import assert from 'node:assert/strict';
import { marked } from './text_box_cases.mjs';

const viewOf = (page, name) => page.evaluate((n) => Number(document.getElementById(n).dataset.view), name);

// The middle of a cell of a box, in the page's coordinates, a little right of its left edge.
async function cell(page, name, [column, row]) {
  return page.evaluate(
    ([n, c, r]) => {
      const element = document.getElementById(n);
      const { cellWidth, lineHeight, margin } = Module.boxState(Number(element.dataset.view));
      const rect = element.getBoundingClientRect();
      return [
        rect.left + element.clientLeft + margin + (c + 0.3) * cellWidth,
        rect.top + element.clientTop + margin + (r + 0.5) * lineHeight,
      ];
    },
    [name, column, row],
  );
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

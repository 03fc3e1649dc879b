// Runs a case of the link table (link_cases.mjs) on the page as a user works it: the buttons and
// the table's cells clicked, a selection made in a box's text field (as a screen reader makes one),
// keys and typing; the marks as the boxes hold them and draw them, the table's marked rows and
// status panel 6 as the page shows them.
import assert from 'node:assert/strict';

const viewOf = (page, name) => page.evaluate((n) => Number(document.getElementById(n).dataset.view), name);

// Until the program has run what the last action posted, and the page is idle again.
async function settle(page) {
  await page.evaluate(() => new Promise((done) => setTimeout(done, 30)));
  await page.waitForFunction(() => Module.nuvik.isIdle());
}

async function click(page, selector) {
  await page.click(selector);
  await settle(page);
}

// A selection in a box's text field, from the anchor to the caret, as a screen reader makes it; a
// caret where the box has it already is set from a selection next to it, as the field tells only
// of a change.
async function select(page, name, anchor, caret) {
  await page.focus(`#${name} .memo-input`);
  await page.evaluate(
    ([n, a, c]) => {
      const input = document.querySelector(`#${n} .memo-input`);
      const set = (from, to) => {
        input.setSelectionRange(Math.min(from, to), Math.max(from, to), from > to ? 'backward' : 'forward');
        input.dispatchEvent(new Event('select', { bubbles: true }));
      };
      if (a === c) set(c, c > 0 ? c - 1 : c + 1);
      set(a, c);
    },
    [name, anchor, caret],
  );
  await settle(page);
}

async function marks(page, name) {
  return page.evaluate((n) => {
    const element = document.getElementById(n);
    const drawn = [...element.querySelectorAll('.memo-mark')].filter((m) => !m.hidden && !m.parentElement.hidden);
    return { held: Module.boxMarks(Number(element.dataset.view)), drawn: drawn.length };
  }, name);
}

// The input cleaned and encoded, from a reset if one is offered.
async function start(page, input) {
  if (await page.evaluate(() => !document.getElementById('BitBtn6').disabled)) await click(page, '#BitBtn6');
  const textId = await viewOf(page, 'Memo1');
  await page.evaluate(([id, t]) => Module.boxReset(id, t, 0, 0), [textId, input]);
  await click(page, '#BitBtn4');
  await click(page, '#BitBtn2');
}

export async function runLinkCase(page, c) {
  const where = `link_cases.txt:${c.line} ${c.name}`;
  await start(page, c.input);
  if (c.groups) await click(page, '#BitBtn5');
  for (const step of c.steps) {
    switch (step.kind) {
      case 'text':
      case 'code':
        await select(page, step.kind === 'text' ? 'Memo1' : 'Memo2', step.from, step.to);
        break;
      case 'row':
        await click(page, `#StringGrid1 .grid-row:nth-child(${step.row + 1}) .grid-cell:nth-child(2)`);
        break;
      case 'key':
        await page.keyboard.press(step.text);
        await settle(page);
        break;
      case 'type-code':
      case 'type-text':
        await page.focus(`#${step.kind === 'type-code' ? 'Memo2' : 'Memo1'} .memo-input`);
        await page.keyboard.type(step.text);
        await settle(page);
        break;
      case 'reset':
        await click(page, '#BitBtn6');
        break;
      case 'again':
        await start(page, c.input);
        break;
      case 'marks-text':
      case 'marks-code': {
        const shown = await marks(page, step.kind === 'marks-text' ? 'Memo1' : 'Memo2');
        assert.equal(shown.held, step.text, where);
        assert.equal(shown.drawn > 0, step.text !== '', `${where}: the marks are drawn`);
        break;
      }
      case 'rows': {
        const rows = await page.evaluate(() =>
          [...document.querySelectorAll('#StringGrid1 .grid-row')]
            .map((row, i) => (row.classList.contains('marked') ? String(i) : ''))
            .filter(Boolean)
            .join(' '),
        );
        assert.equal(rows, step.text, where);
        break;
      }
      case 'words': {
        const words = await page.evaluate(() => document.querySelectorAll('#StatusBar1 .panel')[6].textContent);
        assert.equal(words, step.text, where);
        break;
      }
      default:
        throw new Error(`no such step: ${step.kind}`);
    }
  }
}

// The table of text box cases (tests/text_box_cases.txt), read for the browser tests; the C++
// tests read the same file (tests/support/text_box_cases.h).
import { readFileSync } from 'node:fs';

const unescaped = (s) => s.replace(/\\(.)/g, (_, c) => ({ r: '\r', n: '\n', t: '\t' })[c] ?? c);

// A text with `|` for the caret and `^` for the anchor. Positions count UTF-16 units, as the page's
// hooks give them, one for each byte of the system's text.
export function stateOf(marked) {
  let text = '';
  let anchor = -1;
  let caret = 0;
  for (let i = 0; i < marked.length; ++i) {
    if (marked[i] === '\\' && i + 1 < marked.length) text += unescaped(marked.slice(i, ++i + 1));
    else if (marked[i] === '|') caret = text.length;
    else if (marked[i] === '^') anchor = text.length;
    else text += marked[i];
  }
  return { text, anchor: anchor < 0 ? caret : anchor, caret };
}

function chordOf(written) {
  const parts = written.split('+');
  const key = parts.pop();
  const chord = { key, shift: false, ctrl: false, alt: false, cmd: false, mod: false };
  for (const part of parts) chord[{ Shift: 'shift', Ctrl: 'ctrl', Alt: 'alt', Cmd: 'cmd', Mod: 'mod' }[part]] = true;
  return chord;
}

export function readTextBoxCases(path) {
  const cases = [];
  readFileSync(path, 'utf8')
    .split('\n')
    .forEach((line, index) => {
      const trimmed = line.trim();
      if (trimmed === '' || trimmed.startsWith('#')) return;
      const blank = line.indexOf(' ', line.length - line.trimStart().length);
      const word = blank < 0 ? trimmed : line.slice(line.length - line.trimStart().length, blank);
      const rest = blank < 0 ? '' : line.slice(blank + 1);
      if (word === 'case') {
        cases.push({
          name: rest,
          line: index + 1,
          standard: true,
          mac: true,
          columns: 0,
          text: stateOf('|'),
          other: stateOf('|'),
          steps: [],
        });
        return;
      }
      const c = cases.at(-1);
      const numbers = rest
        .split(' ')
        .filter((n) => /^\d+$/.test(n))
        .map(Number);
      switch (word) {
        case 'scheme':
          c.standard = rest === 'standard';
          c.mac = rest === 'mac';
          break;
        case 'columns':
          c.columns = Number(rest);
          break;
        case 'text':
          c.text = stateOf(rest);
          break;
        case 'other':
          c.other = stateOf(rest);
          break;
        case 'key':
          c.steps.push({ kind: 'key', chord: chordOf(rest) });
          break;
        case 'type':
        case 'paste':
          c.steps.push({ kind: word, text: unescaped(rest) });
          break;
        case 'click':
        case 'shift-click':
        case 'double-click':
        case 'drag':
        case 'move':
        case 'copy-move':
        case 'move-to-other':
        case 'copy-to-other':
          c.steps.push({ kind: word, from: numbers.slice(0, 2), to: numbers.slice(2, 4) });
          break;
        case 'drop': {
          const [column, row, ...text] = rest.split(' ');
          c.steps.push({ kind: 'drop', from: [Number(column), Number(row)], text: unescaped(text.join(' ')) });
          break;
        }
        case 'expect':
        case 'expect-other':
          c.steps.push({ kind: word, expected: stateOf(rest) });
          break;
        default:
          throw new Error(`${path}:${index + 1}: unknown line: ${word}`);
      }
    });
  return cases;
}

// A state as the table writes it, for the messages of a failed case.
export function marked({ text, anchor, caret }) {
  let out = '';
  for (let i = 0; i <= text.length; ++i) {
    if (i === anchor && anchor !== caret) out += '^';
    if (i === caret) out += '|';
    if (i < text.length) out += text[i] === '\r' ? '\\r' : text[i] === '\n' ? '\\n' : text[i];
  }
  return out;
}

// The table of link cases (tests/link_cases.txt), read for the browser tests; the C++ tests read the
// same file (tests/support/link_cases.h).
import { readFileSync } from 'node:fs';

const unescaped = (s) => s.replace(/\\(.)/g, (_, c) => ({ r: '\r', n: '\n', t: '\t' })[c] ?? c);

export function readLinkCases(path) {
  const cases = [];
  readFileSync(path, 'utf8')
    .split('\n')
    .forEach((line, index) => {
      const trimmed = line.trim();
      if (trimmed === '' || trimmed.startsWith('#')) return;
      const blank = trimmed.indexOf(' ');
      const word = blank < 0 ? trimmed : trimmed.slice(0, blank);
      const rest = blank < 0 ? '' : trimmed.slice(blank + 1);
      if (word === 'case') {
        cases.push({ name: rest, line: index + 1, input: '', groups: false, steps: [] });
        return;
      }
      const c = cases.at(-1);
      const numbers = rest.split(' ').filter(Boolean).map(Number);
      switch (word) {
        case 'input':
          c.input = unescaped(rest);
          break;
        case 'groups':
          c.groups = true;
          break;
        case 'text':
        case 'code':
          c.steps.push({ kind: word, from: numbers[0], to: numbers.length > 1 ? numbers[1] : numbers[0] });
          break;
        case 'row':
          c.steps.push({ kind: word, row: numbers[0] });
          break;
        case 'reset':
        case 'again':
          c.steps.push({ kind: word });
          break;
        case 'key':
        case 'type-code':
        case 'type-text':
          c.steps.push({ kind: word, text: unescaped(rest) });
          break;
        case 'marks-text':
        case 'marks-code':
        case 'rows':
        case 'words':
          c.steps.push({ kind: word, text: rest === '-' ? '' : rest });
          break;
        default:
          throw new Error(`${path}:${index + 1}: unknown line: ${word}`);
      }
    });
  return cases;
}

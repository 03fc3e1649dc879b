// The table of input sequences: what phones' keyboards (Gboard's, iOS's), dictation, swipe typing,
// text tools and input methods send to a box's text field, event by event, and what the box then
// holds. Each row starts the input box at a text (`|` the caret, `^` the anchor), plays its events,
// and checks after each (a key's aside) that the field shows the box's text and selection (while a
// composition runs, that the box has taken nothing yet), then the text and caret at the end and
// after one Ctrl+Z.
//
// The events are dispatched as the browser would dispatch them, and the run does what the browser
// itself does too: an edit that the page does not cancel is made in the field (the caret behind what
// it put in) before its `input` event, as is a composition's text. Steps:
//   ['insert', TYPE, DATA, options]   a virtual keyboard's edit: keydown 229, the cancelable
//                                     beforeinput, the browser's edit where it was not cancelled
//                                     and its input event, keyup
//   ['uncancelable', TYPE, DATA, options]   the same with a beforeinput that cannot be cancelled
//   ['input', TYPE, DATA, options]    an edit the browser makes with no beforeinput, then `input`
//   ['key', KEY, TYPE]                a key with a name (iOS's Backspace): keydown, and unless the
//                                     page takes it, the edit TYPE as above
//   ['exec', TEXT]                    document.execCommand('insertText'), for real (dictation, a
//                                     text tool)
//   ['select', FROM, TO]              a selection in the field that the browser announces
//   ['ime-select', FROM, TO]          a selection a keyboard sets just before its next event, in
//                                     the same task: the box hears of it only with that event
//   ['compose-start', DATA]           compositionstart, over the field's selection
//   ['compose', TEXT, options]        one text of the composition: compositionupdate, the
//                                     beforeinput insertCompositionText, the text in the field in
//                                     place of the composition's (or of the range given), `input`
//   ['compose-end', TEXT]             compositionend, the result already in the field (Chromium,
//                                     Firefox)
//   ['compose-end-late', TEXT]        compositionend with the last composed text still in the
//                                     field, then the result's beforeinput insertFromComposition
//                                     and the browser's commit where not cancelled (WebKit)
// options: { targets: [FROM, TO] } a range the event names (getTargetRanges(), in field offsets;
// an engine that takes no target ranges in a script's event drops it, so a row must come out the
// same either way), { replaces: [FROM, TO] } the range the browser's edit takes without naming it,
// { transfer: true } the text in the event's dataTransfer, its data null (WebKit's replacements).
// The texts are short: a box's page is all of its text. A line break is written \\r\\n, CR LF as
// the box holds it.
export const InputSequences = [
  {
    name: 'Gboard recomposes a word typed before ("Thw " to "The") and names no range',
    start: '|Am Mo',
    steps: [
      ['compose-start', ''],
      ['compose', 'T'],
      ['compose', 'Th'],
      ['compose', 'Thw'],
      ['compose-end', 'Thw'],
      ['insert', 'insertText', ' '],
      ['compose-start', 'Thw'],
      ['compose', 'The', { replaces: [0, 3] }],
      ['compose-end', 'The'],
      ['select', 4, 4],
    ],
    expect: 'The |Am Mo',
    undone: 'Thw| Am Mo',
  },
  {
    name: 'a recomposed word whose first text names its range',
    start: 'Thw |Am Mo',
    steps: [
      ['compose-start', 'Thw'],
      ['compose', 'Th', { targets: [0, 3] }],
      ['compose', 'The'],
      ['compose-end', 'The'],
    ],
    expect: 'The| Am Mo',
    undone: 'Thw| Am Mo',
  },
  {
    name: 'a recomposed word selected when the composition starts (Chromium)',
    start: 'Thw |Am Mo',
    steps: [
      ['ime-select', 0, 3],
      ['compose-start', 'Thw'],
      ['compose', 'The'],
      ['compose-end', 'The'],
    ],
    expect: 'The| Am Mo',
    undone: 'Thw| Am Mo',
  },
  {
    name: 'Gboard after Backspace: the space goes, the word is recomposed and corrected, a space typed',
    start: 'Thw |Am Mo',
    steps: [
      ['insert', 'deleteContentBackward'],
      ['compose-start', 'Thw'],
      ['compose', 'Th', { replaces: [0, 3] }],
      ['compose', 'The'],
      ['compose-end', 'The'],
      ['insert', 'insertText', ' '],
    ],
    expect: 'The |Am Mo',
    undone: 'The|Am Mo',
  },
  {
    name: "a text tool's execCommand('insertText'), which no cancelable beforeinput announces",
    start: 'X|Am Mo',
    steps: [['exec', 'ü']],
    expect: 'Xü|Am Mo',
    undone: 'X|Am Mo',
  },
  {
    name: "a text tool's insertion on a second line, where the field counts a line break as one",
    start: 'Am\\r\\nM|o',
    steps: [['exec', 'ü']],
    expect: 'Am\\r\\nMü|o',
    undone: 'Am\\r\\nM|o',
  },
  {
    name: 'dictation puts in a phrase, then replaces a word of it',
    start: '|Am Mo',
    steps: [
      ['exec', 'Guten Tag '],
      ['ime-select', 6, 9],
      ['exec', 'Abend'],
    ],
    expect: 'Guten Abend| Am Mo',
    undone: 'Guten Tag| Am Mo',
  },
  {
    name: "Gboard's voice typing: one composition that grows and changes a word",
    start: '|Am Mo',
    steps: [
      ['compose-start', ''],
      ['compose', 'Guten'],
      ['compose', 'Guten Tag'],
      ['compose', 'Guten Abend '],
      ['compose-end', 'Guten Abend '],
    ],
    expect: 'Guten Abend |Am Mo',
    undone: '|Am Mo',
  },
  {
    name: "iOS's autocorrect: the word selected, insertReplacementText with the text in its dataTransfer",
    start: 'Thw |Am Mo',
    steps: [
      ['ime-select', 0, 3],
      ['insert', 'insertReplacementText', 'The', { transfer: true }],
    ],
    expect: 'The| Am Mo',
    undone: 'Thw| Am Mo',
  },
  {
    name: 'a prediction replaces the word it names, the caret elsewhere',
    start: 'Thw |Am Mo',
    steps: [['insert', 'insertReplacementText', 'The', { targets: [0, 3] }]],
    expect: 'The| Am Mo',
    undone: 'Thw| Am Mo',
  },
  {
    name: 'a replacement whose range only the browser knows',
    start: 'Thw |Am Mo',
    steps: [['insert', 'insertReplacementText', 'The', { replaces: [0, 3] }]],
    expect: 'The| Am Mo',
    undone: 'Thw| Am Mo',
  },
  {
    name: "Gboard's swipe: a word as one composition",
    start: 'Am |Mo',
    steps: [
      ['compose-start', ''],
      ['compose', 'Hallo'],
      ['compose-end', 'Hallo'],
      ['insert', 'insertText', ' '],
    ],
    expect: 'Am Hallo |Mo',
    undone: 'Am |Mo',
  },
  {
    name: "iOS's swipe: a word as one insertText",
    start: 'Am |Mo',
    steps: [['insert', 'insertText', 'Hallo ']],
    expect: 'Am Hallo |Mo',
    undone: 'Am |Mo',
  },
  {
    name: 'an input method composes Japanese at the caret',
    start: 'Am |Mo',
    steps: [
      ['compose-start', ''],
      ['compose', 'に'],
      ['compose', 'にほ'],
      ['compose', 'にほん'],
      ['compose', '日本'],
      ['compose-end', '日本'],
    ],
    expect: 'Am ??|Mo',
    undone: 'Am |Mo',
  },
  {
    name: 'a composition over a selection, committed after compositionend (WebKit)',
    start: '^Am| Mo',
    steps: [
      ['compose-start', 'Am'],
      ['compose', '´'],
      ['compose', 'é'],
      ['compose-end-late', 'é'],
    ],
    expect: 'é| Mo',
    undone: 'Am| Mo',
  },
  {
    name: "iOS's Backspace as a key",
    start: 'Am M|o',
    steps: [['key', 'Backspace', 'deleteContentBackward']],
    expect: 'Am |o',
    undone: 'Am M|o',
  },
  {
    name: "iOS's deleteContentBackward with no key",
    start: 'Am M|o',
    steps: [['insert', 'deleteContentBackward']],
    expect: 'Am |o',
    undone: 'Am M|o',
  },
  {
    name: "iOS's held Backspace: the word before the caret selected, then deleteContentBackward",
    start: 'Am Mo|',
    steps: [
      ['ime-select', 3, 5],
      ['insert', 'deleteContentBackward', null, { targets: [3, 5] }],
    ],
    expect: 'Am |',
    undone: 'Am Mo|',
  },
  {
    name: 'a deletion that the page cannot cancel',
    start: 'Am| Mo',
    steps: [['uncancelable', 'deleteContentBackward']],
    expect: 'A| Mo',
    undone: 'Am| Mo',
  },
  {
    name: 'an insertion with no beforeinput at all',
    start: 'Am| Mo',
    steps: [['input', 'insertText', 'x']],
    expect: 'Amx| Mo',
    undone: 'Am| Mo',
  },
];

// Plays a row's steps in the page, in one go as the browser delivers a keyboard's events; returns
// where field and box disagreed (or the box took a composition before its end).
export const playInputSequence = (page, steps) =>
  page.evaluate((all) => {
    const input = document.querySelector('#Memo1 .memo-input');
    const id = Number(document.getElementById('Memo1').dataset.view);
    const problems = [];
    // The box's text and selection as its field shows them: LF line breaks, offsets in that text.
    const box = () => {
      const s = Module.boxState(id);
      const offset = (pos) => pos - (s.text.slice(0, pos).match(/\r\n/g) || []).length;
      const ends = [offset(s.anchor), offset(s.caret)].sort((a, b) => a - b);
      return { text: s.text.replace(/\r\n/g, '\n'), from: ends[0], to: ends[1] };
    };
    let composing = null; // the box's text when the composition started, and the composition's range
    const check = (what) => {
      const b = box();
      if (composing) {
        if (b.text !== composing.text) problems.push(`${what}: the box took "${b.text}" while composing`);
        return;
      }
      const field = [input.value, input.selectionStart, input.selectionEnd];
      if (field.join('|') !== [b.text, b.from, b.to].join('|'))
        problems.push(`${what}: field ${JSON.stringify(field)}, box ${JSON.stringify([b.text, b.from, b.to])}`);
    };
    // Each event but a key's, which leaves the text to the events that follow it.
    const dispatch = (event, what) => {
      input.dispatchEvent(event);
      if (!(event instanceof KeyboardEvent)) check(what);
      return !event.defaultPrevented;
    };
    const key = (type, name, composingKey) => {
      const event = new KeyboardEvent(type, { key: name, isComposing: composingKey, bubbles: true, cancelable: true });
      if (name === 'Unidentified') Object.defineProperty(event, 'keyCode', { get: () => 229 });
      return dispatch(event);
    };
    // An input event, with the range it names where the engine takes one from a script.
    const inputEvent = (type, inputType, data, options, cancelable) => {
      const init = { inputType, data, bubbles: true, cancelable, isComposing: Boolean(composing) };
      if (options.transfer) {
        init.dataTransfer = new DataTransfer();
        init.dataTransfer.setData('text/plain', data);
        init.data = null;
      }
      if (options.targets) {
        const text = document.createTextNode(input.value);
        const [from, to] = options.targets;
        const range = new StaticRange({ startContainer: text, startOffset: from, endContainer: text, endOffset: to });
        try {
          return new InputEvent(type, { ...init, targetRanges: [range] });
        } catch {
          // (an engine that takes no target ranges here)
        }
      }
      return new InputEvent(type, init);
    };
    // The browser's own edit of the field: the range, else the selection (a deletion at a caret
    // takes the character before or after it), the caret behind what it put in.
    const browserEdit = (inputType, data, range) => {
      let from = range ? range[0] : input.selectionStart;
      let to = range ? range[1] : input.selectionEnd;
      if (from === to && inputType === 'deleteContentBackward') from = Math.max(0, from - 1);
      if (from === to && inputType === 'deleteContentForward') to = Math.min(input.value.length, to + 1);
      input.setRangeText(inputType.startsWith('insert') ? data : '', from, to, 'end');
      return [from, from + (inputType.startsWith('insert') ? data.length : 0)];
    };
    const edit = (inputType, data, options, before) => {
      const what = `${before} ${inputType} ${JSON.stringify(data)}`;
      if (
        before !== 'input' &&
        !dispatch(inputEvent('beforeinput', inputType, data, options, before === 'beforeinput'), what)
      )
        return;
      const range = options.targets || options.replaces;
      browserEdit(inputType, data, range);
      dispatch(inputEvent('input', inputType, data, options, false), `input ${inputType} after ${what}`);
    };
    for (const [kind, ...args] of all) {
      const options = args.find((a) => a && typeof a === 'object' && !Array.isArray(a)) || {};
      switch (kind) {
        case 'insert':
          key('keydown', 'Unidentified', false);
          edit(args[0], args[1] ?? null, options, 'beforeinput');
          key('keyup', 'Unidentified', false);
          break;
        case 'uncancelable':
          edit(args[0], args[1] ?? null, options, 'uncancelable beforeinput');
          break;
        case 'input':
          edit(args[0], args[1] ?? null, options, 'input');
          break;
        case 'key':
          if (key('keydown', args[0], false)) edit(args[1], null, options, 'beforeinput');
          key('keyup', args[0], false);
          break;
        case 'exec':
          document.execCommand('insertText', false, args[0]);
          check(`execCommand insertText ${JSON.stringify(args[0])}`);
          break;
        case 'select':
          input.setSelectionRange(args[0], args[1]);
          dispatch(new Event('select', { bubbles: true }), `select ${args[0]}-${args[1]}`);
          break;
        case 'ime-select':
          input.setSelectionRange(args[0], args[1]);
          break;
        case 'compose-start':
          composing = { text: box().text, range: [input.selectionStart, input.selectionEnd] };
          dispatch(new CompositionEvent('compositionstart', { data: args[0], bubbles: true }), 'compositionstart');
          break;
        case 'compose': {
          const text = args[0];
          key('keydown', 'Unidentified', true);
          dispatch(
            new CompositionEvent('compositionupdate', { data: text, bubbles: true }),
            `compositionupdate ${text}`,
          );
          dispatch(inputEvent('beforeinput', 'insertCompositionText', text, options, false), `beforeinput ${text}`);
          composing.range = browserEdit('insertText', text, options.targets || options.replaces || composing.range);
          dispatch(inputEvent('input', 'insertCompositionText', text, options, false), `input ${text}`);
          key('keyup', 'Unidentified', true);
          break;
        }
        case 'compose-end':
        case 'compose-end-late': {
          const range = composing.range;
          composing = null;
          dispatch(new CompositionEvent('compositionend', { data: args[0], bubbles: true }), 'compositionend');
          if (
            kind === 'compose-end-late' &&
            dispatch(
              inputEvent('beforeinput', 'insertFromComposition', args[0], {}, true),
              'beforeinput insertFromComposition',
            )
          ) {
            browserEdit('insertText', args[0], range);
            dispatch(inputEvent('input', 'insertFromComposition', args[0], {}, false), 'input insertFromComposition');
          }
          break;
        }
        default:
          throw new Error(`no such step: ${kind}`);
      }
    }
    return problems;
  }, steps);

// The steps of a row that Chromium's own input method can play, through the DevTools protocol
// (Input.imeSetComposition, with the range a composition replaces, and Input.insertText, which
// commits a composition or types): compositions, typed text, Backspace and selections. No event is
// made by a script there: the engine makes the field's edits and fires the events itself. Returns
// where field and box disagreed between the steps, or null for a row with other steps.
export async function playThroughChromium(page, steps) {
  const supported = ([kind, type, ...rest]) =>
    ['compose-start', 'compose', 'compose-end', 'select', 'ime-select'].includes(kind) ||
    (kind === 'insert' && type === 'insertText') ||
    (kind === 'insert' && type === 'deleteContentBackward' && rest.length === 0);
  if (!steps.every(supported)) return null;
  const protocol = await page.raw.createCDPSession();
  const problems = [];
  let composing = false;
  try {
    for (const [kind, ...args] of steps) {
      const options = args.find((a) => a && typeof a === 'object' && !Array.isArray(a)) || {};
      const range = options.targets || options.replaces;
      if (kind === 'compose') {
        const text = args[0];
        const replacement = range ? { replacementStart: range[0], replacementEnd: range[1] } : {};
        await protocol.send('Input.imeSetComposition', {
          text,
          selectionStart: text.length,
          selectionEnd: text.length,
          ...replacement,
        });
        composing = true;
      } else if (kind === 'compose-end' || (kind === 'insert' && args[0] === 'insertText')) {
        await protocol.send('Input.insertText', { text: kind === 'insert' ? args[1] : args[0] });
        composing = false;
      } else if (kind === 'insert') {
        await page.keyboard.press('Backspace');
      } else if (kind === 'select' || kind === 'ime-select') {
        await page.evaluate(
          ([from, to, announced]) => {
            const input = document.querySelector('#Memo1 .memo-input');
            input.setSelectionRange(from, to);
            if (announced) input.dispatchEvent(new Event('select', { bubbles: true }));
          },
          [args[0], args[1], kind === 'select'],
        );
      }
      if (composing || kind === 'ime-select' || kind === 'compose-start') continue;
      const disagreement = await page.evaluate(() => {
        const input = document.querySelector('#Memo1 .memo-input');
        const s = Module.boxState(Number(document.getElementById('Memo1').dataset.view));
        const offset = (pos) => pos - (s.text.slice(0, pos).match(/\r\n/g) || []).length;
        const ends = [offset(s.anchor), offset(s.caret)].sort((a, b) => a - b);
        const field = [input.value, input.selectionStart, input.selectionEnd];
        const box = [s.text.replace(/\r\n/g, '\n'), ...ends];
        return field.join('|') === box.join('|') ? '' : `field ${JSON.stringify(field)}, box ${JSON.stringify(box)}`;
      });
      if (disagreement) problems.push(`${kind} ${JSON.stringify(args)}: ${disagreement}`);
    }
  } finally {
    await protocol.detach();
  }
  return problems;
}

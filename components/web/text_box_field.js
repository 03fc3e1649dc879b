// A text box's hidden text field, which takes the keys and which screen readers read: it holds the
// program's page of lines around the caret, with the box's caret and selection; its edits arrive
// before they are made and go to the program, as do a selection made in it, a copy and a cut; an
// input method's composition shows at the caret, underlined, until it is committed. What the
// browser writes into the field itself (an input method's composition, dictation, a text tool's
// insertion, an edit the page could not cancel) goes to the program as one edit once it is made,
// and the field shows the box's page again: field and box never tell two texts.

// What changed from one text to another, as [from, to) of the first and the text that took its
// place: the common start and end stay, and the end kept is no longer than the text behind `caret`
// in the second (the browser leaves its caret behind what it put in), so that of two equal letters
// the one before the caret is the new one. With the text put in known (an input method's result),
// the range is the one that this text replaces, where there is one. A pair of UTF-16 units
// (a character beyond the Basic Multilingual Plane) is never split.
NuvikPage.textChange = (before, after, caret, inserted) => {
  const most = Math.min(before.length, after.length);
  let start = 0;
  while (start < most && before[start] === after[start]) ++start;
  let end = 0;
  while (end < most && before[before.length - 1 - end] === after[after.length - 1 - end]) ++end;
  if (inserted) {
    for (let at = Math.min(start, after.length - inserted.length); at + inserted.length >= after.length - end; --at) {
      const to = before.length - (after.length - at - inserted.length);
      if (at < 0 || to < at) break;
      if (after.startsWith(inserted, at)) return { from: at, to, text: inserted };
    }
  }
  end = Math.min(end, after.length - Math.min(Math.max(caret, 0), after.length));
  start = Math.min(start, before.length - end, after.length - end);
  const code = (i) => (i >= 0 && i < after.length ? after.charCodeAt(i) : 0);
  if (code(start - 1) >= 0xd800 && code(start - 1) <= 0xdbff) --start;
  if (end > 0 && code(after.length - end) >= 0xdc00 && code(after.length - end) <= 0xdfff) --end;
  return { from: start, to: before.length - end, text: after.slice(start, after.length - end) };
};

// The edits that make `after` of `before`, in the order to make them (each one's range as the text
// is when it comes), with no more than `most` characters removed and put in all told, or null. A page
// of lines around the caret changes so after a key: the key's edit, and where the page is full, its
// ends (a key in a long line moves the line's rest on, and the page's end cuts it elsewhere; a line
// more or less fits, at its start or its end). Of edits as large, the one that ends at `caret` (in
// `after`) goes first: a key typed or deleted in a run of like characters (a code's "1111") is made
// where the box made it, so that the field's caret comes to rest where the box's does.
NuvikPage.fewEdits = (before, after, most, caret = 0) => {
  const size = (edit) => edit.to - edit.from + edit.text.length;
  // A short run that two texts share finds where they run alike.
  const probe = 16;
  // One range; or next to what the two share at one end, `put` characters in the place of `taken`,
  // then a long run that both hold, and then the other end, changed as well.
  const twoAtMost = (before, after, most) => {
    const anywhere = NuvikPage.textChange(before, after, 0);
    const atCaret = NuvikPage.textChange(before, after, caret);
    const one = size(atCaret) === size(anywhere) ? atCaret : anywhere;
    if (size(one) <= most) return size(one) ? [one] : [];
    const b = before.length;
    const a = after.length;
    const shifted = (forward) => {
      const shared = forward ? one.from : b - one.to;
      const charOf = (text, length, i) => (forward ? text[shared + i] : text[length - 1 - shared - i]);
      for (let changed = 1; changed <= most; ++changed) {
        for (let put = 0; put <= changed; ++put) {
          const taken = changed - put;
          let run = 0;
          while (
            shared + put + run < a &&
            shared + taken + run < b &&
            charOf(after, a, put + run) === charOf(before, b, taken + run)
          )
            ++run;
          if (run < probe) continue;
          // A long run that ends far from the other end: the texts differ elsewhere as well.
          if (changed + (b - shared - taken - run) + (a - shared - put - run) > most) return null;
          if (forward)
            return [
              { from: shared + taken + run, to: b, text: after.slice(shared + put + run) },
              { from: shared, to: shared + taken, text: after.slice(shared, shared + put) },
            ];
          return [
            { from: b - shared - taken, to: b - shared, text: after.slice(a - shared - put, a - shared) },
            { from: 0, to: b - shared - taken - run, text: after.slice(0, a - shared - put - run) },
          ];
        }
      }
      return null;
    };
    return shifted(true) || shifted(false);
  };
  // Of three short runs across a long text, edits as few as that take one at most: the others are
  // in the text before, no farther than `most` from where they are. A quick no for a page that
  // changed as a whole.
  const length = after.length;
  if (length >= 4 * (most + probe)) {
    let found = 0;
    for (const at of [length >> 2, length >> 1, (3 * length) >> 2]) {
      const was = before.indexOf(after.substr(at, probe), Math.max(0, at - most));
      if (was >= 0 && was <= at + most) ++found;
    }
    if (found < 2) return null;
  }
  const edits = twoAtMost(before, after, most);
  if (edits) return edits;
  // The page's start moved too: characters more or fewer at its start, then the rest as above.
  for (let moved = 1; moved < most; ++moved) {
    if (after.startsWith(before.substr(moved, probe))) {
      const rest = twoAtMost(before.slice(moved), after, most - moved);
      if (rest) return [{ from: 0, to: moved, text: '' }, ...rest];
    }
    if (before.startsWith(after.substr(moved, probe))) {
      const rest = twoAtMost(after.slice(0, moved) + before, after, most - moved);
      if (rest) return [{ from: 0, to: 0, text: after.slice(0, moved) }, ...rest];
    }
  }
  return null;
};

NuvikPage.TextBoxField = class {
  constructor(input, preedit, id, lineHeight) {
    this.input = input;
    this.preedit = preedit;
    this.id = id;
    this.lineHeight = lineHeight;
    // While an input method composes, the field is the input method's. `composition` tells what of
    // the page the composition replaces, [from, to), as far as the page can see it (what was
    // selected when it started, or the range its first text is said to take: a word recomposed),
    // where its text ends in the field, and whether it has put any in yet.
    this.composing = false;
    this.composition = null;
    // The page of lines as the program last gave it, the selection in it as [anchor, caret], and
    // the field's scroll that shows the caret's line.
    this.pageText = '';
    this.pageSelection = [0, 0];
    this.fieldScroll = 0;
    // While the page itself edits the field's text, the field's events are its own.
    this.writing = false;
  }

  showSelection() {
    const input = this.input;
    const anchor = this.pageSelection[0];
    const caret = this.pageSelection[1];
    const from = Math.min(anchor, caret);
    const to = Math.max(anchor, caret);
    if (input.selectionStart !== from || input.selectionEnd !== to)
      input.setSelectionRange(from, to, anchor > caret ? 'backward' : 'forward');
  }

  showPage() {
    if (this.input.value !== this.pageText) this.write(this.pageText);
    this.showSelection();
  }

  // The field takes the page's text. While it has the focus, a change of a few characters (a key's)
  // goes in as edits that the field's editor makes: WebKit draws a focused field whose whole value
  // was set a frame late, but one that its editor changed at the next frame. Anything else, or what
  // the editor did not make as asked, sets the value. Each selection the page sets is a caret move
  // that a screen reader hears, and a layout in WebKit: an edit at the field's caret is made there,
  // and one character deleted in front of it as Backspace deletes it.
  write(text) {
    const input = this.input;
    const edits =
      document.activeElement === input && !this.composing
        ? NuvikPage.fewEdits(input.value, text, NuvikPage.TextBoxField.editedInPlace, this.pageSelection[1])
        : null;
    if (edits) {
      this.writing = true;
      try {
        for (const edit of edits) {
          const caret = input.selectionStart === input.selectionEnd ? input.selectionEnd : -1;
          const backspace =
            !edit.text && edit.to === caret && edit.to - edit.from === 1 && input.value[edit.from] !== '\n';
          if (!backspace && (input.selectionStart !== edit.from || input.selectionEnd !== edit.to))
            input.setSelectionRange(edit.from, edit.to);
          document.execCommand(edit.text ? 'insertText' : 'delete', false, edit.text);
        }
      } finally {
        this.writing = false;
      }
      this.fieldScroll = input.scrollTop; // the editor scrolls to its caret
      if (input.value === text) return;
    }
    input.value = text;
  }

  // The page's text with the box's selection in it, [anchor, caret], known before the field takes it.
  page(text, anchor, caretAt) {
    this.pageText = text;
    this.pageSelection = [anchor, caretAt];
    if (!this.composing) this.showPage();
  }

  // The field shows the caret's line where the box draws it, for an input method's window.
  select(anchor, caretAt, lineInPage) {
    this.pageSelection = [anchor, caretAt];
    if (this.composing) return;
    this.showSelection();
    const scroll = lineInPage * this.lineHeight;
    if (scroll !== this.fieldScroll) this.input.scrollTop = this.fieldScroll = scroll; // a write lays the page out
  }

  // The field and the composed text at the caret, whose place moved; the field stays in the box.
  follow(x, y, height) {
    this.preedit.style.transform = `translate(${x}px, ${y}px)`;
    this.input.style.top = Math.max(0, Math.min(y, height - this.lineHeight)) + 'px';
  }

  // The range of the field that an input event names (its target range), as offsets in the field's
  // text, or null. Only a range in the field's text as a whole is taken: the field itself or a text
  // node that holds all of it. Engines give none for a text field today; the field's selection
  // tells the rest.
  targetRange(event) {
    const ranges = event.getTargetRanges ? event.getTargetRanges() : [];
    if (ranges.length !== 1) return null;
    const range = ranges[0];
    const node = range.startContainer;
    const inField = node === this.input || (node.nodeType === Node.TEXT_NODE && node.data === this.input.value);
    if (!inField || range.endContainer !== node || range.startOffset > range.endOffset) return null;
    return range.endOffset <= this.input.value.length ? [range.startOffset, range.endOffset] : null;
  }

  // The field's selection as [anchor, caret].
  fieldSelection() {
    const input = this.input;
    const backward = input.selectionDirection === 'backward';
    return backward ? [input.selectionEnd, input.selectionStart] : [input.selectionStart, input.selectionEnd];
  }

  // A change of the field's text ([from, to) of the page and the text in its place) goes to the box
  // as one edit, by the way of the box's every edit. Where the field then holds what the box holds,
  // the browser's selection there is the box's (an input method may have put its caret elsewhere
  // than behind the text it put in); the field shows the box's page.
  edit(change) {
    const value = this.input.value;
    const selection = this.fieldSelection();
    if (change && (change.from !== change.to || change.text))
      Module.boxInput(this.id, 'insertReplacementText', change.text, change.from, change.to);
    if (value === this.pageText && (selection[0] !== this.pageSelection[0] || selection[1] !== this.pageSelection[1]))
      Module.boxSelectPage(this.id, selection[0], selection[1]);
    this.showPage();
  }

  // The composition's text is in the field, in place of [from, to) of the page: one of its texts
  // takes the range its event names or, where none is named, all it has composed so far.
  composed(event) {
    const c = this.composition;
    if (c && event.inputType === 'deleteCompositionText') {
      c.end = c.from;
      c.started = true;
    }
    if (!c || event.inputType !== 'insertCompositionText') return;
    const length = (event.data || '').length;
    const range = this.targetRange(event);
    if (range && !c.started) {
      // The first text: the field still holds the page, and the range is what the composition
      // replaces (a word that a keyboard recomposes to correct it).
      c.from = range[0];
      c.to = range[1];
      c.end = range[0] + length;
    } else if (range) {
      c.to += Math.max(0, range[1] - c.end);
      c.end = Math.max(c.end, range[1]) + length - (range[1] - range[0]);
      c.from = Math.min(c.from, range[0]);
    } else {
      c.end = c.from + length;
    }
    c.started = true;
  }

  // The composition ended with `text`, its result: it replaces what the composition took the place
  // of. The field holds that result where the engine put it in before the end (Chromium, Firefox),
  // the last composed text where it puts the result in after (WebKit), or, where the page saw
  // nothing of it, its page unchanged; with a range the page did not see (a word recomposed with no
  // range named, or a composition that began before the field had the focus) the field's change
  // tells, read with the result in mind.
  committed(text) {
    const input = this.input;
    const c = this.composition || { from: input.selectionStart, to: input.selectionEnd, end: -1 };
    const page = this.pageText;
    const value = input.value;
    const outside =
      c.end >= 0 &&
      c.end <= value.length &&
      value.startsWith(page.slice(0, c.from)) &&
      value.slice(c.end) === page.slice(c.to);
    if (value === page) this.edit(text ? { from: c.from, to: c.to, text } : null);
    else if (outside) this.edit({ from: c.from, to: c.to, text });
    else this.edit(NuvikPage.textChange(page, value, input.selectionEnd, text));
  }

  listen() {
    const input = this.input;
    const preedit = this.preedit;
    const id = this.id;
    const isIdle = NuvikPage.program.isIdle;
    const taking = () => isIdle() && !input.disabled;
    // A selection made in the field itself (a screen reader's, a braille display's routing keys) is
    // the box's; one that the page set itself is passed over, and so is one in a text that the box
    // does not hold yet.
    const selected = () => {
      if (this.composing || !isIdle() || document.activeElement !== input || input.value !== this.pageText) return;
      const selection = this.fieldSelection();
      if (selection[0] !== this.pageSelection[0] || selection[1] !== this.pageSelection[1])
        Module.boxSelectPage(id, selection[0], selection[1]);
    };
    // The input types of a composition: an engine that commits after compositionend (WebKit) sends
    // the last of them then, when the box has the result already.
    const compositionTypes = ['insertCompositionText', 'deleteCompositionText', 'insertFromComposition'];
    // Every edit of the text field arrives before it is made, named by its input type: typing, a
    // paste, and a virtual keyboard's deletions, line breaks, replacements, undo and redo; the box
    // makes it, on the range the event names or else the field's selection (which a keyboard may
    // have set just before: the box hears of it only later), and the field shows the box's page
    // again. What cannot be cancelled, and a replacement whose range only the browser knows (the
    // field's caret says nothing of it) or whose text it does not show, the browser makes in the
    // field, and `input` hands it on.
    input.addEventListener('beforeinput', (event) => {
      if (this.writing) return;
      const type = event.inputType;
      if (this.composing) {
        this.composed(event);
        return;
      }
      if (compositionTypes.includes(type)) {
        if (event.cancelable) event.preventDefault();
        return;
      }
      const range = this.targetRange(event);
      const text = (event.dataTransfer && event.dataTransfer.getData('text/plain')) || event.data || '';
      const unseen = !range && input.selectionStart === input.selectionEnd;
      if (!event.cancelable || (type === 'insertReplacementText' && (unseen || !text))) {
        selected(); // the browser edits where the field's selection is
        return;
      }
      event.preventDefault();
      if (!taking()) return;
      const from = range ? range[0] : input.selectionStart;
      const to = range ? range[1] : input.selectionEnd;
      Module.boxInput(id, type, text, from, to);
    });
    // A change that the browser made in the field itself: the difference between the page and the
    // field is the edit. A composition's is taken when it ends.
    input.addEventListener('input', (event) => {
      if (this.composing || this.writing) return;
      if (compositionTypes.includes(event.inputType) || input.value === this.pageText || !taking()) {
        this.showPage();
        return;
      }
      this.edit(NuvikPage.textChange(this.pageText, input.value, input.selectionEnd));
    });
    // A composition is the input method's until it ends: its text shows underlined at the caret,
    // and its result replaces what it took the place of, the selection when it started or a word
    // it recomposes.
    input.addEventListener('compositionstart', () => {
      this.composing = true;
      this.composition = {
        from: input.selectionStart,
        to: input.selectionEnd,
        end: input.selectionEnd,
        started: false,
      };
    });
    input.addEventListener('compositionupdate', (event) => {
      preedit.textContent = event.data || '';
      preedit.hidden = !event.data;
    });
    input.addEventListener('compositionend', (event) => {
      this.composing = false;
      preedit.hidden = true;
      preedit.textContent = '';
      if (taking()) this.committed(event.data || '');
      this.composition = null;
      this.showPage(); // what the composition left in the field goes
    });
    input.addEventListener('select', selected);
    input.addEventListener('selectionchange', selected);
    // Focused again (after a dialog, say), the field shows the box's selection, whatever the
    // browser made of its own meanwhile.
    input.addEventListener('focus', () => {
      if (!this.composing) this.showSelection();
    });
    this.documentSelection = () => {
      if (document.activeElement === input) selected();
    };
    document.addEventListener('selectionchange', this.documentSelection);
    // A cut deletes the selection only once the browser holds it as a string.
    const copy = (cut) => (event) => {
      event.preventDefault();
      if (!isIdle()) return;
      const text = NuvikPage.memory.withMemory(() => Module.boxCopy(id, false));
      if (!text) return;
      event.clipboardData.setData('text/plain', text);
      if (cut) Module.boxInput(id, 'deleteByCut', '', 0, 0);
    };
    input.addEventListener('copy', copy(false));
    input.addEventListener('cut', copy(true));
  }

  // The field's box is gone: the page's own events no longer reach it.
  stop() {
    document.removeEventListener('selectionchange', this.documentSelection);
  }
};

// A paste into a field as the browser hands it on, for the page's warm-up.
NuvikPage.TextBoxField.paste = (input, text) =>
  input.dispatchEvent(
    new InputEvent('beforeinput', { inputType: 'insertFromPaste', data: text, bubbles: true, cancelable: true }),
  );

// The most characters a change of the field's text may remove and put in to be made by its editor.
NuvikPage.TextBoxField.editedInPlace = 256;

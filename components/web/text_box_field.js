// A text box's hidden text field, which takes the keys and which screen readers read: it holds the
// program's page of lines around the caret, with the box's caret and selection; its edits arrive
// before they are made and go to the program, as do a selection made in it, a copy and a cut; an
// input method's composition shows at the caret, underlined, until it is committed.
NuvikPage.TextBoxField = class {
  constructor(input, preedit, id, lineHeight) {
    this.input = input;
    this.preedit = preedit;
    this.id = id;
    this.lineHeight = lineHeight;
    // While an input method composes, the field is the input method's.
    this.composing = false;
    // The page of lines as the program last gave it, the selection in it as [anchor, caret], and
    // the field's scroll that shows the caret's line.
    this.pageText = '';
    this.pageSelection = [0, 0];
    this.fieldScroll = 0;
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
    if (this.input.value !== this.pageText) this.input.value = this.pageText;
    this.showSelection();
  }

  page(text) {
    this.pageText = text;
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

  listen() {
    const input = this.input;
    const preedit = this.preedit;
    const id = this.id;
    const isIdle = NuvikPage.program.isIdle;
    // Every edit of the text field arrives before it is made, named by its input type: typing, a
    // paste, and a virtual keyboard's deletions, line breaks, replacements, undo and redo; the box
    // makes it, and the field shows the box's page again. A composition is the input method's
    // until it ends: its text shows underlined at the caret, and its result is typed.
    input.addEventListener('beforeinput', (event) => {
      if (event.inputType === 'insertCompositionText' || !event.cancelable) return;
      event.preventDefault();
      if (!isIdle() || input.disabled) return;
      const text = (event.dataTransfer && event.dataTransfer.getData('text/plain')) || event.data || '';
      Module.boxInput(id, event.inputType, text, input.selectionStart, input.selectionEnd);
    });
    input.addEventListener('compositionstart', () => {
      this.composing = true;
    });
    input.addEventListener('compositionupdate', (event) => {
      preedit.textContent = event.data || '';
      preedit.hidden = !event.data;
    });
    input.addEventListener('compositionend', (event) => {
      this.composing = false;
      preedit.hidden = true;
      preedit.textContent = '';
      if (event.data && isIdle() && !input.disabled) Module.boxTyped(id, event.data);
      this.showPage(); // what the composition left in the field goes
    });
    // A selection made in the field itself (a screen reader's, a braille display's routing keys) is
    // the box's; one that the page set itself is passed over.
    const selected = () => {
      if (this.composing || !isIdle() || document.activeElement !== input) return;
      const backward = input.selectionDirection === 'backward';
      const anchor = backward ? input.selectionEnd : input.selectionStart;
      const caretAt = backward ? input.selectionStart : input.selectionEnd;
      if (anchor !== this.pageSelection[0] || caretAt !== this.pageSelection[1])
        Module.boxSelectPage(id, anchor, caretAt);
    };
    input.addEventListener('select', selected);
    input.addEventListener('selectionchange', selected);
    // Focused again (after a dialog, say), the field shows the box's selection, whatever the
    // browser made of its own meanwhile.
    input.addEventListener('focus', () => {
      if (!this.composing) this.showSelection();
    });
    document.addEventListener('selectionchange', () => {
      if (document.activeElement === input) selected();
    });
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
};

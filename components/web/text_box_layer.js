// What a text box draws over its scroller: the rows in sight, each with its selection and its
// marks, the caret and the drop caret. Only what changed is written: each write makes the browser
// look at the element again.
NuvikPage.TextBoxLayer = class {
  constructor(layer, caret, dropCaret, lineHeight) {
    this.layer = layer;
    this.caretElement = caret;
    this.dropCaret = dropCaret;
    this.lineHeight = lineHeight;
    // The rows made so far, each with the y it was last placed at; the first `shown` are in sight.
    this.rows = [];
    this.shown = 0;
    this.caretX = NaN;
    this.caretY = NaN;
    this.blinkPhase = true;
  }

  row(i, y, text, selectionLeft, selectionWidth) {
    while (this.rows.length <= i) {
      const row = Object.assign(document.createElement('div'), { className: 'memo-row' });
      const selection = Object.assign(document.createElement('div'), { className: 'memo-selection' });
      const line = document.createElement('span');
      line.append(document.createTextNode(''));
      selection.hidden = true;
      row.append(selection, line);
      row.style.height = this.lineHeight + 'px';
      this.layer.insertBefore(row, this.caretElement);
      this.rows.push({ row, selection, line, y: NaN, marks: [], marksShown: '' });
    }
    const r = this.rows[i];
    if (r.row.hidden) r.row.hidden = false;
    if (r.y !== y) {
      r.y = y;
      r.row.style.top = y + 'px';
    }
    if (r.line.firstChild.data !== text) r.line.firstChild.data = text;
    if (selectionLeft < 0) {
      if (!r.selection.hidden) r.selection.hidden = true;
    } else {
      r.selection.hidden = false;
      r.selection.style.marginLeft = selectionLeft + 'px';
      r.selection.style.width = selectionWidth + 'px';
    }
  }

  // A row's marks: "LEFT WIDTH KIND" in pixels from the row's start, separated by semicolons; KIND
  // is L (linked), O (an occurrence) or C (changed). Drawn behind the row's text.
  marks(i, shown) {
    const r = this.rows[i];
    if (!r || r.marksShown === shown) return;
    r.marksShown = shown;
    const kinds = { L: 'memo-mark linked', O: 'memo-mark occurrence', C: 'memo-mark changed' };
    const spans = shown ? shown.split(';') : [];
    spans.forEach((span, k) => {
      const parts = span.split(' ');
      while (r.marks.length <= k) {
        const mark = document.createElement('div');
        r.row.insertBefore(mark, r.line);
        r.marks.push(mark);
      }
      const mark = r.marks[k];
      mark.hidden = false;
      mark.className = kinds[parts[2]];
      mark.style.marginLeft = parts[0] + 'px';
      mark.style.width = parts[1] + 'px';
    });
    for (let k = spans.length; k < r.marks.length; ++k) r.marks[k].hidden = true;
  }

  rowsShown(count) {
    for (let i = count; i < this.shown; ++i) if (this.rows[i]) this.rows[i].row.hidden = true;
    this.shown = count;
  }

  // The caret, shown or not; whether it moved.
  caret(x, y, shown) {
    const caret = this.caretElement;
    if (caret.hidden === shown) caret.hidden = !shown;
    const moved = x !== this.caretX || y !== this.caretY;
    if (moved) {
      this.caretX = x;
      this.caretY = y;
      caret.style.transform = `translate(${x}px, ${y}px)`;
    }
    // A moved caret shows at once: its blinking starts over, by a change of the animation's name.
    this.blinkPhase = !this.blinkPhase;
    caret.classList.toggle('blink', this.blinkPhase);
    caret.classList.toggle('blink-again', !this.blinkPhase);
    return moved;
  }

  // Where a drop would go; none for x < 0.
  drop(x, y) {
    const shown = x >= 0;
    if (this.dropCaret.hidden === shown) this.dropCaret.hidden = !shown;
    if (shown) this.dropCaret.style.transform = `translate(${x}px, ${y}px)`;
  }
};

// A text box of the page: its parts, the page's text boxes by element, and the calls by which the
// program draws a box; each part's events are the files text_box_*.js.
NuvikPage.textBoxes = (() => {
  // The page's text boxes by element, for a drag of a selection from one box to another.
  const byElement = new Map();

  function add(box) {
    byElement.set(box.element, box);
  }

  function remove(box) {
    byElement.delete(box.element);
  }

  // The enabled box under a point of the page, or null.
  function under(x, y) {
    const element = document.elementFromPoint(x, y);
    const memo = element && element.closest('.memo');
    const box = memo && byElement.get(memo);
    return box && !box.input.disabled ? box : null;
  }

  // A mouse event's point in a box's text area.
  function pointIn(box, event) {
    const r = box.element.getBoundingClientRect();
    return [event.clientX - r.left - box.element.clientLeft, event.clientY - r.top - box.element.clientTop];
  }

  return { add, remove, under, pointIn };
})();

// The parts of a text box: a scroller whose spacer is as tall as the text, a layer with the rows in
// sight, the caret, the drop caret and an input method's text, and the hidden <textarea> that takes
// the keys. What they show is the program's to say; the script turns the browser's events into calls.
NuvikPage.textBox = (element, id, font, sample) => {
  // (No destructuring in the page's script: Emscripten's optimizer drops it.)
  const metrics = NuvikPage.measureFont(element, font, sample);
  const lineHeight = metrics.lineHeight;
  const make = (tag, className, hidden) => Object.assign(document.createElement(tag), { className, hidden });
  const scroller = make('div', 'memo-scroll', false);
  const spacer = make('div', 'memo-spacer', false);
  const layer = make('div', 'memo-lines', false);
  const caret = make('div', 'memo-caret blink', false);
  const dropCaret = make('div', 'memo-drop', true);
  const preedit = make('div', 'memo-preedit', true);
  preedit.style.backgroundColor = element.style.backgroundColor; // the design's, with no look at the style sheet
  const input = make('textarea', 'memo-input', false);
  input.setAttribute('autocomplete', 'off');
  input.setAttribute('autocorrect', 'off');
  input.setAttribute('autocapitalize', 'off');
  input.spellcheck = false;
  input.setAttribute('aria-multiline', 'true');
  scroller.appendChild(spacer);
  layer.append(caret, dropCaret, preedit);
  // The drawn rows are for the eye; screen readers read the text field.
  scroller.setAttribute('aria-hidden', 'true');
  layer.setAttribute('aria-hidden', 'true');
  element.append(scroller, layer, input);
  layer.style.lineHeight = lineHeight + 'px';
  if (Math.abs(metrics.letterSpacing) > 1e-3)
    layer.style.letterSpacing = input.style.letterSpacing = metrics.letterSpacing + 'px';
  caret.style.height = lineHeight + 'px';
  dropCaret.style.height = lineHeight + 'px';
  input.style.height = lineHeight + 'px';

  const drawn = new NuvikPage.TextBoxLayer(layer, caret, dropCaret, lineHeight);
  const scroll = new NuvikPage.TextBoxScroll(scroller, spacer, id);
  const field = new NuvikPage.TextBoxField(input, preedit, id, lineHeight);
  let settling = false; // a step of settling the lines is on its way
  const box = {
    element,
    id,
    scroller,
    layer,
    input,
    sampleWidth: metrics.sampleWidth,
    lineHeight,
    row: (i, y, text, selectionLeft, selectionWidth) => drawn.row(i, y, text, selectionLeft, selectionWidth),
    marks: (i, shown) => drawn.marks(i, shown),
    rowsShown: (count) => drawn.rowsShown(count),
    extent: (contentHeight, fraction) => scroll.extent(contentHeight, fraction),
    // The page of lines for the text field, and the box's selection in it, as offsets there.
    page: (text, anchor, caretAt) => field.page(text, anchor, caretAt),
    select: (anchor, caretAt, lineInPage) => field.select(anchor, caretAt, lineInPage),
    caret(x, y, shown) {
      if (drawn.caret(x, y, shown)) field.follow(x, y, scroll.height);
    },
    // Where a drop would go; none for x < 0.
    drop: (x, y) => drawn.drop(x, y),
    // The lines that an edit left to settle (far behind it, out of sight), a step at a time once
    // the frame is drawn, between the page's events and never while a handler runs.
    settleLater() {
      if (settling) return;
      settling = true;
      const program = NuvikPage.program;
      const step = () => {
        if (program.state.ended) settling = false;
        else if (!program.isIdle()) setTimeout(step, 10);
        else if (Module.boxSettle(id)) setTimeout(step, 0);
        else settling = false;
      };
      program.afterPaint().then(step);
    },
    // The box is gone from the program (the warm-up's, say): nothing of the page holds it any more.
    remove() {
      NuvikPage.textBoxes.remove(box);
      field.stop();
      scroll.stop();
    },
  };
  NuvikPage.textBoxes.add(box);
  scroll.observe();
  NuvikPage.textBoxGestures(box);
  field.listen();
  NuvikPage.textBoxDrops(box);
  scroll.observeSize();
  return box;
};

// A text box of the page: its parts, the calls by which the program draws it, and the browser's
// events in it (keys and edits, the mouse, a finger, drops) as the program's calls.
NuvikPage.textBox = (() => {
  const isIdle = NuvikPage.program.isIdle;
  const memory = NuvikPage.memory;

  // The page's text boxes by element, for a drag of a selection from one box to another.
  const boxes = new Map();

  function boxUnder(x, y) {
    const under = document.elementFromPoint(x, y);
    const element = under && under.closest('.memo');
    const box = element && boxes.get(element);
    return box && !box.input.disabled ? box : null;
  }

  // A mouse event's point in a box's text area.
  function pointIn(box, event) {
    const r = box.element.getBoundingClientRect();
    return [event.clientX - r.left - box.element.clientLeft, event.clientY - r.top - box.element.clientTop];
  }

  // The parts of a text box: a scroller whose spacer is as tall as the text, a layer with the
  // rows in sight, the caret, the drop caret, and the hidden <textarea> that takes the keys.
  // What they show is the program's to say; the script turns the browser's events into calls.
  function textBox(element, id, font, sample) {
    const maxSpacer = 8e6;  // browsers limit an element's height; longer texts scroll in proportion
    // (No destructuring in the page's script: Emscripten's optimizer drops it.)
    const metrics = NuvikPage.measureFont(element, font, sample);
    const sampleWidth = metrics.sampleWidth;
    const lineHeight = metrics.lineHeight;
    const letterSpacing = metrics.letterSpacing;
    const scroller = Object.assign(document.createElement('div'), { className: 'memo-scroll' });
    const spacer = Object.assign(document.createElement('div'), { className: 'memo-spacer' });
    const layer = Object.assign(document.createElement('div'), { className: 'memo-lines' });
    const caret = Object.assign(document.createElement('div'), { className: 'memo-caret blink' });
    const dropCaret = Object.assign(document.createElement('div'), { className: 'memo-drop', hidden: true });
    const preedit = Object.assign(document.createElement('div'), { className: 'memo-preedit', hidden: true });
    preedit.style.backgroundColor = element.style.backgroundColor;  // the design's, with no look at the style sheet
    const input = Object.assign(document.createElement('textarea'), { className: 'memo-input' });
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
    if (Math.abs(letterSpacing) > 1e-3) layer.style.letterSpacing = input.style.letterSpacing = letterSpacing + 'px';
    caret.style.height = lineHeight + 'px';
    dropCaret.style.height = lineHeight + 'px';
    input.style.height = lineHeight + 'px';
    let expectedScroll = -1;
    // The scroller's height, kept (from the ResizeObserver's first report on), so that drawing never
    // waits for a layout of the page.
    let height = 0;
    let top = 0;
    let scrollPending = false;
    let blinkPhase = true;
    let shownSpacer = -1;
    let caretX = NaN;
    let caretY = NaN;
    // The text field holds the program's page of lines around the caret, with the caret and the
    // selection where the box has them; while an input method composes, it is the input method's.
    let composing = false;
    let pageText = '';
    let pageSelection = [0, 0];
    let fieldScroll = 0;
    const showSelection = () => {
      // (No destructuring here: Emscripten's optimizer of this script drops it.)
      const from = Math.min(pageSelection[0], pageSelection[1]);
      const to = Math.max(pageSelection[0], pageSelection[1]);
      if (input.selectionStart !== from || input.selectionEnd !== to)
        input.setSelectionRange(from, to, pageSelection[0] > pageSelection[1] ? 'backward' : 'forward');
    };
    const showPage = () => {
      if (input.value !== pageText) input.value = pageText;
      showSelection();
    };
    const rows = [];
    let shownRows = 0;

    const box = {
      element, id, scroller, layer, input, sampleWidth, lineHeight,
      // Only what changed is written: each write makes the browser look at the element again.
      row(i, y, text, selectionLeft, selectionWidth) {
        while (rows.length <= i) {
          const row = Object.assign(document.createElement('div'), { className: 'memo-row' });
          const selection = Object.assign(document.createElement('div'), { className: 'memo-selection' });
          const line = document.createElement('span');
          line.append(document.createTextNode(''));
          selection.hidden = true;
          row.append(selection, line);
          row.style.height = lineHeight + 'px';
          layer.insertBefore(row, caret);
          rows.push({ row, selection, line, y: NaN });
        }
        const r = rows[i];
        if (r.row.hidden) r.row.hidden = false;
        if (r.y !== y) { r.y = y; r.row.style.top = y + 'px'; }
        if (r.line.firstChild.data !== text) r.line.firstChild.data = text;
        if (selectionLeft < 0) {
          if (!r.selection.hidden) r.selection.hidden = true;
        } else {
          r.selection.hidden = false;
          r.selection.style.left = selectionLeft + 'px';
          r.selection.style.width = selectionWidth + 'px';
        }
      },
      rowsShown(count) {
        for (let i = count; i < shownRows; ++i) if (rows[i]) rows[i].row.hidden = true;
        shownRows = count;
      },
      extent(contentHeight, fraction) {
        const spacerHeight = Math.min(contentHeight, maxSpacer);
        if (spacerHeight !== shownSpacer) {
          shownSpacer = spacerHeight;
          spacer.style.height = spacerHeight + 'px';
        }
        const wanted = Math.round(fraction * Math.max(0, spacerHeight - height));
        if (wanted !== top) {
          // Set before the next frame is drawn: setting it now would make the browser lay the page out at once.
          top = wanted;
          if (!scrollPending) requestAnimationFrame(() => {
            scrollPending = false;
            expectedScroll = top;
            scroller.scrollTop = top;
          });
          scrollPending = true;
        }
      },
      // The page of lines for the text field, and the box's selection in it, as offsets there;
      // the field shows the caret's line where the box draws it, for an input method's window.
      page(text) {
        pageText = text;
        if (!composing) showPage();
      },
      select(anchor, caretAt, lineInPage) {
        pageSelection = [anchor, caretAt];
        if (composing) return;
        showSelection();
        const scroll = lineInPage * lineHeight;
        if (scroll !== fieldScroll) input.scrollTop = fieldScroll = scroll;  // a write lays the page out
      },
      caret(x, y, shown) {
        if (caret.hidden === shown) caret.hidden = !shown;
        if (x !== caretX || y !== caretY) {
          caretX = x;
          caretY = y;
          caret.style.transform = `translate(${x}px, ${y}px)`;
          preedit.style.transform = `translate(${x}px, ${y}px)`;
          input.style.top = Math.max(0, Math.min(y, height - lineHeight)) + 'px';
        }
        // A moved caret shows at once: its blinking starts over, by a change of the animation's name.
        blinkPhase = !blinkPhase;
        caret.classList.toggle('blink', blinkPhase);
        caret.classList.toggle('blink-again', !blinkPhase);
      },
      // Where a drop would go; none for x < 0.
      drop(x, y) {
        const shown = x >= 0;
        if (dropCaret.hidden === shown) dropCaret.hidden = !shown;
        if (shown) dropCaret.style.transform = `translate(${x}px, ${y}px)`;
      },
    };
    boxes.set(element, box);

    scroller.addEventListener('scroll', () => {
      const now = scroller.scrollTop;
      if (Math.abs(now - expectedScroll) < 1) { expectedScroll = -1; return; }
      expectedScroll = -1;
      top = now;
      if (!isIdle()) return;
      const room = scroller.scrollHeight - scroller.clientHeight;
      Module.boxScrolled(id, room > 0 ? now / room : 0);
    });

    // The left button places the caret, selects, picks a word, or drags the selection: within
    // the box or to the other box it moves (with Ctrl, or Option on a Mac, it is copied).
    // A finger: a tap places the caret and brings up the keyboard, a long press picks a word, and
    // moving on after it selects; moving at once scrolls, as the browser does it. The mouse events
    // a browser makes of a touch are passed over.
    let lastTouch = 0;
    let touch = null;
    scroller.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'touch' || !isIdle() || input.disabled) return;
      lastTouch = Date.now();
      const at = pointIn(box, event);
      touch = { x: event.clientX, y: event.clientY, at, held: false };
      touch.timer = setTimeout(() => {
        if (!touch || !isIdle()) return;
        touch.held = true;
        Module.boxTouch(id, 1, ...touch.at);
      }, 500);
    });
    scroller.addEventListener('pointermove', (event) => {
      if (!touch || event.pointerType !== 'touch') return;
      lastTouch = Date.now();
      if (touch.held) { if (isIdle()) Module.boxTouch(id, 2, ...pointIn(box, event)); return; }
      if (Math.abs(event.clientX - touch.x) + Math.abs(event.clientY - touch.y) > 10) { clearTimeout(touch.timer); touch = null; }
    });
    scroller.addEventListener('touchmove', (event) => { if (touch && touch.held) event.preventDefault(); }, { passive: false });
    const touchEnded = (event) => {
      if (!touch || event.pointerType !== 'touch') return;
      lastTouch = Date.now();
      clearTimeout(touch.timer);
      const tapped = !touch.held && event.type === 'pointerup';
      if (tapped && isIdle()) Module.boxTouch(id, 0, ...touch.at);
      if (tapped || touch.held) input.focus();  // in the touch's own event, so that the keyboard comes up
      touch = null;
    };
    scroller.addEventListener('pointerup', touchEnded);
    scroller.addEventListener('pointercancel', touchEnded);

    scroller.addEventListener('mousedown', (event) => {
      if (event.button !== 0 || !isIdle() || input.disabled) return;
      if (Date.now() - lastTouch < 1000) { event.preventDefault(); return; }  // a touch's own
      if (event.offsetX >= scroller.clientWidth) return;  // on the scroll bar
      event.preventDefault();
      // The press first, then the focus, whose handler shows the box's selection in the field:
      // the other way round, WebKit hands the old selection back to the box after the press.
      Module.boxMouse(id, 0, ...pointIn(box, event), event.shiftKey, event.detail);
      input.focus();
      let edge = 0;  // the timer that scrolls while a selection is held above or below the text
      let dragging = false;
      let over = null;  // the box under a drag of the selection
      const stopEdge = () => { clearInterval(edge); edge = 0; };
      const dragOver = (e) => {
        const target = boxUnder(e.clientX, e.clientY);
        if (over && over !== target) Module.boxDragLeft(over.id);
        over = target;
        if (over) Module.boxDragOver(over.id, ...pointIn(over, e));
      };
      const move = (e) => {
        if (!isIdle()) return;
        if (dragging) { dragOver(e); return; }
        const result = Module.boxMouse(id, 1, ...pointIn(box, e), true, 0);
        if (result === 1) {
          dragging = true;
          stopEdge();
          Module.boxDragStarted(id);
          dragOver(e);
        } else if (result === 2 && !edge) {
          edge = setInterval(() => { if (!isIdle() || !Module.boxEdgeTick(id)) stopEdge(); }, 50);
        } else if (result !== 2 && edge) {
          stopEdge();
        }
      };
      const up = (e) => {
        window.removeEventListener('mousemove', move);
        window.removeEventListener('mouseup', up);
        stopEdge();
        if (!isIdle()) return;
        if (!dragging) {
          Module.boxMouse(id, 2, ...pointIn(box, e), e.shiftKey, 0);
          return;
        }
        const copy = NuvikPage.mac ? e.altKey : e.ctrlKey;
        // The other box gives the text up only once it went in there: either may find no memory.
        let dropped = false;
        if (over) {
          const text = over === box ? '' : memory.withMemory(() => Module.boxCopy(id, false));
          dropped = (over === box || Boolean(text)) && Module.boxDropText(over.id, text || '', ...pointIn(over, e), copy);
          over.input.focus();
        }
        Module.boxDragEnded(id, dropped && !copy);
      };
      window.addEventListener('mousemove', move);
      window.addEventListener('mouseup', up);
    });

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
    input.addEventListener('compositionstart', () => { composing = true; });
    input.addEventListener('compositionupdate', (event) => {
      preedit.textContent = event.data || '';
      preedit.hidden = !event.data;
    });
    input.addEventListener('compositionend', (event) => {
      composing = false;
      preedit.hidden = true;
      preedit.textContent = '';
      if (event.data && isIdle() && !input.disabled) Module.boxTyped(id, event.data);
      showPage();  // what the composition left in the field goes
    });
    // A selection made in the field itself (a screen reader's, a braille display's routing keys) is
    // the box's; one that the page set itself is passed over.
    const selected = () => {
      if (composing || !isIdle() || document.activeElement !== input) return;
      const backward = input.selectionDirection === 'backward';
      const anchor = backward ? input.selectionEnd : input.selectionStart;
      const caretAt = backward ? input.selectionStart : input.selectionEnd;
      if (anchor !== pageSelection[0] || caretAt !== pageSelection[1]) Module.boxSelectPage(id, anchor, caretAt);
    };
    input.addEventListener('select', selected);
    input.addEventListener('selectionchange', selected);
    // Focused again (after a dialog, say), the field shows the box's selection, whatever the
    // browser made of its own meanwhile.
    input.addEventListener('focus', () => { if (!composing) showSelection(); });
    document.addEventListener('selectionchange', () => { if (document.activeElement === input) selected(); });
    // A cut deletes the selection only once the browser holds it as a string.
    const copy = (cut) => (event) => {
      event.preventDefault();
      if (!isIdle()) return;
      const text = memory.withMemory(() => Module.boxCopy(id, false));
      if (!text) return;
      event.clipboardData.setData('text/plain', text);
      if (cut) Module.boxInput(id, 'deleteByCut', '', 0, 0);
    };
    input.addEventListener('copy', copy(false));
    input.addEventListener('cut', copy(true));

    // A text or a text file from outside dropped on the box goes in at the drop point, selected.
    element.addEventListener('dragover', (event) => {
      if (!isIdle() || input.disabled) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      Module.boxDragOver(id, ...pointIn(box, event));
    });
    element.addEventListener('dragleave', (event) => {
      if (isIdle() && !element.contains(event.relatedTarget)) Module.boxDragLeft(id);
    });
    element.addEventListener('drop', (event) => {
      event.preventDefault();
      if (!isIdle() || input.disabled) return;
      const at = pointIn(box, event);
      const x = at[0];
      const y = at[1];
      const file = event.dataTransfer.files[0];
      if (file) {
        file.arrayBuffer().then((bytes) => { if (isIdle()) { Module.boxDropFile(id, new Uint8Array(bytes), x, y); input.focus(); } },
          (error) => { if (!(error instanceof RangeError)) throw error; Module.reportOutOfMemory(); });
        return;
      }
      const text = event.dataTransfer.getData('text/plain');
      if (text) { Module.boxDropText(id, text, x, y, false); input.focus(); }
      else Module.boxDragLeft(id);
    });
    new ResizeObserver(() => {
      height = scroller.clientHeight;
      if (isIdle()) Module.boxResized(id);
    }).observe(scroller);
    return box;
  }

  return textBox;
})();

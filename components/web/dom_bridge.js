// The page's side of the component layer: the events of the elements that the program's
// views build, the notice dialog, the busy state, and pauses for a repaint. The program
// runs one handler at a time: while one runs (also while it waits for a repaint or for
// the OK of a notice), the page takes no other input, as the window takes none.
Module.nuvik = (() => {
  let running = false;  // a handler runs
  let hasEnded = false;
  let noticeOpen = false;

  function idle() { return !running && !hasEnded; }

  // Runs an export that may run a handler; it may pause for the browser on the way.
  async function run(name, ...args) {
    if (!idle()) return;
    running = true;
    try {
      await Module.ccall(name, null, args.map(() => 'number'), args, { async: true });
    } finally {
      running = false;
    }
  }

  // A click on the button of view `id`; the promise is kept when its handler has returned.
  function click(id) { return run('nuvik_click', id); }

  function viewIdOf(element) {
    const view = element && element.closest ? element.closest('[data-view]') : null;
    return view ? Number(view.dataset.view) : -1;
  }

  // Tab and Shift+Tab go round the form's controls in their tab order, passing over disabled ones.
  function moveFocus(back) {
    const chain = [...document.querySelectorAll('.form [data-tab-order]')]
      .filter((e) => !e.disabled)
      .sort((a, b) => a.dataset.tabOrder - b.dataset.tabOrder);
    if (chain.length === 0) return;
    const at = chain.indexOf(document.activeElement);
    const next = at < 0 ? (back ? chain.length - 1 : 0) : (at + (back ? chain.length - 1 : 1)) % chain.length;
    chain[next].focus();
  }

  // Enter, Esc and the access keys go to the form first; the rest to the focused box or the browser.
  document.addEventListener('keydown', (event) => {
    if (hasEnded || noticeOpen) return;
    // A key of an input method's composition (a virtual keyboard's too) is the input method's.
    if (event.isComposing || event.keyCode === 229) return;
    if (running) { event.preventDefault(); return; }
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      moveFocus(event.shiftKey);
      return;
    }
    const focusId = viewIdOf(document.activeElement);
    // The letter as the keyboard's layout names it; the key's place where Alt makes it another sign.
    const letter = /^[a-z]$/i.test(event.key) ? event.key.toUpperCase() : (/^Key([A-Z])$/.exec(event.code) || [])[1] || '';
    const action = Module.formKey(event.key, letter, event.ctrlKey, event.altKey,
                                  event.shiftKey, event.metaKey, focusId);
    if (action === -1) {
      // The box's own keys. Its clipboard's keys are the browser's to carry out: they come back as
      // the copy, cut and paste events, through which alone a page may reach the clipboard.
      const box = document.activeElement;
      if (box && box.classList.contains('memo-input') &&
          Module.boxKey(focusId, event.key, letter, event.ctrlKey, event.altKey, event.shiftKey, event.metaKey) === 1)
        event.preventDefault();
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    if (action >= 0) click(action);
  }, true);

  // A cell's width comes from the width of `sample` in the box's font, the line's height from the font's own.
  // The width is the face's own, measured a hundred times as large: an engine that rounds the advance
  // of a hinted face to whole pixels (WebKitGTK) would wrap at other columns than the window; its
  // rows are drawn with a letter spacing that makes up the difference.
  function measureFont(element, font, sample) {
    const canvas = document.createElement('canvas').getContext('2d');
    canvas.font = font.replace(/([\d.]+)px/, (_, size) => `${size * 100}px`);
    const sampleWidth = canvas.measureText(sample).width / 100;
    canvas.font = font;
    const metrics = canvas.measureText(sample);
    const letterSpacing = (sampleWidth - metrics.width) / sample.length;
    // The face's own height, with no layout of the page (a probe in the page would lay it out anew
    // for each box, while the window is still being built).
    let lineHeight = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
    if (!(lineHeight > 0)) {
      const probe = document.createElement('span');
      probe.textContent = 'Mg';
      probe.style.font = font;
      probe.style.lineHeight = 'normal';
      probe.style.position = 'absolute';
      probe.style.visibility = 'hidden';
      element.appendChild(probe);
      lineHeight = probe.getBoundingClientRect().height;
      probe.remove();
    }
    return { sampleWidth, lineHeight: Math.max(1, Math.round(lineHeight)), letterSpacing };
  }

  // The page's text boxes by element, for a drag of a selection from one box to another.
  const boxes = new Map();

  // A string the browser found no memory for (a selection too long for one) is the program's
  // out-of-memory error, and nothing happens; undefined then.
  function withMemory(make) {
    try {
      return make();
    } catch (error) {
      if (!(error instanceof RangeError)) throw error;
      Module.reportOutOfMemory();
      return undefined;
    }
  }

  // A text of the page written into memory the program allocated for it (see Utf8OfPage).
  const utf8Length = (text) => Module.lengthBytesUTF8(text);
  const writeUtf8 = (text, at, size) => Module.stringToUTF8(text, at, size + 1);
  const writeBytes = (bytes, at) => Module.HEAPU8.set(bytes, at);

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
    const { sampleWidth, lineHeight, letterSpacing } = measureFont(element, font, sample);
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
      if (!idle()) return;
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
      if (event.pointerType !== 'touch' || !idle() || input.disabled) return;
      lastTouch = Date.now();
      const at = pointIn(box, event);
      touch = { x: event.clientX, y: event.clientY, at, held: false };
      touch.timer = setTimeout(() => {
        if (!touch || !idle()) return;
        touch.held = true;
        Module.boxTouch(id, 1, ...touch.at);
      }, 500);
    });
    scroller.addEventListener('pointermove', (event) => {
      if (!touch || event.pointerType !== 'touch') return;
      lastTouch = Date.now();
      if (touch.held) { if (idle()) Module.boxTouch(id, 2, ...pointIn(box, event)); return; }
      if (Math.abs(event.clientX - touch.x) + Math.abs(event.clientY - touch.y) > 10) { clearTimeout(touch.timer); touch = null; }
    });
    scroller.addEventListener('touchmove', (event) => { if (touch && touch.held) event.preventDefault(); }, { passive: false });
    const touchEnded = (event) => {
      if (!touch || event.pointerType !== 'touch') return;
      lastTouch = Date.now();
      clearTimeout(touch.timer);
      const tapped = !touch.held && event.type === 'pointerup';
      if (tapped && idle()) Module.boxTouch(id, 0, ...touch.at);
      if (tapped || touch.held) input.focus();  // in the touch's own event, so that the keyboard comes up
      touch = null;
    };
    scroller.addEventListener('pointerup', touchEnded);
    scroller.addEventListener('pointercancel', touchEnded);

    scroller.addEventListener('mousedown', (event) => {
      if (event.button !== 0 || !idle() || input.disabled) return;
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
        if (!idle()) return;
        if (dragging) { dragOver(e); return; }
        const result = Module.boxMouse(id, 1, ...pointIn(box, e), true, 0);
        if (result === 1) {
          dragging = true;
          stopEdge();
          Module.boxDragStarted(id);
          dragOver(e);
        } else if (result === 2 && !edge) {
          edge = setInterval(() => { if (!idle() || !Module.boxEdgeTick(id)) stopEdge(); }, 50);
        } else if (result !== 2 && edge) {
          stopEdge();
        }
      };
      const up = (e) => {
        window.removeEventListener('mousemove', move);
        window.removeEventListener('mouseup', up);
        stopEdge();
        if (!idle()) return;
        if (!dragging) {
          Module.boxMouse(id, 2, ...pointIn(box, e), e.shiftKey, 0);
          return;
        }
        const copy = Module.nuvik.mac ? e.altKey : e.ctrlKey;
        // The other box gives the text up only once it went in there: either may find no memory.
        let dropped = false;
        if (over) {
          const text = over === box ? '' : withMemory(() => Module.boxCopy(id, false));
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
      if (!idle() || input.disabled) return;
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
      if (event.data && idle() && !input.disabled) Module.boxTyped(id, event.data);
      showPage();  // what the composition left in the field goes
    });
    // A selection made in the field itself (a screen reader's, a braille display's routing keys) is
    // the box's; one that the page set itself is passed over.
    const selected = () => {
      if (composing || !idle() || document.activeElement !== input) return;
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
      if (!idle()) return;
      const text = withMemory(() => Module.boxCopy(id, false));
      if (!text) return;
      event.clipboardData.setData('text/plain', text);
      if (cut) Module.boxInput(id, 'deleteByCut', '', 0, 0);
    };
    input.addEventListener('copy', copy(false));
    input.addEventListener('cut', copy(true));

    // A text or a text file from outside dropped on the box goes in at the drop point, selected.
    element.addEventListener('dragover', (event) => {
      if (!idle() || input.disabled) return;
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
      Module.boxDragOver(id, ...pointIn(box, event));
    });
    element.addEventListener('dragleave', (event) => {
      if (idle() && !element.contains(event.relatedTarget)) Module.boxDragLeft(id);
    });
    element.addEventListener('drop', (event) => {
      event.preventDefault();
      if (!idle() || input.disabled) return;
      const [x, y] = pointIn(box, event);
      const file = event.dataTransfer.files[0];
      if (file) {
        file.arrayBuffer().then((bytes) => { if (idle()) { Module.boxDropFile(id, new Uint8Array(bytes), x, y); input.focus(); } },
          (error) => { if (!(error instanceof RangeError)) throw error; Module.reportOutOfMemory(); });
        return;
      }
      const text = event.dataTransfer.getData('text/plain');
      if (text) { Module.boxDropText(id, text, x, y, false); input.focus(); }
      else Module.boxDragLeft(id);
    });
    new ResizeObserver(() => {
      height = scroller.clientHeight;
      if (idle()) Module.boxResized(id);
    }).observe(scroller);
    return box;
  }

  // Texts in elements of one font. A text wider than its element's room, which the element elides,
  // gets the whole as the element's tooltip, as in the window. The width is measured on a canvas,
  // with no layout; a tooltip on every element would make the browser restyle each one at each change.
  function fittedTexts(font) {
    const measure = document.createElement('canvas').getContext('2d');
    measure.font = font;
    const tip = (element, text, room) => {
      const whole = text && measure.measureText(text).width > room ? text : '';
      if (whole) element.title = whole;
      else if (element.hasAttribute('title')) element.removeAttribute('title');
    };
    return {
      tip,
      // A cell's text changes its one text node alone.
      show(cell, text, room) {
        const node = cell.firstChild || cell.appendChild(document.createTextNode(''));
        node.data = text;
        tip(cell, text, room);
      },
    };
  }

  // A program's write into a box, told once to screen readers when it is shown, politely.
  // The writes that one flush shows are told together; the same message again is a new one, so
  // the region is emptied first.
  let liveRegion = null;
  let told = [];
  function announce(name, characters) {
    if (!liveRegion) {
      liveRegion = Object.assign(document.createElement('div'), { className: 'announcer' });
      liveRegion.setAttribute('aria-live', 'polite');
      document.body.appendChild(liveRegion);
    }
    if (told.length === 0) {
      liveRegion.textContent = '';
      setTimeout(() => { liveRegion.textContent = told.join('. '); told = []; }, 50);
    }
    told.push(`${name}: ${characters} Zeichen`);
  }

  // The rows of a grid of fixed-size cells, with the roles of a table; the cells by row, then column.
  function gridCells(body, rows, columns, fixedRows, fixedColumns) {
    const cells = [];
    for (let row = 0; row < rows; ++row) {
      const line = Object.assign(document.createElement('div'), { className: row < fixedRows ? 'grid-row fixed-row' : 'grid-row' });
      line.setAttribute('role', 'row');
      for (let column = 0; column < columns; ++column) {
        const cell = document.createElement('div');
        cell.className = column < fixedColumns ? 'grid-cell fixed-col' : row < fixedRows ? 'grid-cell fixed' : 'grid-cell';
        cell.setAttribute('role', row < fixedRows ? 'columnheader' : column < fixedColumns ? 'rowheader' : 'cell');
        line.appendChild(cell);
        cells.push(cell);
      }
      body.appendChild(line);
    }
    return cells;
  }

  function button(element, id) {
    element.addEventListener('click', () => click(id));
  }

  // The notice and the error box: a modal dialog with one OK button.
  function notice(text, caption, error) {
    return new Promise((resolve) => {
      const before = document.activeElement;
      const dialog = Object.assign(document.createElement('dialog'), { className: error ? 'notice error' : 'notice' });
      const title = Object.assign(document.createElement('div'), { className: 'notice-title', textContent: caption });
      const message = Object.assign(document.createElement('p'), { className: 'notice-text', textContent: text });
      const ok = Object.assign(document.createElement('button'), { type: 'button', className: 'button', textContent: 'OK' });
      dialog.setAttribute('aria-labelledby', 'notice-title');
      title.id = 'notice-title';
      dialog.append(title, message, ok);
      ok.addEventListener('click', () => dialog.close());
      dialog.addEventListener('close', () => {
        noticeOpen = false;
        dialog.remove();
        if (before && before.focus) before.focus();
        resolve();
      }, { once: true });
      document.body.appendChild(dialog);
      noticeOpen = true;
      dialog.showModal();
      ok.focus();
    });
  }

  // Waits until the browser has drawn a frame, so that what the handler wrote shows.
  function afterPaint() {
    return new Promise((resolve) => {
      if (document.visibilityState === 'hidden') setTimeout(resolve, 0);
      else requestAnimationFrame(() => setTimeout(resolve, 0));
    });
  }

  function busy(on) { document.documentElement.classList.toggle('busy', on); }

  // The page's title and, from the style sheet's property that holds the icon, its tab's icon.
  function titled(caption, iconProperty) {
    document.title = caption;
    const icon = /^url\("(.*)"\)$/.exec(getComputedStyle(document.documentElement).getPropertyValue(iconProperty).trim());
    if (!icon) return;
    const link = document.querySelector('link[rel=icon]') || document.head.appendChild(document.createElement('link'));
    link.rel = 'icon';
    link.href = icon[1];
  }

  function ended(form, caption) {
    hasEnded = true;
    busy(false);
    const page = document.createElement('div');
    page.className = 'ended';
    page.setAttribute('role', 'status');
    const text = document.createElement('p');
    text.textContent = caption + ' ist beendet.';
    const again = Object.assign(document.createElement('button'), { type: 'button', className: 'button', textContent: 'Neu starten' });
    again.addEventListener('click', () => location.reload());
    const hint = document.createElement('p');
    hint.textContent = 'Neu laden startet das Programm wieder.';
    page.append(text, hint, again);
    form.replaceWith(page);
    document.documentElement.dataset.state = 'ended';
    again.focus();
  }

  // Work posted by the program runs once the page is idle again.
  function post() {
    const attempt = () => {
      if (hasEnded) return;
      if (running) setTimeout(attempt, 10);
      else run('nuvik_run_posted');
    };
    setTimeout(attempt, 0);
  }

  // A Mac's keys: Cmd where others press Ctrl.
  const mac = /^(Mac|iPhone|iPad|iPod)/.test(navigator.platform || '');

  return { textBox, fittedTexts, gridCells, announce, button, notice, afterPaint, busy, titled, ended, post, isIdle: idle, click, mac,
    utf8Length, writeUtf8, writeBytes };
})();

// The page starts once its fonts are there, so that the boxes measure the faces they draw with.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  addRunDependency('nuvik-fonts');
  const list = document.getElementById('design-faces');
  const faces = list ? JSON.parse(list.textContent) : [];
  Promise.all(faces.map((face) => document.fonts.load(face))).catch(() => {}).finally(() => removeRunDependency('nuvik-fonts'));
});
Module.postRun = Module.postRun || [];
Module.postRun.push(() => {
  Module.nuvik.readyAt = performance.now();  // since the navigation started
  // Once the program runs, its files are kept for a start with no network.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  document.documentElement.dataset.state = document.documentElement.dataset.state || 'ready';
});

// Texts of fixed places: the cells of a grid, with the roles of a table, and texts that their
// element elides, whole in its tooltip.

// Texts in elements of one font. A text wider than its element's room, which the element elides,
// gets the whole as the element's tooltip, as in the window. The width is measured on a canvas,
// with no layout; a tooltip on every element would make the browser restyle each one at each change.
NuvikPage.fittedTexts = (font) => {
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
};

// The rows of a grid of fixed-size cells, with the roles of a table; the cells by row, then column.
NuvikPage.gridCells = (body, rows, columns, fixedRows, fixedColumns) => {
  const cells = [];
  for (let row = 0; row < rows; ++row) {
    const line = document.createElement('div');
    line.className = row < fixedRows ? 'grid-row fixed-row' : 'grid-row';
    line.setAttribute('role', 'row');
    for (let column = 0; column < columns; ++column) {
      const cell = document.createElement('div');
      if (column < fixedColumns) cell.className = 'grid-cell fixed-col';
      else cell.className = row < fixedRows ? 'grid-cell fixed' : 'grid-cell';
      if (row < fixedRows) cell.setAttribute('role', 'columnheader');
      else cell.setAttribute('role', column < fixedColumns ? 'rowheader' : 'cell');
      line.appendChild(cell);
      cells.push(cell);
    }
    body.appendChild(line);
  }
  return cells;
};

// What the user does in a grid: a click on a cell, or the arrow keys, Page Up and Down, Home and End
// while it has the focus, make another cell the current one; the program decides which. The
// current cell is scrolled into sight once the program has marked it.
NuvikPage.gridEvents = (element, id) => {
  element.addEventListener('click', (event) => {
    const cell = event.target.closest && event.target.closest('.grid-cell');
    if (!cell || !NuvikPage.program.isIdle()) return;
    const row = cell.parentElement;
    Module.gridSelect(id, [...row.children].indexOf(cell), [...row.parentElement.children].indexOf(row));
  });
  element.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey || !NuvikPage.program.isIdle()) return;
    if (Module.gridKey(id, event.key)) event.preventDefault();
  });
};

// Shows a grid's current cell (its class, and aria-current for screen readers), in sight.
NuvikPage.gridCurrent = (cell, current) => {
  cell.classList.toggle('current', current);
  if (current) cell.setAttribute('aria-current', 'true');
  else cell.removeAttribute('aria-current');
  // A table that is not drawn (the warm-up's) is not scrolled: that would lay the page out at once.
  if (current && cell.scrollIntoView && getComputedStyle(cell).visibility !== 'hidden')
    cell.scrollIntoView({ block: 'nearest' });
};

// On a touch screen no pointer rests over an element, so a tooltip never shows: a long press on
// an element that has one (an elided heading, count or panel) shows its text whole beside it,
// until the finger lifts and a moment after; a finger that moves is scrolling, and shows nothing.
NuvikPage.touchTips = () => {
  const hold = 500; // ms, as long as a phone's own long press
  const linger = 1500;
  let timer = 0;
  let hideTimer = 0;
  let start = null;
  let tip = null;
  const hide = () => {
    clearTimeout(hideTimer);
    if (tip) tip.hidden = true;
  };
  const show = (element) => {
    if (!tip) {
      tip = Object.assign(document.createElement('div'), { className: 'touch-tip' });
      tip.setAttribute('role', 'tooltip');
      document.body.appendChild(tip);
    }
    tip.textContent = element.title;
    tip.hidden = false;
    const r = element.getBoundingClientRect();
    const width = tip.offsetWidth;
    const left = Math.max(
      4,
      Math.min(r.left + r.width / 2 - width / 2, document.documentElement.clientWidth - width - 4),
    );
    // Above the finger where there is room, else below the element.
    const above = r.top - tip.offsetHeight - 8;
    tip.style.left = `${left + scrollX}px`;
    tip.style.top = `${(above >= 0 ? above : r.bottom + 8) + scrollY}px`;
  };
  document.addEventListener(
    'touchstart',
    (event) => {
      hide();
      clearTimeout(timer);
      const element = event.target.closest && event.target.closest('[title]');
      if (!element || event.touches.length !== 1) return;
      start = [event.touches[0].clientX, event.touches[0].clientY];
      timer = setTimeout(() => show(element), hold);
    },
    { passive: true },
  );
  document.addEventListener(
    'touchmove',
    (event) => {
      const touch = event.touches[0];
      if (start && touch && Math.hypot(touch.clientX - start[0], touch.clientY - start[1]) > 10) {
        clearTimeout(timer);
        hide();
      }
    },
    { passive: true },
  );
  const lifted = () => {
    clearTimeout(timer);
    start = null;
    if (tip && !tip.hidden) hideTimer = setTimeout(hide, linger);
  };
  document.addEventListener('touchend', lifted, { passive: true });
  document.addEventListener('touchcancel', lifted, { passive: true });
  // The long press that shows a tip opens no menu of the browser's.
  document.addEventListener('contextmenu', (event) => {
    if (tip && !tip.hidden) event.preventDefault();
  });
};

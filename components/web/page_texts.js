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
  if (current && cell.scrollIntoView) cell.scrollIntoView({ block: 'nearest' });
};

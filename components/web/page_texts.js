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

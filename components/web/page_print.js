// The page's print: the worksheet of the form's work, drawn by the program (sheet_print.cpp) into the
// print's sheet, which alone shows in print (the page's style sheet hides the rest there). The
// program draws it for its own print (Ctrl+P, the bar's Drucken) and for the browser's, as the
// browser starts to lay the page out for print; with no worksheet yet the sheet holds the page's
// note of when there is one. Exercise or solution, as the page has chosen.
NuvikPage.printing = (() => {
  const program = NuvikPage.program;
  const state = { solution: false, ready: false };
  const listeners = [];
  let sheet = null;
  let note = [];
  let paper = null;

  // The page's own sheet (.print-sheet, holding its note), or one made here.
  function sheetElement() {
    if (!sheet) {
      sheet = document.querySelector('.print-sheet');
      if (!sheet)
        sheet = document.body.appendChild(Object.assign(document.createElement('div'), { className: 'print-sheet' }));
      note = [...sheet.childNodes];
    }
    return sheet;
  }

  // The @page rule of the sheet's paper, which the program writes.
  function paperStyle() {
    if (!paper) paper = document.head.appendChild(document.createElement('style'));
    return paper;
  }

  function showNote(text) {
    paperStyle().textContent = '';
    if (text === undefined) sheetElement().replaceChildren(...note);
    else
      sheetElement().replaceChildren(
        Object.assign(document.createElement('p'), { className: 'print-note', textContent: text }),
      );
  }

  // The browser's own print (its menu, window.print()): the sheet of the work as it is. While a
  // handler runs, the program's own print has drawn it already, or the work is half done.
  window.addEventListener('beforeprint', () => {
    if (!program.isIdle()) return;
    const drawn = Module.sheetForPrint(sheetElement(), paperStyle(), state.solution);
    if (drawn !== true) showNote(drawn === false ? undefined : drawn);
  });
  // Printed: the sheet's blocks go, and the note is back.
  window.addEventListener('afterprint', () => showNote());

  // The program's print, once the sheet is drawn: the sheet's faces there, then the print dialog.
  async function printSheet() {
    const fonts = new Set([...sheetElement().querySelectorAll('.sheet-cell')].map((cell) => cell.style.font));
    await Promise.all([...fonts].map((font) => document.fonts.load(font))).catch(() => {});
    window.print();
  }

  // The program tells after every handler whether there is a worksheet to print.
  function sheetReady(ready) {
    if (ready === state.ready) return;
    state.ready = ready;
    for (const listener of listeners) listener(ready);
  }

  return {
    state,
    sheetElement,
    paperStyle,
    printSheet,
    sheetReady,
    // The kind that the page's print and the browser's take: the solution, or the exercise.
    choose: (solution) => {
      state.solution = solution;
    },
    onReady: (listener) => listeners.push(listener),
    // The print as a handler of the form, as Ctrl+P runs it.
    print: () => program.run('nuvik_print'),
  };
})();

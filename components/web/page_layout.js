// The window's layout on a screen too narrow for its design: the controls flow into one column in
// their reading order (the order in which the program makes their elements), the boxes take the
// width and wrap at it, and every target is large enough for a finger. Where the design fits, it
// stays exactly as it is. The boxes follow their new size by their own ResizeObserver, keeping the
// caret, the selection and the text at the top.
// The program chooses before it builds the window's controls (`designWidth`: the client area's
// width in the design), so that a phone lays the page out once, in one column.
NuvikPage.layout = (form, designWidth) => {
  // The design's width in its frame, with the page's margin on either side and room for a scroll bar.
  const frame = getComputedStyle(form);
  const body = getComputedStyle(document.body);
  const needed =
    designWidth +
    parseFloat(frame.borderLeftWidth) +
    parseFloat(frame.borderRightWidth) +
    parseFloat(body.paddingLeft) +
    parseFloat(body.paddingRight) +
    16;
  const narrow = matchMedia(`(max-width: ${Math.ceil(needed) - 0.02}px)`);
  // A print lays the page out at the paper's width (Chromium tells so): the window, which the print
  // does not show, keeps its layout, so that its boxes keep their lines.
  const printing = matchMedia('print');
  const apply = () => {
    if (!printing.matches) document.documentElement.classList.toggle('narrow', narrow.matches);
  };
  apply();
  narrow.addEventListener('change', apply);
  const viewport = window.visualViewport;
  if (viewport) viewport.addEventListener('resize', () => NuvikPage.caretInView(viewport));
  NuvikPage.touchTips();
};

// While a soft keyboard is up, what is left of the screen (the visual viewport) is smaller than the
// page's: the page scrolls so that the focused box's caret stays above the keyboard.
NuvikPage.caretInView = (viewport) => {
  const focused = document.activeElement;
  const memo = focused && focused.closest && focused.closest('.memo');
  if (!memo) return;
  const caret = memo.querySelector('.memo-caret').getBoundingClientRect();
  const margin = 8;
  const top = viewport.offsetTop + margin;
  const bottom = viewport.offsetTop + viewport.height - margin;
  if (caret.bottom > bottom) window.scrollBy(0, Math.min(caret.bottom - bottom, caret.top - top));
  else if (caret.top < top) window.scrollBy(0, caret.top - top);
};

// A text box's scrolling: the spacer as tall as the text, the scroller's place set from the program's
// fraction, a scroll by the user told to the program, and the scroller's height kept.
NuvikPage.TextBoxScroll = class {
  constructor(scroller, spacer, id) {
    this.scroller = scroller;
    this.spacer = spacer;
    this.id = id;
    // The scroller's height, kept (from the ResizeObserver's first report on), so that drawing never
    // waits for a layout of the page.
    this.height = 0;
    // The scroll position wanted; whether a frame will set it; the one it set, whose scroll event is
    // the page's own (-1: none).
    this.top = 0;
    this.pending = false;
    this.expected = -1;
    this.spacerShown = -1;
    // A change of the box's size moves the scroll position by itself (a taller box may hold less
    // of a scroll); until the program has taken the new size in, that is no scroll of the user's.
    this.resizing = false;
  }

  // Sets the scroll position wanted before the next frame is drawn: setting it now would make the
  // browser lay the page out at once.
  setBeforeNextFrame() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.expected = this.top;
      this.scroller.scrollTop = this.top;
    });
  }

  // The text's height and the fraction of it scrolled past.
  extent(contentHeight, fraction) {
    const maxSpacer = 8e6; // browsers limit an element's height; longer texts scroll in proportion
    const spacerHeight = Math.min(contentHeight, maxSpacer);
    if (spacerHeight !== this.spacerShown) {
      this.spacerShown = spacerHeight;
      this.spacer.style.height = spacerHeight + 'px';
    }
    const wanted = Math.round(fraction * Math.max(0, spacerHeight - this.height));
    if (wanted !== this.top) {
      this.top = wanted;
      this.setBeforeNextFrame();
    }
  }

  // A scroll that the page did not set itself goes to the program, as a fraction of the room.
  observe() {
    const scroller = this.scroller;
    scroller.addEventListener('scroll', () => {
      const now = scroller.scrollTop;
      const own = Math.abs(now - this.expected) < 1;
      this.expected = -1;
      if (own) return;
      if (this.resizing) {
        if (Math.abs(now - this.top) >= 1) this.setBeforeNextFrame();
        return;
      }
      this.top = now;
      if (!NuvikPage.program.isIdle()) return;
      const room = scroller.scrollHeight - scroller.clientHeight;
      Module.boxScrolled(this.id, room > 0 ? now / room : 0);
    });
  }

  observeSize() {
    this.sizes = new ResizeObserver(() => {
      this.height = this.scroller.clientHeight;
      this.resizing = true;
      requestAnimationFrame(() => {
        this.resizing = false;
      });
      if (NuvikPage.program.isIdle()) Module.boxResized(this.id);
    });
    this.sizes.observe(this.scroller);
  }

  stop() {
    this.sizes.disconnect();
  }
};

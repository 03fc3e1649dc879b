// A text box under the left button and a finger. The button places the caret, selects, picks a
// word, or drags the selection: within the box or to the other box it moves (with Ctrl, or Option
// on a Mac, it is copied). A finger: a tap places the caret and brings up the keyboard, a long
// press picks a word, and moving on after it selects; moving at once scrolls, as the browser does
// it. The mouse events a browser makes of a touch are passed over.
NuvikPage.textBoxGestures = (() => {
  const isIdle = () => NuvikPage.program.isIdle();
  const pointIn = (box, event) => NuvikPage.textBoxes.pointIn(box, event);

  // A finger on the box: where it came down (on the page and in the text), whether it was held
  // long enough to pick a word, and the timer that finds that out.
  class TouchGesture {
    constructor(box) {
      this.box = box;
      this.touch = null;
      this.last = 0; // when the last touch event came
    }

    // Whether the finger was held long enough to pick a word: moving on selects, and does not scroll.
    held() {
      return Boolean(this.touch && this.touch.held);
    }

    // Whether a mouse event may be one the browser made of a touch.
    recent() {
      return Date.now() - this.last < 1000;
    }

    down(event) {
      const box = this.box;
      if (event.pointerType !== 'touch' || !isIdle() || box.input.disabled) return;
      this.last = Date.now();
      const at = pointIn(box, event);
      this.touch = { x: event.clientX, y: event.clientY, at, held: false };
      this.touch.timer = setTimeout(() => {
        const touch = this.touch;
        if (!touch || !isIdle()) return;
        touch.held = true;
        Module.boxTouch(box.id, 1, ...touch.at);
      }, 500);
    }

    move(event) {
      const touch = this.touch;
      if (!touch || event.pointerType !== 'touch') return;
      this.last = Date.now();
      if (touch.held) {
        if (isIdle()) Module.boxTouch(this.box.id, 2, ...pointIn(this.box, event));
        return;
      }
      if (Math.abs(event.clientX - touch.x) + Math.abs(event.clientY - touch.y) > 10) {
        clearTimeout(touch.timer);
        this.touch = null;
      }
    }

    ended(event) {
      const touch = this.touch;
      if (!touch || event.pointerType !== 'touch') return;
      this.last = Date.now();
      clearTimeout(touch.timer);
      const tapped = !touch.held && event.type === 'pointerup';
      if (tapped && isIdle()) Module.boxTouch(this.box.id, 0, ...touch.at);
      if (tapped || touch.held) this.box.input.focus(); // in the touch's own event, so that the keyboard comes up
      this.touch = null;
    }
  }

  // A press of the left button in the box, until its release: a selection held above or below the
  // text scrolls on (by a timer), and a drag of the selection goes to the box under the pointer.
  class Press {
    constructor(box) {
      this.box = box;
      this.edge = 0; // the timer that scrolls while a selection is held above or below the text
      this.dragging = false;
      this.over = null; // the box under a drag of the selection
      this.moved = (event) => this.move(event);
      this.released = (event) => this.up(event);
      window.addEventListener('mousemove', this.moved);
      window.addEventListener('mouseup', this.released);
    }

    stopEdge() {
      clearInterval(this.edge);
      this.edge = 0;
    }

    dragOver(event) {
      const target = NuvikPage.textBoxes.under(event.clientX, event.clientY);
      if (this.over && this.over !== target) Module.boxDragLeft(this.over.id);
      this.over = target;
      if (this.over) Module.boxDragOver(this.over.id, ...pointIn(this.over, event));
    }

    move(event) {
      if (!isIdle()) return;
      if (this.dragging) {
        this.dragOver(event);
        return;
      }
      const id = this.box.id;
      const result = Module.boxMouse(id, 1, ...pointIn(this.box, event), true, 0);
      if (result === 1) {
        this.dragging = true;
        this.stopEdge();
        Module.boxDragStarted(id);
        this.dragOver(event);
      } else if (result === 2 && !this.edge) {
        this.edge = setInterval(() => {
          if (!isIdle() || !Module.boxEdgeTick(id)) this.stopEdge();
        }, 50);
      } else if (result !== 2 && this.edge) {
        this.stopEdge();
      }
    }

    up(event) {
      const box = this.box;
      window.removeEventListener('mousemove', this.moved);
      window.removeEventListener('mouseup', this.released);
      this.stopEdge();
      if (!isIdle()) return;
      if (!this.dragging) {
        Module.boxMouse(box.id, 2, ...pointIn(box, event), event.shiftKey, 0);
        return;
      }
      const copy = NuvikPage.mac ? event.altKey : event.ctrlKey;
      // The other box gives the text up only once it went in there: either may find no memory.
      let dropped = false;
      const over = this.over;
      if (over) {
        const text = over === box ? '' : NuvikPage.memory.withMemory(() => Module.boxCopy(box.id, false));
        dropped =
          (over === box || Boolean(text)) && Module.boxDropText(over.id, text || '', ...pointIn(over, event), copy);
        over.input.focus();
      }
      Module.boxDragEnded(box.id, dropped && !copy);
    }
  }

  return (box) => {
    const scroller = box.scroller;
    const input = box.input;
    const touch = new TouchGesture(box);
    scroller.addEventListener('pointerdown', (event) => touch.down(event));
    scroller.addEventListener('pointermove', (event) => touch.move(event));
    scroller.addEventListener(
      'touchmove',
      (event) => {
        if (touch.held()) event.preventDefault();
      },
      { passive: false },
    );
    scroller.addEventListener('pointerup', (event) => touch.ended(event));
    scroller.addEventListener('pointercancel', (event) => touch.ended(event));

    scroller.addEventListener('mousedown', (event) => {
      if (event.button !== 0 || !isIdle() || input.disabled) return;
      if (touch.recent()) {
        event.preventDefault(); // a touch's own
        return;
      }
      if (event.offsetX >= scroller.clientWidth) return; // on the scroll bar
      event.preventDefault();
      // The press first, then the focus, whose handler shows the box's selection in the field:
      // the other way round, WebKit hands the old selection back to the box after the press.
      Module.boxMouse(box.id, 0, ...pointIn(box, event), event.shiftKey, event.detail);
      input.focus();
      new Press(box);
    });
  };
})();

// What the page tells: the notice and the error box, a modal dialog with one OK button, and a
// program's write into a box, told to screen readers through a polite live region.

// The notice and the error box; the promise is kept once it is closed.
NuvikPage.notice = (text, caption, error) =>
  new Promise((resolve) => {
    const program = NuvikPage.program;
    const before = document.activeElement;
    const dialog = Object.assign(document.createElement('dialog'), { className: error ? 'notice error' : 'notice' });
    const title = Object.assign(document.createElement('div'), { className: 'notice-title', textContent: caption });
    const message = Object.assign(document.createElement('p'), { className: 'notice-text', textContent: text });
    const ok = Object.assign(document.createElement('button'), { type: 'button', className: 'button' });
    ok.textContent = 'OK';
    dialog.setAttribute('aria-labelledby', 'notice-title');
    title.id = 'notice-title';
    dialog.append(title, message, ok);
    ok.addEventListener('click', () => dialog.close());
    // In the middle of what the user sees (the visual viewport, which a zoom or a soft keyboard
    // makes smaller than the page's), and the view does not move for it, nor when the focus goes back.
    const viewport = window.visualViewport;
    const centre = () => {
      dialog.style.margin = '0';
      dialog.style.left = `${viewport.offsetLeft + viewport.width / 2}px`;
      dialog.style.top = `${viewport.offsetTop + viewport.height / 2}px`;
      dialog.style.transform = 'translate(-50%, -50%)';
    };
    if (viewport) {
      viewport.addEventListener('resize', centre);
      viewport.addEventListener('scroll', centre);
    }
    dialog.addEventListener(
      'close',
      () => {
        program.state.noticeOpen = false;
        if (viewport) {
          viewport.removeEventListener('resize', centre);
          viewport.removeEventListener('scroll', centre);
        }
        dialog.remove();
        if (before && before.focus) before.focus({ preventScroll: true });
        resolve();
      },
      { once: true },
    );
    document.body.appendChild(dialog);
    program.state.noticeOpen = true;
    if (viewport) centre();
    dialog.showModal();
    ok.focus({ preventScroll: true });
  });

// A program's write into a box, told once to screen readers when it is shown, politely.
// The writes that one flush shows are told together; the same message again is a new one, so
// the region is emptied first.
NuvikPage.announce = (() => {
  let liveRegion = null;
  let told = [];
  return (name, characters) => {
    if (!liveRegion) {
      liveRegion = Object.assign(document.createElement('div'), { className: 'announcer' });
      liveRegion.setAttribute('aria-live', 'polite');
      document.body.appendChild(liveRegion);
    }
    if (told.length === 0) {
      liveRegion.textContent = '';
      setTimeout(() => {
        liveRegion.textContent = told.join('. ');
        told = [];
      }, 50);
    }
    told.push(`${name}: ${characters} Zeichen`);
  };
})();

// A status panel's new words, told to screen readers politely once they rest: a held arrow key
// changes them at every press, and only the last is told.
NuvikPage.announcePanel = (() => {
  let liveRegion = null;
  let timer = 0;
  return (text) => {
    if (!liveRegion) {
      liveRegion = Object.assign(document.createElement('div'), { className: 'announcer panel-announcer' });
      liveRegion.setAttribute('aria-live', 'polite');
      document.body.appendChild(liveRegion);
    }
    clearTimeout(timer);
    timer = setTimeout(() => {
      liveRegion.textContent = text;
    }, 400);
  };
})();

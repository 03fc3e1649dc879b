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
    dialog.addEventListener(
      'close',
      () => {
        program.state.noticeOpen = false;
        dialog.remove();
        if (before && before.focus) before.focus();
        resolve();
      },
      { once: true },
    );
    document.body.appendChild(dialog);
    program.state.noticeOpen = true;
    dialog.showModal();
    ok.focus();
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

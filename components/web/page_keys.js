// Keys and focus: Tab and Shift+Tab go round the form's controls; Enter, Esc and the access keys go
// to the form first, the rest to the focused box or the browser; and whether the keys are a Mac's.
(() => {
  const program = NuvikPage.program;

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
    const step = back ? chain.length - 1 : 1;
    const next = at < 0 ? (back ? chain.length - 1 : 0) : (at + step) % chain.length;
    chain[next].focus();
  }

  document.addEventListener(
    'keydown',
    (event) => {
      if (program.state.ended || program.state.noticeOpen) return;
      // A key of an input method's composition (a virtual keyboard's too) is the input method's.
      if (event.isComposing || event.keyCode === 229) return;
      if (program.state.running) {
        event.preventDefault();
        return;
      }
      // (WebKitGTK names Shift+Tab's key "Unidentified": GTK makes it ISO_Left_Tab.)
      const tab = event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
      // An element of the page outside the form (the page's own bar) has the browser's Tab.
      const active = document.activeElement;
      const outside = active && active !== document.body && !active.closest('.form');
      const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
      if (tab && !outside && plain) {
        event.preventDefault();
        moveFocus(event.shiftKey);
        return;
      }
      // There Enter and Space press its buttons and a letter picks in its lists: the form takes only
      // its keys with Ctrl, Alt or Cmd (access keys, shortcuts) and the function keys.
      if (outside && plain && !/^F\d+$/.test(event.key)) return;
      const focusId = viewIdOf(document.activeElement);
      // The letter as the keyboard's layout names it; the key's place where Alt makes it another sign.
      const placed = (/^Key([A-Z])$/.exec(event.code) || [])[1] || '';
      const letter = /^[a-z]$/i.test(event.key) ? event.key.toUpperCase() : placed;
      const ctrl = event.ctrlKey;
      const alt = event.altKey;
      const shift = event.shiftKey;
      const meta = event.metaKey;
      const action = Module.formKey(event.key, letter, ctrl, alt, shift, meta, focusId);
      if (action === -1) {
        // The box's own keys. Its clipboard's keys are the browser's to carry out: they come back as
        // the copy, cut and paste events, through which alone a page may reach the clipboard.
        const box = document.activeElement;
        if (
          box &&
          box.classList.contains('memo-input') &&
          Module.boxKey(focusId, event.key, letter, ctrl, alt, shift, meta) === 1
        )
          event.preventDefault();
        return;
      }
      event.preventDefault();
      event.stopPropagation();
      if (action >= 0) program.click(action);
    },
    true,
  );
})();

// A Mac's keys: Cmd where others press Ctrl.
NuvikPage.mac = /^(Mac|iPhone|iPad|iPod)/.test(navigator.platform || '');

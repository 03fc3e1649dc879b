// The program on the page: one handler at a time, the busy cursor, work the program posts, pauses for
// a repaint, the page's title, the program's end, and the page's start once its fonts are there.
// The page's script is several files, put before the program in the order of CMakeLists.txt; each
// adds its part to NuvikPage, and page_bridge.js hands the program the calls it makes (Module.nuvik).
// eslint-disable-next-line no-implicit-globals -- the one name that the page's files share
const NuvikPage = {};

// The program runs one handler at a time: while one runs (also while it waits for a repaint or for
// the OK of a notice), the page takes no other input, as the window takes none.
NuvikPage.program = (() => {
  // A handler runs; the notice or the error box is open; the program has ended; the warm-up is over.
  const state = { running: false, noticeOpen: false, ended: false, warmedUp: false };

  function isIdle() {
    return !state.running && !state.ended;
  }

  // Runs an export that may run a handler; it may pause for the browser on the way.
  async function run(name, ...args) {
    if (!isIdle()) return;
    state.running = true;
    try {
      await Module.ccall(
        name,
        null,
        args.map(() => 'number'),
        args,
        { async: true },
      );
    } finally {
      state.running = false;
    }
  }

  // A click on the button of view `id`; the promise is kept when its handler has returned.
  function click(id) {
    return run('nuvik_click', id);
  }

  function button(element, id) {
    element.addEventListener('click', () => click(id));
  }

  // Work posted by the program runs once the page is idle again.
  function post() {
    const attempt = () => {
      if (state.ended) return;
      if (state.running) setTimeout(attempt, 10);
      else run('nuvik_run_posted');
    };
    setTimeout(attempt, 0);
  }

  // Waits until the browser has drawn a frame, so that what the handler wrote shows.
  function afterPaint() {
    return new Promise((resolve) => {
      if (document.visibilityState === 'hidden') setTimeout(resolve, 0);
      else requestAnimationFrame(() => setTimeout(resolve, 0));
    });
  }

  // The warm-up's rounds (components/web/warm_up.h), one step at a time at idle, each a few
  // milliseconds long, so that none holds up what the user does. Its controls go once it is over
  // or given up.
  function warmUp(rounds = [4096, 8192, 16384, 16384, 16384, 16384, 16384, 16384], step = 0) {
    if (!rounds.length) {
      Module.endWarmUp();
      state.warmedUp = true;
      return;
    }
    const later = window.requestIdleCallback ? (then) => requestIdleCallback(then) : (then) => setTimeout(then, 20);
    later(() => {
      if (state.ended) return;
      // Nothing calls the program while a handler runs, nor while it waits (for a repaint, an OK).
      if (!isIdle()) {
        warmUp(rounds, step);
        return;
      }
      const next = Module.warmUp(rounds[0], step);
      if (next < 0) warmUp([]);
      else if (next < Module.warmUpSteps()) warmUp(rounds, next);
      else warmUp(rounds.slice(1));
    });
  }

  function busy(on) {
    document.documentElement.classList.toggle('busy', on);
  }

  // The page's title and, from the style sheet's property that holds the icon, its tab's icon.
  function titled(caption, iconProperty) {
    document.title = caption;
    const style = getComputedStyle(document.documentElement);
    const icon = /^url\("(.*)"\)$/.exec(style.getPropertyValue(iconProperty).trim());
    if (!icon) return;
    const link = document.querySelector('link[rel=icon]') || document.head.appendChild(document.createElement('link'));
    link.rel = 'icon';
    link.href = icon[1];
  }

  function ended(form, caption) {
    state.ended = true;
    busy(false);
    const page = document.createElement('div');
    page.className = 'ended';
    page.setAttribute('role', 'status');
    const text = document.createElement('p');
    text.textContent = caption + ' ist beendet.';
    const again = Object.assign(document.createElement('button'), {
      type: 'button',
      className: 'button',
      textContent: 'Neu starten',
    });
    again.addEventListener('click', () => location.reload());
    const hint = document.createElement('p');
    hint.textContent = 'Neu laden startet das Programm wieder.';
    page.append(text, hint, again);
    form.replaceWith(page);
    document.documentElement.dataset.state = 'ended';
    again.focus();
  }

  return { state, isIdle, run, click, button, post, afterPaint, warmUp, busy, titled, ended };
})();

// The page starts once its fonts are there, so that the boxes measure the faces they draw with.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  addRunDependency('nuvik-fonts');
  const list = document.getElementById('design-faces');
  const faces = list ? JSON.parse(list.textContent) : [];
  Promise.all(faces.map((face) => document.fonts.load(face)))
    .catch(() => {})
    .finally(() => removeRunDependency('nuvik-fonts'));
});
Module.postRun = Module.postRun || [];
Module.postRun.push(() => {
  Module.nuvik.readyAt = performance.now(); // since the navigation started
  // Once the program runs, its files are kept for a start with no network.
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
  document.documentElement.dataset.state = document.documentElement.dataset.state || 'ready';
  // The warm-up begins once the window has been drawn, so that it never holds the first frames back.
  NuvikPage.program.afterPaint().then(NuvikPage.program.afterPaint).then(NuvikPage.program.warmUp);
});

// The page's own bar, above the window's frame: a link that carries the input box's text, a text
// file opened into the input box (a tablet has no drag and drop), the worksheet's print with the
// choice of exercise or solution, and the app's installation while the browser offers it. A link's
// text travels in the address's fragment, which a browser never sends to a server: compressed
// (deflate), in base64url, after a version prefix, so that the links of today keep opening when a
// later version reads them another way.
Module.postRun = Module.postRun || [];
Module.postRun.push(() => {
  const Prefix = 't1.';
  const MaxLink = 32000; // characters of the fragment: what every browser and messenger takes
  const MaxText = 4 * 1024 * 1024; // bytes of UTF-8 a link may unpack to

  const memo = () => Number(document.getElementById('Memo1').dataset.view);

  async function packed(text) {
    const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  // The text of a fragment, or an Error whose message says to the user what is wrong.
  async function unpacked(fragment) {
    const damaged = new Error(
      'Der Link ist beschädigt oder stammt nicht von diesem Programm. Der Eingabetext bleibt, wie er war.',
    );
    if (!fragment.startsWith(Prefix)) {
      if (/^t\d+\./.test(fragment))
        return new Error(
          'Der Link stammt von einer neueren Fassung des Programms und kann hier nicht gelesen werden. ' +
            'Der Eingabetext bleibt, wie er war.',
        );
      return damaged;
    }
    try {
      const binary = atob(fragment.slice(Prefix.length).replace(/-/g, '+').replace(/_/g, '/'));
      const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
      const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
      const chunks = [];
      let size = 0;
      for (;;) {
        const piece = await reader.read();
        if (piece.done) break;
        const value = piece.value;
        size += value.length;
        if (size > MaxText) {
          reader.cancel();
          return new Error('Der Text des Links ist zu lang für den Eingabetext. Der Eingabetext bleibt, wie er war.');
        }
        chunks.push(value);
      }
      return new TextDecoder('utf-8', { fatal: true }).decode(await new Blob(chunks).arrayBuffer());
    } catch (error) {
      return Object.assign(damaged, { cause: error }); // not base64url, not deflate, or not UTF-8
    }
  }

  // Shown beside the buttons for a few seconds, and told to screen readers.
  let status = null;
  let statusTimer = 0;
  function say(text) {
    status.textContent = text;
    clearTimeout(statusTimer);
    statusTimer = setTimeout(() => {
      status.textContent = '';
    }, 4000);
  }

  async function copyLink() {
    if (!NuvikPage.program.isIdle()) return;
    const fragment = Prefix + (await packed(Module.boxText(memo())));
    if (fragment.length > MaxLink) {
      await NuvikPage.notice(
        `Der Eingabetext ist zu lang für einen Link: der Link hätte ${fragment.length.toLocaleString('de-DE')} ` +
          `Zeichen, höchstens ${MaxLink.toLocaleString('de-DE')} gehen.`,
        'Link kopieren',
        false,
      );
      return;
    }
    // The address shows the link too, for the browser's own sharing.
    history.replaceState(null, '', '#' + fragment);
    await navigator.clipboard.writeText(location.href).then(
      () => say('Link kopiert.'),
      () => say('Der Link steht in der Adresszeile.'),
    );
  }

  // A link's text fills the input box, as the program writes a text: nothing runs by itself.
  async function openLink() {
    // A link that went through a messenger may come back with characters escaped (%2E for a dot).
    const fragment = location.hash
      .slice(1)
      .replace(/%([0-9A-Fa-f]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
    if (!fragment) return;
    const text = await unpacked(fragment);
    if (text instanceof Error) {
      await NuvikPage.notice(text.message, 'Link öffnen', true);
      return;
    }
    while (!NuvikPage.program.isIdle()) await new Promise((resolve) => setTimeout(resolve, 10));
    NuvikPage.memory.withMemory(() => Module.boxReset(memo(), text, 0, 0));
  }

  function openFile(file) {
    file.arrayBuffer().then((buffer) => {
      if (!NuvikPage.program.isIdle()) return;
      Module.boxOpenFile(memo(), new Uint8Array(buffer));
      document.querySelector('#Memo1 .memo-input').focus();
    });
  }

  function button(bar, label, act) {
    const b = Object.assign(document.createElement('button'), { type: 'button', className: 'bar-button bar-control' });
    b.textContent = label;
    b.addEventListener('click', act);
    bar.appendChild(b);
    return b;
  }

  function start() {
    const form = document.querySelector('main.form');
    const bar = Object.assign(document.createElement('nav'), { className: 'page-bar' });
    bar.setAttribute('aria-label', 'Seite');
    button(bar, 'Link kopieren', copyLink);
    const picker = Object.assign(document.createElement('input'), {
      type: 'file',
      accept: '.txt,text/plain',
      hidden: true,
    });
    picker.addEventListener('change', () => {
      if (picker.files.length) openFile(picker.files[0]);
      picker.value = '';
    });
    bar.appendChild(picker);
    button(bar, 'Datei öffnen', () => picker.click());
    // Drucken while there is a worksheet (after a generate of the whole text), of the kind chosen
    // beside it, which Ctrl+P and the browser's own print take too.
    bar.appendChild(Object.assign(document.createElement('span'), { className: 'bar-break' }));
    const printing = Object.assign(document.createElement('span'), { className: 'bar-group' });
    bar.appendChild(printing);
    const print = button(printing, 'Drucken', () => NuvikPage.printing.print());
    print.classList.add('bar-print');
    print.setAttribute('aria-keyshortcuts', NuvikPage.mac ? 'Meta+P' : 'Control+P');
    print.title = `Das Arbeitsblatt oder die Lösung drucken (${NuvikPage.mac ? '⌘P' : 'Strg+P'})`;
    const kind = Object.assign(document.createElement('select'), { className: 'bar-choice bar-control' });
    kind.setAttribute('aria-label', 'Was gedruckt wird');
    kind.append(new Option('Arbeitsblatt', 'exercise'), new Option('Lösung', 'solution'));
    kind.addEventListener('change', () => NuvikPage.printing.choose(kind.value === 'solution'));
    printing.appendChild(kind);
    const ready = (on) => {
      // Disabled with the focus, it passes the focus on, as the window's controls do.
      if (!on && document.activeElement === print) kind.focus();
      print.disabled = !on;
    };
    ready(NuvikPage.printing.state.ready);
    NuvikPage.printing.onReady(ready);
    // Offered by the browser once the page may be installed; gone once it is.
    const install = button(bar, 'Installieren', async () => {
      const offer = install.offer;
      install.hidden = true;
      if (offer) await offer.prompt();
    });
    install.hidden = true;
    window.addEventListener('beforeinstallprompt', (event) => {
      event.preventDefault();
      install.offer = event;
      install.hidden = false;
    });
    window.addEventListener('appinstalled', () => {
      install.hidden = true;
    });
    status = Object.assign(document.createElement('span'), { className: 'bar-status' });
    status.setAttribute('role', 'status');
    bar.appendChild(status);
    form.before(bar);
    // F6 goes between the window and the bar, as between the panes of a program: Tab goes round
    // the window's controls alone, as in the window.
    let back = null;
    window.addEventListener(
      'keydown',
      (event) => {
        if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey) return;
        if (document.querySelector('dialog.notice[open]')) return;
        event.preventDefault();
        event.stopPropagation();
        if (bar.contains(document.activeElement)) {
          const control = back && back.isConnected && !back.disabled ? back : null;
          if (control) control.focus();
          else
            [...form.querySelectorAll('[data-tab-order]:not(:disabled)')]
              .sort((a, b) => a.dataset.tabOrder - b.dataset.tabOrder)[0]
              .focus();
        } else {
          back = form.contains(document.activeElement) ? document.activeElement : null;
          bar.querySelector('.bar-control:not([hidden]):not(:disabled)').focus();
        }
      },
      true,
    );
    // Tab from the bar goes through its controls, then into the window.
    bar.addEventListener(
      'keydown',
      (event) => {
        const tab = event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
        if (!tab || event.ctrlKey || event.altKey || event.metaKey) return;
        const controls = [...bar.querySelectorAll('.bar-control:not([hidden]):not(:disabled)')];
        const at = controls.indexOf(document.activeElement) + (event.shiftKey ? -1 : 1);
        if (at < 0) return; // back to the browser's own
        event.preventDefault();
        event.stopPropagation();
        if (at < controls.length) controls[at].focus();
        else
          [...form.querySelectorAll('[data-tab-order]:not(:disabled)')]
            .sort((a, b) => a.dataset.tabOrder - b.dataset.tabOrder)[0]
            .focus();
      },
      true,
    );
    window.addEventListener('hashchange', openLink);
    openLink();
  }

  if (document.querySelector('main.form')) start();
});

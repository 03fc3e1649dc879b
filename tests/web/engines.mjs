// The browser engines the page is tried in, all from Debian's packages, behind one small interface:
// Chromium and Firefox ESR through puppeteer-core (the DevTools protocol and WebDriver BiDi), and
// WebKitGTK through W3C WebDriver (WebKitWebDriver, which starts the MiniBrowser), each page in an
// Xvfb display of its own. Nothing is downloaded; CHROMIUM, FIREFOX and MINIBROWSER name other binaries.
import { execFileSync, spawn } from 'node:child_process';
import { readFileSync, readdirSync, readlinkSync } from 'node:fs';
import { createServer } from 'node:net';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

export const Engines = ['chromium', 'firefox', 'webkit'];

const asRoot = process.getuid?.() === 0;

function minibrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  const files = execFileSync('dpkg', ['-L', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' }).split('\n');
  return files.find((f) => f.endsWith('/MiniBrowser'));
}

// A free port on 127.0.0.1.
function freePort() {
  return new Promise((done, fail) => {
    const server = createServer();
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => done(port));
    });
  });
}

// Whether the process `pid` listens on 127.0.0.1:`port`. A port found free may be taken by another
// test's driver before ours binds it; ours then ends, and the other would answer in its stead.
function listensOn(pid, port) {
  const local = `0100007F:${port.toString(16).toUpperCase().padStart(4, '0')}`;
  const inodes = readFileSync('/proc/net/tcp', 'utf8')
    .split('\n')
    .map((line) => line.trim().split(/\s+/))
    .filter((f) => f[1] === local && f[3] === '0A')
    .map((f) => `socket:[${f[9]}]`);
  try {
    return readdirSync(`/proc/${pid}/fd`).some((fd) => inodes.includes(readlinkSync(`/proc/${pid}/fd/${fd}`)));
  } catch {
    return false; // ended, or a descriptor closed while read
  }
}

// A browser may report a box's size change that came about while it delivered others as an error
// (the "loop" of ResizeObserver; WebKit does now and then): the change still reaches the box, a
// frame later, and no script failed, so it is not counted among the page's errors.
const resizeObserverLoop = /^ResizeObserver loop/;

// An Xvfb display of our own, on the first free number it finds.
function startDisplay() {
  return new Promise((done, fail) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    let number = '';
    xvfb.stdio[3].on('data', (chunk) => {
      number += chunk;
      if (number.includes('\n')) done({ display: ':' + number.trim(), stop: () => xvfb.kill() });
    });
    xvfb.once('error', fail);
    xvfb.once('exit', (code) => {
      if (!number.includes('\n')) fail(new Error(`Xvfb ended (${code})`));
    });
  });
}

// Print media where an engine's driver cannot emulate it (Firefox's WebDriver BiDi, WebKit's
// WebDriver): the page's own rules for print apply and those for screens do not, run in the page.
// The browser's own style sheet stays as on screen; the page's style sheet decides what shows. A
// print lays out a copy of the page, but this hides the screen's own controls, and WebKit takes the
// focus from a control hidden: it goes back where it was.
function pageRulesForPrint(on) {
  const rules = (window.__screenRules = window.__screenRules || new Map());
  if (on) window.__focusBeforePrint = document.activeElement;
  for (const sheet of document.styleSheets)
    for (const rule of sheet.cssRules) {
      if (!(rule instanceof CSSMediaRule)) continue;
      if (on && ['print', 'screen'].includes(rule.media.mediaText)) {
        rules.set(rule, rule.media.mediaText);
        rule.media.mediaText = rule.media.mediaText === 'print' ? 'all' : 'not all';
      } else if (!on && rules.has(rule)) rule.media.mediaText = rules.get(rule);
    }
  if (on) return;
  rules.clear();
  if (document.activeElement === document.body && window.__focusBeforePrint)
    window.__focusBeforePrint.focus({ preventScroll: true });
}

// Key names as the tests write them ("Control+Shift+ArrowLeft", "KeyZ", "a", "Space") for each driver.
const splitKeys = (combo) => (combo === '+' ? ['+'] : combo.split('+').map((k) => (k === 'Space' ? ' ' : k || '+')));
const isModifier = (key) => ['Control', 'Shift', 'Alt', 'Meta'].includes(key);

// Chromium and Firefox: puppeteer's page, with combined keys and the few calls the tests share.
// The viewport's size (and touch): puppeteer sends a screen orientation beside them, which Firefox
// ESR before 141 (Debian 12's 140) does not know. The touch override still goes out (the page the
// test then loads takes it); the size is sent again on its own and waited for.
async function sized(page, viewport) {
  try {
    await page.setViewport(viewport);
  } catch (e) {
    if (!String(e?.message).includes('setScreenOrientationOverride')) throw e;
    await page.browser().connection.send('browsingContext.setViewport', {
      context: page.mainFrame()._id,
      viewport: { width: viewport.width, height: viewport.height },
    });
  }
}

// A phone's browser as it names itself (Chrome on Android).
const PhoneUserAgent =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0.0.0 Mobile Safari/537.36';

async function puppeteerEngine(name) {
  const browser =
    name === 'chromium'
      ? await puppeteer.launch({
          browser: 'chrome',
          executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
          headless: true,
          args: [
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            ...(asRoot ? ['--no-sandbox'] : []),
          ],
        })
      : await puppeteer.launch({
          browser: 'firefox',
          protocol: 'webDriverBiDi',
          executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
          headless: true,
          extraPrefsFirefox: {
            'browser.shell.checkDefaultBrowser': false,
            'datareporting.policy.dataSubmissionEnabled': false,
          },
        });
  const wrap = (page, context) => {
    const errors = [];
    page.on('pageerror', (e) => {
      if (!resizeObserverLoop.test(e.message)) errors.push(e.message);
    });
    const keyboard = {
      async press(combo) {
        const keys = splitKeys(combo);
        for (const k of keys.slice(0, -1)) await page.keyboard.down(k);
        await page.keyboard.press(keys.at(-1));
        for (const k of keys.slice(0, -1).reverse()) await page.keyboard.up(k);
      },
      type: (text) => page.keyboard.type(text),
      down: (key) => page.keyboard.down(key),
      up: (key) => page.keyboard.up(key),
    };
    const mouse = {
      move: (x, y, steps = 1) => page.mouse.move(x, y, { steps }),
      down: () => page.mouse.down(),
      up: () => page.mouse.up(),
      click: (x, y) => page.mouse.click(x, y),
      dblclick: (x, y) => page.mouse.click(x, y, { count: 2 }),
    };
    return {
      engine: name,
      errors,
      keyboard,
      mouse,
      raw: page,
      goto: (url) => page.goto(url),
      reload: () => page.reload(),
      evaluate: (fn, arg) => page.evaluate(fn, arg),
      waitForFunction: (fn, arg, timeout = 60000) => page.waitForFunction(fn, { timeout, polling: 50 }, arg),
      title: () => page.title(),
      click: (selector) => page.click(selector),
      focus: (selector) => page.focus(selector),
      // A new size keeps the page's touch and phone emulation: a change of those reloads it.
      setViewport: (width, height) => sized(page, { ...page.viewport(), width, height }),
      // A finger on a touch screen, for a page opened with `touch` (not in WebKit's WebDriver).
      touch: {
        on: (x, y) => page.touchscreen.touchStart(x, y),
        move: (x, y) => page.touchscreen.touchMove(x, y),
        off: () => page.touchscreen.touchEnd(),
      },
      screenshot: (path) => page.screenshot({ path }),
      // The page as it prints: laid out for print media, and the PDF the browser prints of it (its
      // own print, which fires beforeprint and afterprint), on the paper its @page rule names.
      printMedia: (on) =>
        name === 'chromium'
          ? page.emulateMediaType(on ? 'print' : null)
          : page.evaluate(pageRulesForPrint, Boolean(on)),
      pdf: () => page.pdf({ preferCSSPageSize: true }),
      close: async () => {
        await page.close();
        if (context) await context.close();
      },
    };
  };
  return {
    name,
    // A page in a context of its own, so that a test's settings stay with it; `setup` runs in it
    // before the page's own scripts.
    // `phone`: Chromium's emulation of a phone (its user agent, a mobile viewport that the page's
    // own meta viewport sizes, touch, three device pixels to a CSS pixel).
    async newPage({ width = 1200, height = 720, setup, touch = false, phone = false } = {}) {
      const context = await browser.createBrowserContext();
      // Firefox's WebDriver BiDi may lose a new page to another context closing at the same moment.
      let page;
      for (let attempt = 1; !page; ++attempt) {
        try {
          page = await context.newPage();
        } catch (e) {
          if (attempt === 3) throw e;
        }
      }
      if (phone) {
        await page.setUserAgent(PhoneUserAgent);
        await sized(page, { width, height, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
      } else await sized(page, { width, height, hasTouch: touch });
      if (setup) await page.evaluateOnNewDocument(setup);
      return wrap(page, context);
    },
    close: () => browser.close(),
  };
}

// WebKitGTK through WebDriver: each page is a MiniBrowser of its own, in one Xvfb display.
const WebDriverKeys = {
  Control: '\uE009',
  Shift: '\uE008',
  Alt: '\uE00A',
  Meta: '\uE03D',
  Enter: '\uE007',
  Tab: '\uE004',
  Escape: '\uE00C',
  Backspace: '\uE003',
  Delete: '\uE017',
  Insert: '\uE016',
  Home: '\uE011',
  End: '\uE010',
  PageUp: '\uE00E',
  PageDown: '\uE00F',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
  Space: ' ',
  // F1 to F12: U+E031 to U+E03C
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, String.fromCharCode(0xe031 + i)])),
};

// Each page has an X display of its own: the windows of one display share its primary selection, and
// a selection made in one would collapse another's to its caret (as GTK's own text fields do, and the
// box follows its field), so pages on one display could only run one after the other.
async function webkitEngine() {
  const binary = minibrowser();
  const screens = new Set();
  const open = async ({ width = 1200, height = 720, setup } = {}) => {
    let screen = await startDisplay();
    screens.add(screen);
    const ended = () => {
      screen.stop();
      screens.delete(screen);
    };
    let driver;
    let base;
    // `waitMs`: how long the driver may take to answer; none: as long as it takes.
    const call = async (method, path, body, waitMs) => {
      const response = await fetch(base + path, {
        method,
        headers: { 'Content-Type': 'application/json' },
        body: body === undefined ? undefined : JSON.stringify(body),
        signal: waitMs ? AbortSignal.timeout(waitMs) : undefined,
      });
      const { value } = await response.json();
      if (value && value.error) throw new Error(`${value.error}: ${value.message}`);
      return value;
    };
    // A driver and its MiniBrowser of their own. Should the port be taken first or the browser not
    // come up (seen now and then on a busy machine, once with the display gone and the driver
    // never answering), the driver and the display are ended, so that they keep nothing waiting,
    // and started again.
    let sessionId;
    for (let attempt = 1; ; ++attempt) {
      const port = await freePort();
      driver = spawn('WebKitWebDriver', [`--port=${port}`], {
        stdio: 'ignore',
        env: { ...process.env, DISPLAY: screen.display },
      });
      base = `http://127.0.0.1:${port}`;
      try {
        for (let i = 0; !listensOn(driver.pid, port); ++i) {
          if (driver.exitCode !== null || driver.signalCode !== null || i > 100)
            throw new Error(`WebKitWebDriver did not listen on ${port}`);
          await new Promise((r) => setTimeout(r, 50));
        }
        await call('GET', '/status');
        ({ sessionId } = await call(
          'POST',
          '/session',
          {
            capabilities: {
              alwaysMatch: {
                browserName: 'MiniBrowser',
                'webkitgtk:browserOptions': { binary, args: ['--automation'] },
              },
            },
          },
          60000,
        ));
        break;
      } catch (e) {
        driver.kill();
        ended();
        if (attempt === 3) throw e;
        screen = await startDisplay();
        screens.add(screen);
      }
    }
    const session = (path) => `/session/${sessionId}${path}`;
    try {
      // A long run or a slow machine: scripts may take as long as the tests wait for anything.
      await call('POST', session('/timeouts'), { script: 120000, pageLoad: 120000 });
      await call('POST', session('/window/rect'), { x: 0, y: 0, width, height: height + 80 });
    } catch (e) {
      driver.kill();
      ended();
      throw e;
    }
    // Page errors and the test's own setup, before the page's scripts, by a script the page runs first.
    const preamble =
      `window.__errors = []; window.addEventListener('error', (e) => {` +
      ` if (!(e.error == null && ${resizeObserverLoop}.test(e.message))) window.__errors.push(e.message); });` +
      (setup ? `(${setup})();` : '');
    const evaluate = async (fn, arg) => {
      const result = await call('POST', session('/execute/async'), {
        script: `const done = arguments[arguments.length - 1];
          Promise.resolve().then(() => (${fn})(arguments[0])).then((v) => done({ v: v === undefined ? null : v }), (e) => done({ e: String(e && e.stack || e) }));`,
        args: [arg === undefined ? null : arg],
      });
      if (result.e) throw new Error(result.e);
      return result.v;
    };
    const actions = (list) => call('POST', session('/actions'), { actions: list });
    const keyActions = (keys) => actions([{ type: 'key', id: 'keyboard', actions: keys }]);
    const keyValue = (key) => WebDriverKeys[key] ?? (key.startsWith('Key') ? key.slice(3).toLowerCase() : key);
    let pointer = { x: 0, y: 0 };
    const pointerActions = (list) =>
      actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: list }]);
    // WebKit counts a press soon after a click as a double click, as a user's would be; a press of
    // its own waits until that time is over.
    let lastUp = 0;
    const pause = async () => {
      const wait = lastUp + 700 - Date.now();
      if (wait > 0) await new Promise((r) => setTimeout(r, wait));
    };
    const up = async (list) => {
      await pointerActions(list);
      lastUp = Date.now();
    };
    const mouse = {
      async move(x, y, steps = 1) {
        const moves = [];
        for (let i = 1; i <= steps; ++i)
          moves.push({
            type: 'pointerMove',
            duration: 0,
            origin: 'viewport',
            x: Math.round(pointer.x + ((x - pointer.x) * i) / steps),
            y: Math.round(pointer.y + ((y - pointer.y) * i) / steps),
          });
        pointer = { x, y };
        await pointerActions(moves);
      },
      async down() {
        await pause();
        await pointerActions([{ type: 'pointerDown', button: 0 }]);
      },
      up: () => up([{ type: 'pointerUp', button: 0 }]),
      async click(x, y) {
        await mouse.move(x, y);
        await pause();
        await up([
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ]);
      },
      async dblclick(x, y) {
        await mouse.move(x, y);
        await pause();
        await up([
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ]);
      },
    };
    const held = new Set();
    const keyboard = {
      async press(combo) {
        const keys = splitKeys(combo);
        const shift = keys.includes('Shift') || held.has('Shift');
        const last = keyValue(keys.at(-1));
        const key = shift && last.length === 1 ? last.toUpperCase() : last;
        const mods = keys.slice(0, -1).map(keyValue);
        await keyActions([
          ...mods.map((value) => ({ type: 'keyDown', value })),
          { type: 'keyDown', value: key },
          { type: 'keyUp', value: key },
          ...mods.reverse().map((value) => ({ type: 'keyUp', value })),
        ]);
      },
      async type(text) {
        await keyActions(
          [...text].flatMap((value) => [
            { type: 'keyDown', value },
            { type: 'keyUp', value },
          ]),
        );
      },
      async down(key) {
        if (isModifier(key)) held.add(key);
        await keyActions([{ type: 'keyDown', value: keyValue(key) }]);
      },
      async up(key) {
        held.delete(key);
        await keyActions([{ type: 'keyUp', value: keyValue(key) }]);
      },
    };
    const errors = [];
    const page = {
      engine: 'webkit',
      errors,
      keyboard,
      mouse,
      async goto(url) {
        // The preamble goes in through a page of our own, which then opens the page under test.
        await call('POST', session('/url'), { url });
        await evaluate(new Function(`${preamble}`));
      },
      async reload() {
        await call('POST', session('/refresh'), {});
        await evaluate(new Function(`${preamble}`));
      },
      evaluate,
      async waitForFunction(fn, arg, timeout = 60000) {
        const until = Date.now() + timeout;
        for (;;) {
          if (await evaluate(fn, arg)) return;
          if (Date.now() > until) throw new Error(`timed out waiting for ${fn}`);
          await new Promise((r) => setTimeout(r, 50));
        }
      },
      title: () => call('GET', session('/title')),
      // A click in the element's middle, by the pointer as the other clicks: the driver's own
      // element click fails now and then on a busy machine ("unknown error", "timeout").
      async click(selector) {
        const [x, y] = await evaluate((s) => {
          const r = document.querySelector(s).getBoundingClientRect();
          return [r.left + r.width / 2, r.top + r.height / 2];
        }, selector);
        await mouse.click(Math.round(x), Math.round(y));
      },
      focus: (selector) => evaluate((s) => document.querySelector(s).focus(), selector),
      setViewport: (w, h) => call('POST', session('/window/rect'), { width: w, height: h + 80 }),
      async screenshot() {
        throw new Error('no screenshots from WebKit');
      },
      printMedia: (on) => evaluate(pageRulesForPrint, Boolean(on)),
      async pdf() {
        throw new Error("no PDF from WebKit's WebDriver");
      },
      async close() {
        try {
          errors.push(...(await evaluate(() => window.__errors || [])));
          await call('DELETE', session(''));
        } finally {
          driver.kill();
          ended();
        }
      },
    };
    return page;
  };
  return {
    name: 'webkit',
    newPage: open,
    close: async () => {
      for (const screen of screens) screen.stop();
      screens.clear();
    },
  };
}

export async function launch(name) {
  if (name === 'webkit') return webkitEngine();
  if (name === 'chromium' || name === 'firefox') return puppeteerEngine(name);
  throw new Error(`no such engine: ${name}`);
}

// Opens the built page in headless Chromium and reads what the tests need from it.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';

// Playwright from the build folder's node_modules, where the set-up installed it (run.sh).
const { chromium } = createRequire(process.env.WAVEDEMO_NODE_MODULES + '/')('playwright-core');

// The page as scripts/web.sh builds it; the CTest registration passes its path.
export const pagePath = process.env.WAVEDEMO_PAGE;
export const pageUrl = pagePath && pathToFileURL(pagePath).href;

export const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
// Headless on a closed network: nothing of the browser's own reaches out. Playwright and
// Puppeteer add --headless and a fresh --user-data-dir of their own.
export const chromiumArgs = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                             '--disable-background-networking', '--disable-component-update',
                             '--disable-sync'];

export function launch() {
  return chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
}

// A fresh page in a context of its own, once the core waits for input (unless `waitForCore` is
// false), recording the strokes it draws (unless `recordStrokes` is false); every script error
// in it fails the test that closes it with `close`. `initScript` runs in the page before any of
// its own.
export async function open(browser,
                           { url = pageUrl, query = '', initScript, waitForCore = true,
                             recordStrokes: record = true, ...context } = {}) {
  const ctx = await browser.newContext({ viewport: { width: 800, height: 450 }, ...context });
  if (initScript) await ctx.addInitScript(initScript);
  const page = await ctx.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (m) => { if (m.type() === 'error') page.errors.push(m.text()); });
  await page.goto(url + query);
  if (waitForCore) await idle(page);
  if (waitForCore && record) await recordStrokes(page);
  return page;
}

export async function close(page) {
  const errors = page.errors;
  await page.context().close();
  assert.deepEqual(errors, [], 'no script errors');
}

// The core waits for input with nothing running.
export function idle(page, timeout = 5000) {
  return page.waitForFunction(() => wavepage.waiting === Infinity && !wavepage.ended, null,
                              { timeout });
}

// Every control as the window's layout starts it: its text, place, text size, whether shown and
// focusable, and every check box unticked. Only page.evaluate is used: a Puppeteer page will do
// too.
export async function assertControlsAsLaidOut(page, when = 'at start-up') {
  const [layout, shown] = await page.evaluate(() => {
    // A rectangle in the window's pixels whatever the scale, also of a hidden control, measured
    // for a moment shown.
    const win = document.getElementById('window').getBoundingClientRect();
    const scale = wavepage.scale;
    return [wavepage.layout, Object.fromEntries([...document.querySelectorAll('#window > [id]')]
      .map((e) => {
        const shown = e.getClientRects().length > 0;
        e.hidden = false;
        const r = e.getBoundingClientRect();
        e.hidden = !shown;
        const box = e.querySelector('input') || e;
        return [e.id, {
          text: e.tagName === 'INPUT' ? e.value : e.textContent.trim(),
          rect: [r.left - win.left, r.top - win.top, r.width, r.height]
            .map((v) => Math.round(v / scale)),
          px: parseFloat(getComputedStyle(e).fontSize),
          shown,
          focusable: box.tabIndex >= 0,
          checked: e.querySelector('input[type=checkbox]')?.checked ?? false,
        }];
      }))];
  });
  assert.equal(layout.controls.length, 31);
  for (const row of layout.controls) {
    const control = shown[row.name], name = `${row.name} ${when}`;
    assert.ok(control, name);
    assert.equal(control.text, row.text, name);
    assert.deepEqual(control.rect, row.rect, name);
    assert.equal(control.px, row.fontPixels, name);
    assert.equal(control.shown, row.shown === 'Always', name);
    assert.equal(control.focusable, row.tab >= 0, name);
    assert.equal(control.checked, false, `${name}: unticked`);
  }
}

export const frames = (page) => page.evaluate(() => wavepage.frames);

// Waits until `count` more frames have been shown.
export async function waitFrames(page, count) {
  const start = await frames(page);
  await page.waitForFunction((n) => wavepage.frames >= n, start + count, { timeout: 10000 });
}

// Starts a run with a click, lets it go `count` frames and stops it with a second click; returns
// the strokes of the stop frame.
export async function runAndStop(page, count = 10, click = (sel) => page.click(sel)) {
  await recordStrokes(page);
  await click('#Command1');
  await waitFrames(page, count);
  await click('#Command1');
  await idle(page);
  return page.evaluate(() => wavepage.lastFrame);
}

// The surface's pixel under the point (x, y) of the window, as [r, g, b].
export function surfacePixel(page, x, y) {
  return page.evaluate(([x, y]) => {
    const canvas = wavepage.picture;
    const ratio = window.devicePixelRatio * wavepage.scale;
    const data = canvas.getContext('2d')
      .getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1).data;
    return [data[0], data[1], data[2]];
  }, [x, y]);
}

// Replaces a box's text as typing would, with the events typing gives.
export async function type(page, id, text) {
  await page.fill('#' + id, text);
}

export const value = (page, id) => page.$eval('#' + id, (box) => box.value);
export const caption = (page, id) => page.$eval('#' + id, (e) => e.textContent.trim());

// Records on the page, as wavepage.lastFrame, [x, y1, y2, colour] of every stroke drawn since
// the surface was last cleared, as the core lays them out in its memory, and in wavepage.lastPens
// the width of the pen each was drawn with; once for a page load.
export function recordStrokes(page) {
  return page.evaluate(() => {
    if (wavepage.lastFrame) return;
    const { clearSurface, drawStrokes } = wavepage;
    const { words, x, y1, y2, colour } = wavepage.layout.stroke;
    wavepage.lastFrame = [];
    wavepage.lastPens = [];
    wavepage.clearSurface = () => {
      wavepage.lastFrame = [];
      wavepage.lastPens = [];
      clearSurface();
    };
    wavepage.drawStrokes = (pointer, count) => {
      for (let at = pointer >> 2; at < (pointer >> 2) + words * count; at += words) {
        wavepage.lastFrame.push([HEAPF32[at + x], HEAPF32[at + y1], HEAPF32[at + y2],
                                 HEAPU32[at + colour]]);
        wavepage.lastPens.push(wavepage.penWidth);
      }
      drawStrokes(pointer, count);
    };
  });
}

// Records on the page, as wavepage.bands, the colour bands drawn since the surface was last
// cleared, as the core hands them over.
export function recordBands(page) {
  return page.evaluate(() => {
    const { clearSurface, drawBand } = wavepage;
    wavepage.bands = [];
    wavepage.clearSurface = () => {
      wavepage.bands = [];
      clearSurface();
    };
    wavepage.drawBand = (left, columnWidth, top, bottom, pointer, count) => {
      const columns = Array.from(HEAPU32.subarray(pointer >> 2, (pointer >> 2) + count));
      wavepage.bands.push({ left, columnWidth, top, bottom, columns });
      drawBand(left, columnWidth, top, bottom, pointer, count);
    };
  });
}

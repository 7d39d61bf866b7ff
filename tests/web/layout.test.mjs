// The page as a window: its controls, their order and names, and how it fits any screen.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { assertControlsAsLaidOut, close, idle, launch, open, pagePath, runAndStop, waitFrames }
  from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

// The window's layout as the page was made from it (core/windowlayout.h), the same table the
// desktop's tests hold the desktop window to.
const layoutOf = (page) => page.evaluate(() => wavepage.layout);

test('the window shows before the program\'s module is ready; a click made then is answered',
     async () => {
  // The program's module held back until the test lets it go.
  const holdModule = () => {
    const instantiate = WebAssembly.instantiate;
    const released = new Promise((resolve) => { window.releaseModule = resolve; });
    WebAssembly.instantiate = (...args) => released.then(() => instantiate(...args));
  };
  const page = await open(browser, { initScript: holdModule, waitForCore: false });
  const start = page.locator('#Command1');
  await start.click(); // waits until it is visible, then clicks it
  assert.equal(await page.evaluate(() => document.activeElement.id), 'Command1');
  assert.equal(await start.textContent(), '开始', 'nothing runs before the module');
  assert.equal(await page.evaluate(() => typeof wavepage.waiting), 'object', 'the core has not started');
  await page.evaluate(() => window.releaseModule());
  await waitFrames(page, 2);
  assert.equal(await start.textContent(), '停止', 'the early click started a run');
  await start.click();
  await idle(page);
  assert.equal(await start.textContent(), '开始');
  await close(page);
});

test('start-up layout as on the desktop', async () => {
  const page = await open(browser);
  await assertControlsAsLaidOut(page);
  assert.deepEqual(await page.evaluate(() => [document.title, document.documentElement.lang,
    document.querySelector('link[rel=icon]').href.slice(0, 22),
    document.activeElement.id]), ['Kestrova程序', 'zh-CN', 'data:image/png;base64,', 'Command1']);
  await close(page);
});

// The faces the browser drew a control's text with, as [family, the page's own].
const facesOf = async (page, selector) => {
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  await cdp.send('CSS.enable');
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  await cdp.detach();
  return fonts.map((f) => [f.familyName, f.isCustomFont]);
};

test('the captions in the face the page carries, as on the desktop', async () => {
  const page = await open(browser);
  const layout = await layoutOf(page);
  // The credits take a Song face where the machine has one, as on the desktop.
  const credits = await page.evaluate(() => [...document.querySelectorAll('.credit')].map((e) => e.id));
  assert.equal(credits.length, 2);
  for (const row of layout.controls) {
    if (row.kind === 'Box' || row.shown !== 'Always' || credits.includes(row.name)) continue;
    assert.deepEqual(await facesOf(page, '#' + row.name), [['Noto Sans CJK SC', true]], row.name);
  }
  await close(page);
});

test('tab order and accessible names, particle controls shown', async () => {
  const page = await open(browser);
  await page.click('#Check4');
  // A run of the particle view shows the particle count's controls.
  await runAndStop(page, 2);
  // The layout's tab order, without the controls never shown.
  const layout = await layoutOf(page);
  const inOrder = layout.controls.filter((c) => c.tab >= 0 && c.shown !== 'Never')
    .sort((a, b) => a.tab - b.tab).map((c) => c.name);
  await page.focus('#' + inOrder[0]);
  const order = [inOrder[0]];
  while (order.length < inOrder.length) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => {
      const e = document.activeElement;
      return e.closest('label.check')?.id ?? e.id;
    }));
  }
  assert.deepEqual(order, inOrder);
  for (const { accessibleName: name } of layout.controls.filter((c) => c.accessibleName))
    assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
  assert.equal(await page.getByRole('button', { name: '传播方向' }).getAttribute('tabindex'), '0');
  for (const { text, buddy } of layout.controls.filter((c) => c.buddy))
    assert.equal(await page.getByLabel(text, { exact: true }).getAttribute('id'), buddy);
  await close(page);
});

// What a screenshot shows at the window's point (x, y), as [r, g, b].
async function shownPixels(page, points) {
  const png = await page.screenshot();
  return page.evaluate(async ([data, points]) => {
    const image = await createImageBitmap(await (await fetch(data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const win = document.getElementById('window').getBoundingClientRect();
    const dpr = window.devicePixelRatio, scale = wavepage.scale;
    return points.map(([x, y]) => [...ctx.getImageData(
      Math.floor((win.left + x * scale) * dpr), Math.floor((win.top + y * scale) * dpr), 1, 1)
      .data.slice(0, 3)]);
  }, ['data:image/png;base64,' + png.toString('base64'), points]);
}

describe('device pixel ratios: the window crisp, its edges without dark rows', () => {
  for (const deviceScaleFactor of [1.25, 1.5, 2]) {
    test(`ratio ${deviceScaleFactor}`, async () => {
      const page = await open(browser, { deviceScaleFactor });
      const layout = await layoutOf(page);
      const [width, height] = await page.evaluate(() =>
        [wavepage.picture.width, wavepage.picture.height]);
      assert.deepEqual([width, height], [Math.ceil(layout.width * deviceScaleFactor),
                                         Math.ceil(layout.height * deviceScaleFactor)]);
      const strokes = await runAndStop(page, 3);
      // The top and bottom rows of the window, and the dots of the stop frame.
      const edges = [];
      for (let x = 0; x < layout.width; x += 7) edges.push([x, 0], [x, layout.height - 0.1]);
      for (const [x, y, colour] of (await shownPixels(page, edges)).map((c, k) => [...edges[k], c]))
        assert.ok(colour.every((v) => v >= 0xe0), `edge at ${x}, ${y}: ${colour}`);
      const dots = strokes.map(([x, y]) => [x, y]);
      for (const [k, colour] of (await shownPixels(page, dots)).entries())
        assert.deepEqual(colour, [0, 0, 255], `dot at ${dots[k]}`);
      await close(page);
    });
  }
});

test('a phone: the window fits, taps start and stop the wave, the stop frame is crisp', async () => {
  const page = await open(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                     isMobile: true, hasTouch: true });
  const fit = await page.evaluate(() => {
    const r = document.getElementById('window').getBoundingClientRect();
    return { scrollWidth: document.documentElement.scrollWidth, left: r.left, right: r.right,
             bottom: r.bottom, hint: document.getElementById('turn').getClientRects().length > 0 };
  });
  assert.ok(fit.scrollWidth <= 390 && fit.left >= 0 && fit.right <= 390, JSON.stringify(fit));
  assert.ok(fit.hint, 'the hint to turn the phone is shown in portrait');
  // Two quick taps on a stepper are two steps, not a zoom.
  const stepper = page.getByRole('button', { name: '振幅 减少', exact: true });
  await stepper.tap();
  await stepper.tap();
  await page.waitForFunction(() => document.getElementById('Text1').value === '98');
  const strokes = await runAndStop(page, 5, (selector) => page.tap(selector));
  assert.equal(strokes.length, 55);
  const dots = strokes.map(([x, y]) => [x, y]);
  for (const [k, colour] of (await shownPixels(page, dots)).entries())
    assert.deepEqual(colour, [0, 0, 255], `dot at ${dots[k]}`);
  // Sideways, the hint goes.
  await page.setViewportSize({ width: 844, height: 390 });
  await page.waitForFunction(() => document.getElementById('turn').hidden);
  await close(page);
});

// Upright, a check box is about 16 CSS pixels tall: the browser's touch adjustment must not
// move a tap on 质点 to 纵波 above it, before or during a run.
test('a phone upright: a tap acts on the control under the finger', async () => {
  const page = await open(browser, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                     isMobile: true, hasTouch: true });
  const checked = () => page.evaluate(() =>
    ['Check1', 'Check4'].map((id) => document.querySelector(`#${id} input`).checked));
  await page.tap('#Check4');
  assert.deepEqual(await checked(), [false, true]);
  await page.tap('#Check1');
  assert.deepEqual(await checked(), [true, true]);
  await page.tap('#Command1');
  await waitFrames(page, 2);
  await page.tap('#Check4');
  assert.deepEqual(await checked(), [true, false]);
  await page.tap('#Command1');
  await idle(page);
  await page.tap('#Command6');
  await page.waitForFunction(() => document.getElementById('Text2').value === '1.1');
  assert.deepEqual(await checked(), [true, false]);
  // "传播方向" too, though the arrow under it is set in a larger face, whose line reaches up
  // into the toggle.
  await page.tap('#Label7');
  await page.waitForFunction(() => document.getElementById('Label8').textContent.trim() === '→');
  await close(page);
});

describe('?scale=N enlarges the window as far as the viewport allows', () => {
  const cases = [
    { query: '', viewport: { width: 1600, height: 900 }, scale: () => 1 },
    { query: '?scale=2', viewport: { width: 1600, height: 900 }, scale: () => 2 },
    // Cut to hundredths where the viewport sets the bound, as on the desktop.
    { query: '?scale=2', viewport: { width: 1000, height: 900 },
      scale: (layout) => Math.floor((1000 / layout.width) * 100) / 100 },
    { query: '?scale=9', viewport: { width: 3000, height: 2000 }, scale: () => 4 },
  ];
  for (const c of cases) {
    test(`${c.query || 'no query'} at ${c.viewport.width} x ${c.viewport.height}`, async () => {
      const page = await open(browser, { query: c.query, viewport: c.viewport });
      const scale = await page.evaluate(() => wavepage.scale);
      const layout = await layoutOf(page);
      assert.ok(Math.abs(scale - c.scale(layout)) < 0.002, `scale ${scale}`);
      assert.equal(await page.evaluate(() => wavepage.picture.width),
                   Math.ceil(layout.width * scale - 1e-9));
      await close(page);
    });
  }
});

test('served over HTTP the page is the same, and loads nothing from elsewhere', async () => {
  const html = readFileSync(pagePath);
  const server = createServer((req, res) => {
    res.writeHead(req.url === '/' ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
    res.end(req.url === '/' ? html : '');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const requests = [];
    const page = await open(browser, { url: `http://127.0.0.1:${server.address().port}/` });
    page.on('request', (r) => requests.push(r.url()));
    await page.reload();
    await idle(page);
    assert.equal((await runAndStop(page))[0][0], 33);
    assert.deepEqual(requests.filter((u) => !u.startsWith('data:')),
                     [`http://127.0.0.1:${server.address().port}/`]);
    await close(page);
  } finally {
    server.close();
  }
});

// The vibration graph's panel on the page, with real keys and clicks: Alt+G shows it under the
// window, inside the page's fit; a marked dot's curve read back from the panel's pixels; the copy
// of the picture holds it under the window.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { close, idle, launch, open, waitFrames } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const graphShown = (page) => page.$eval('#graph', (g) => !g.hidden);
// The menu item's tick, as the menu shows it when opened.
async function graphTicked(page) {
  await page.click('#window', { button: 'right', position: { x: 300, y: 200 } });
  const ticked = await page.$$eval('#toolmenu button', (items) => {
    const item = items.find((b) => b.textContent.startsWith('振动图像'));
    return item.getAttribute('aria-checked');
  });
  await page.keyboard.press('Escape');
  return ticked;
}
// The panel's curves canvas pixel at (x, y) of the graph, as [r, g, b].
const graphPixel = (page, x, y) => page.evaluate(([x, y]) => {
  const canvas = document.getElementById('graphcurves');
  const ratio = canvas.width / wavepage.layout.graph.width;
  const data = canvas.getContext('2d')
    .getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1).data;
  return [data[0], data[1], data[2]];
}, [x, y]);
const rgb = (c) => [c & 255, c >> 8 & 255, c >> 16 & 255];

describe('vibration graph', () => {
  test('Alt+G shows the panel under the window, inside the fit, and hides it', async () => {
    const page = await open(browser);
    await page.focus('#Text1');
    await page.keyboard.press('Alt+KeyG');
    await page.waitForFunction(() => !document.getElementById('graph').hidden);
    assert.equal(await page.$eval('#Text1', (b) => b.value), '100', 'nothing typed');
    const [win, graph, viewport] = await page.evaluate(() => [
      document.getElementById('window').getBoundingClientRect().toJSON(),
      document.getElementById('graph').getBoundingClientRect().toJSON(),
      [innerWidth, innerHeight]]);
    assert.ok(Math.abs(graph.top - win.bottom) < 1, 'directly below the window');
    assert.ok(Math.abs(graph.left - win.left) < 1 && Math.abs(graph.width - win.width) < 1,
              'as wide as the window');
    assert.ok(graph.bottom <= viewport[1] + 0.5, 'both fit the viewport');
    assert.equal(await page.evaluate(() => wavepage.graph.hint), true, 'no mark: the hint');
    assert.equal(await graphTicked(page), 'true');
    await page.keyboard.press('Alt+KeyG');
    await page.waitForFunction(() => document.getElementById('graph').hidden);
    assert.equal(await graphTicked(page), 'false');
    const fitted = await page.$eval('#window', (w) => w.getBoundingClientRect().height);
    assert.ok(fitted > win.height, 'hidden, the window has the room again');
    await close(page);
  });

  test('a marked dot\'s curve, its newest point where the dot is, in the mark\'s colour',
       async () => {
    const page = await open(browser);
    await page.keyboard.press('Alt+KeyG');
    await page.click('#Command1');
    await waitFrames(page, 3);
    await page.keyboard.press('Alt+KeyK');
    await idle(page);
    // The sixth dot of the frame shown, clicked where it is drawn.
    const dot = await page.evaluate(() => wavepage.lastFrame.find((s) => s[0] > 77 && s[0] < 79));
    const win = await page.$eval('#window', (w) => w.getBoundingClientRect().toJSON());
    const scale = await page.evaluate(() => wavepage.scale);
    await page.mouse.click(win.left + dot[0] * scale, win.top + dot[1] * scale);
    await page.keyboard.press('Alt+KeyK');
    await waitFrames(page, 20);
    await page.keyboard.press('Alt+KeyK');
    await idle(page);
    const [picture, marked, colours] = await page.evaluate(() => [
      // The mark itself, drawn with its wide pen, not the arrow beside it in its colour.
      wavepage.graph, wavepage.lastFrame.find((s, k) =>
        wavepage.lastPens[k] === wavepage.layout.markPenWidth &&
        wavepage.layout.markColours.includes(s[3])),
      wavepage.layout.markColours]);
    assert.equal(picture.hint, false);
    assert.equal(picture.curves.length, 1);
    const points = picture.curves[0].points;
    assert.ok(points.length >= 20, `${points.length} points`);
    const newest = points[points.length - 1];
    assert.ok(Math.abs(newest[1] - (110 + (marked[1] - 153) * 0.8)) < 0.01,
              `newest point at ${newest[1]}, the dot at ${marked[1]}`);
    assert.deepEqual(await graphPixel(page, newest[0], newest[1]), rgb(colours[0]));
    assert.deepEqual(picture.marks.map((m) => m.text), ['100', '-100']);
    await page.click('#Command1');
    await idle(page);
    await close(page);
  });

  test('the copy holds the graph under the window', async () => {
    const page = await open(browser, { permissions: ['clipboard-read', 'clipboard-write'] });
    await page.keyboard.press('Alt+KeyG');
    await page.keyboard.press('Control+Shift+KeyC');
    await page.waitForFunction(() => wavepage.copied === 1);
    const [size, expected, hint] = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const bitmap = await createImageBitmap(await item.getType('image/png'));
      const copy = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      copy.drawImage(bitmap, 0, 0);
      const ratio = bitmap.width / wavepage.layout.width;
      // The hint's middle row, in the text's colour somewhere along it.
      const { rect } = wavepage.layout.graph.hint;
      const y = Math.floor((wavepage.layout.height + rect[1] + rect[3] / 2) * ratio);
      const row = copy.getImageData(0, y, bitmap.width, 1).data;
      let dark = 0;
      for (let k = 0; k < row.length; k += 4) dark += row[k] < 100 ? 1 : 0;
      const { layout } = wavepage;
      return [[bitmap.width, bitmap.height],
              [layout.width * ratio, Math.round((layout.height + layout.graph.height) * ratio)],
              dark];
    });
    // Each of the two takes whole device pixels: a pixel more where both round up.
    assert.equal(size[0], expected[0]);
    assert.ok(Math.abs(size[1] - expected[1]) <= 1, `${size[1]} rows, not ${expected[1]}`);
    assert.ok(hint > 20, 'the graph\'s hint is in the copy');
    await close(page);
  });
});

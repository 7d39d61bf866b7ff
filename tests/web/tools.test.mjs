// The teacher's tools on the page: keys in any control, the marked particle, the context menu by
// right click and by a long touch press, the slow-motion sign and the copy of the window.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import {
  caption, close, frames, idle, launch, open, surfacePixel, value, waitFrames,
} from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// The marks the last frame draws, in order: the strokes drawn with the marks' wide pen, in the
// colours of the core's wave::kMarkColours (their arrows have a thin one).
const markStrokes = (page) => page.evaluate(() => wavepage.lastFrame.filter((s, k) =>
  wavepage.lastPens[k] === wavepage.layout.markPenWidth &&
  wavepage.layout.markColours.includes(s[3])));
const markColours = async (page) => (await markStrokes(page)).map((s) => s[3]);
const menuItems = (page) => page.$$eval('#toolmenu button', (items) =>
  items.map((b) => [b.textContent, !b.disabled]));
const menuShown = (page) => page.$eval('#toolmenu', (m) => !m.hidden);

async function stop(page) {
  await page.click('#Command1');
  await idle(page);
}

// A run, of the longitudinal wave or the transverse one, paused at its third frame or so.
async function pausedRun(page, longitudinal = false) {
  if (longitudinal) await page.click('#Check1');
  await page.click('#Command1');
  await waitFrames(page, 3);
  await page.keyboard.press('Alt+KeyK');
  await idle(page);
}

describe('keys', () => {
  for (const focus of ['#Command1', '#Text1', '#Text2']) {
    test(`pause, step and continue with the focus on ${focus}`, async () => {
      const page = await open(browser);
      await page.click('#Command1');
      await waitFrames(page, 5);
      await page.focus(focus);
      await page.keyboard.press('Alt+KeyK');
      const atPause = await frames(page);
      await pause(300);
      assert.equal(await frames(page), atPause, 'frozen while paused');
      await page.keyboard.press('Alt+KeyL');
      await page.waitForFunction((n) => wavepage.frames === n, atPause + 1);
      await pause(100);
      assert.equal(await frames(page), atPause + 1, 'a step draws one frame');
      await page.keyboard.press('Alt+KeyK');
      await waitFrames(page, 5);
      assert.deepEqual([await value(page, 'Text1'), await value(page, 'Text2')], ['100', '1'],
                       'nothing typed into a box');
      await stop(page);
      await close(page);
    });
  }

  test('Alt+M annotates, Alt+Shift+L moves a quarter period on, typing in a box', async () => {
    const page = await open(browser);
    // The labels drawn since the surface was last cleared, as the core hands them over.
    await page.evaluate(() => {
      const { clearSurface, drawLabel } = wavepage;
      wavepage.labels = [];
      wavepage.clearSurface = () => { wavepage.labels = []; clearSurface(); };
      wavepage.drawLabel = (text, ...box) => { wavepage.labels.push([text, ...box]); drawLabel(text, ...box); };
    });
    // At frequency 2 a whole wavelength always fits between the dots.
    await page.fill('#Text2', '2');
    await pausedRun(page);
    const axes = () => Promise.all([caption(page, 'Label1'), caption(page, 'Label2')]);
    const original = await axes();
    const firstDotY = () => page.evaluate(() => wavepage.lastFrame[0][1]);
    const before = await firstDotY();
    await page.focus('#Text1');
    await page.keyboard.press('Alt+KeyM');
    await idle(page);
    assert.deepEqual(await axes(), ['y－位移', 'x－位置']);
    const labels = await page.evaluate(() => wavepage.labels);
    assert.deepEqual(labels.map(([text]) => text), ['λ']);
    // The λ drawn in the text's colour within its box, and the arrow's strokes in that colour.
    const [, left, top, width, height] = labels[0];
    let dark = 0;
    for (let x = left; x < left + width; x += 1) {
      for (let y = top; y < top + height; y += 1) {
        const [r, g, b] = await surfacePixel(page, x, y);
        if (r + g + b < 200) ++dark;
      }
    }
    assert.ok(dark > 5, `${dark} dark pixels in the label's box`);
    assert.ok(await page.evaluate(() => wavepage.lastFrame.some((s) => s[3] === 0)));
    // Two quarter periods on: the first dot where its mirror image in the axis stood, still paused.
    await page.keyboard.press('Alt+Shift+KeyL');
    await idle(page);
    await page.keyboard.press('Alt+Shift+KeyL');
    await idle(page);
    assert.ok(Math.abs(before + (await firstDotY()) - 2 * 153) < 1, 'half a period on');
    assert.ok(await page.$eval('#pauseSign', (s) => !s.hidden), 'still paused');
    await page.keyboard.press('Alt+KeyM');
    await idle(page);
    assert.deepEqual(await axes(), original);
    assert.deepEqual(await page.evaluate(() => wavepage.labels), []);
    assert.equal(await value(page, 'Text1'), '100', 'nothing typed into a box');
    await stop(page);
    await close(page);
  });

  test('held down, Alt+L steps at every repeat and Alt+S switches once', async () => {
    const page = await open(browser);
    await pausedRun(page);
    // The key pressed and held for four repeats, each marked as one by the browser and each
    // after the last was answered, as a held key repeats; what `look` sees after each.
    const hold = async (code, look) => {
      const seen = [];
      await page.keyboard.down('Alt');
      for (let press = 0; press < 5; ++press) {
        await page.keyboard.down(code);
        await idle(page);
        seen.push(await look());
      }
      await page.keyboard.up(code);
      await page.keyboard.up('Alt');
      return seen;
    };
    const atPause = await frames(page);
    assert.deepEqual(await hold('KeyL', () => frames(page)),
                     [1, 2, 3, 4, 5].map((step) => atPause + step), 'a frame a press');
    assert.deepEqual(await hold('KeyS', () => page.$eval('#slowSign', (sign) => !sign.hidden)),
                     [true, true, true, true, true], 'slow motion switched on once');
    await stop(page);
    await close(page);
  });

  test('while paused, ticking 质点 and clearing it redraw the same moment at once', async () => {
    const page = await open(browser);
    await pausedRun(page);
    const paused = await page.evaluate(() => wavepage.lastFrame);
    const atPause = await frames(page);
    const particleControlsShown = () => page.evaluate(() => wavepage.layout.controls
      .filter((c) => c.shown === 'ParticleView')
      .map((c) => !document.getElementById(c.name).hidden));
    await page.click('#Check4');
    await idle(page);
    assert.equal(await frames(page), atPause + 1, 'one frame drawn at once');
    assert.deepEqual(await particleControlsShown(), [true, true, true, true]);
    assert.notDeepEqual(await page.evaluate(() => wavepage.lastFrame), paused, 'the particle view');
    await page.click('#Check4');
    await idle(page);
    assert.equal(await frames(page), atPause + 2);
    assert.deepEqual(await particleControlsShown(), [false, false, false, false]);
    assert.deepEqual(await page.evaluate(() => wavepage.lastFrame), paused, 'the same moment');
    await stop(page);
    await close(page);
  });

  test('Alt+S shows the slow-motion sign, also with no run going', async () => {
    const page = await open(browser);
    const signShown = () => page.$eval('#slowSign', (s) => !s.hidden && s.textContent);
    assert.equal(await signShown(), false);
    await page.keyboard.press('Alt+KeyS');
    await page.waitForFunction(() => !document.getElementById('slowSign').hidden);
    assert.equal(await signShown(), '慢放');
    assert.equal(await page.$eval('#slowSign', (s) => getComputedStyle(s).fontSize), '16px',
                 'the sign in the size the desktop draws it');
    await page.keyboard.press('Alt+KeyS');
    await page.waitForFunction(() => document.getElementById('slowSign').hidden);
    await close(page);
  });
});

describe('a click on the surface', () => {
  // Where the paused frame draws its particles: [x, y1, y2] of each stroke not the mark.
  const drawn = (page) => page.evaluate(() => wavepage.lastFrame
    .filter((s) => !wavepage.layout.markColours.includes(s[3])).map((s) => s.slice(0, 3)));
  const markedAt = async (page) => (await markStrokes(page)).map((s) => s[0]);

  test('marks the dots drawn there, each in its colour; a click below the curve clears them',
       async () => {
    const page = await open(browser);
    await pausedRun(page, false);
    assert.ok(await page.$eval('#pauseSign', (s) => !s.hidden), 'the pause is shown');
    const dots = await drawn(page);
    await page.click('#window', { position: { x: dots[1][0], y: dots[1][1] } });
    await page.waitForFunction(() => wavepage.lastFrame.some(
      (s) => wavepage.layout.markColours.includes(s[3])));
    await page.click('#window', { position: { x: dots[5][0], y: dots[5][1] } });
    await page.waitForFunction(() => wavepage.lastPens.filter(
      (pen) => pen === wavepage.layout.markPenWidth).length === 2);
    const layout = await page.evaluate(() => wavepage.layout.markColours);
    assert.deepEqual(await markColours(page), layout.slice(0, 2));
    assert.deepEqual(await markedAt(page), [dots[1][0], dots[5][0]]);
    // Each with the arrow of its motion beside it, in its colour, drawn with a thinner pen.
    const arrowColours = await page.evaluate(() => [...new Set(wavepage.lastFrame
      .filter((s, k) => wavepage.lastPens[k] < wavepage.layout.markPenWidth &&
        wavepage.layout.markColours.includes(s[3]))
      .map((s) => s[3]))]);
    assert.deepEqual(arrowColours.sort(), layout.slice(0, 2).sort());
    // Empty space well below the curve, under the sixth dot.
    await page.click('#window', { position: { x: 87, y: 280 } });
    await page.waitForFunction(() => !wavepage.lastFrame.some(
      (s) => wavepage.layout.markColours.includes(s[3])));
    await stop(page);
    assert.ok(await page.$eval('#pauseSign', (s) => s.hidden), 'no pause after the stop');
    await close(page);
  });

  test('marks the bar drawn there, not the one resting there', async () => {
    const page = await open(browser);
    await pausedRun(page, true);
    const bars = await drawn(page);
    // The bar drawn farthest from its rest position 20 i + 40 (bars at i = 1, 2, ... 25).
    const swing = (k) => Math.abs(bars[k][0] - (60 + 20 * k));
    const far = bars.reduce((best, _, k) => (swing(k) > swing(best) ? k : best), 0);
    assert.ok(swing(far) > 12, `a bar swung far from rest: ${swing(far)}`);
    await page.click('#window', { position: { x: bars[far][0], y: 153 } });
    await page.waitForFunction(() => wavepage.lastFrame.some(
      (s) => wavepage.layout.markColours.includes(s[3])));
    assert.deepEqual([...new Set(await markedAt(page))], [bars[far][0]]);
    await stop(page);
    await close(page);
  });

  test('at ?scale=2, marks the dot drawn under it', async () => {
    const page = await open(browser, { query: '?scale=2', viewport: { width: 1400, height: 800 } });
    assert.equal(await page.evaluate(() => wavepage.scale), 2);
    await pausedRun(page, false);
    // The ninth dot: a click taken at twice its place would fall far from it.
    const [x, y] = (await drawn(page))[8];
    const origin = await page.$eval('#window', (w) => w.getBoundingClientRect().toJSON());
    await page.mouse.click(origin.left + 2 * x, origin.top + 2 * y);
    await idle(page);
    assert.deepEqual(await markedAt(page), [x]);
    await stop(page);
    await close(page);
  });
});

describe('context menu', () => {
  const idleItems = [['暂停/继续Alt+K', false], ['单步Alt+L', false],
                     ['前进 ¼ 周期Alt+Shift+L', false], ['慢放Alt+S', true],
                     ['振动图像Alt+G', true], ['标注Alt+M', true],
                     ['复制图片Ctrl+Shift+C', true], ['清除标记', false]];

  test('by a right click: its items, what is disabled, and slow motion chosen', async () => {
    const page = await open(browser);
    await page.click('#window', { button: 'right', position: { x: 300, y: 200 } });
    assert.ok(await menuShown(page));
    assert.deepEqual(await menuItems(page), idleItems);
    await page.click('#toolmenu button:nth-child(4)');
    assert.ok(!(await menuShown(page)));
    await page.waitForFunction(() => !document.getElementById('slowSign').hidden);
    // During a run, pause and step do something.
    await page.click('#Command1');
    await waitFrames(page, 2);
    await page.click('#window', { button: 'right', position: { x: 300, y: 200 } });
    assert.deepEqual((await menuItems(page)).map(([, on]) => on),
                     [true, true, true, true, true, true, true, false]);
    await page.keyboard.press('Escape');
    await stop(page);
    await close(page);
  });

  test('by a long touch press', async () => {
    const page = await open(browser, { hasTouch: true });
    const cdp = await page.context().newCDPSession(page);
    const box = await page.$eval('#window', (w) => {
      const r = w.getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
    const point = { x: box.x + 300, y: box.y + 200 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await page.waitForFunction(() => !document.getElementById('toolmenu').hidden, null,
                               { timeout: 3000 });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    assert.deepEqual(await menuItems(page), idleItems);
    await close(page);
  });
});

describe('copy of the picture', () => {
  test('onto the clipboard, as a PNG of the window at the display resolution', async () => {
    const page = await open(browser, { permissions: ['clipboard-read', 'clipboard-write'],
                                       deviceScaleFactor: 2 });
    await page.click('#Command1');
    await waitFrames(page, 3);
    await page.keyboard.press('Control+Shift+KeyC');
    await page.waitForFunction(() => wavepage.copied === 1);
    const [size, window] = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const bitmap = await createImageBitmap(await item.getType('image/png'));
      return [[bitmap.width, bitmap.height], [wavepage.layout.width, wavepage.layout.height]];
    });
    assert.deepEqual(size, [window[0] * 2, window[1] * 2]);
    await stop(page);
    await close(page);
  });

  test('in the colours the page shows: boxes, buttons, captions, frames, a tick and a sign',
       async () => {
    const page = await open(browser, { permissions: ['clipboard-read', 'clipboard-write'] });
    await page.click('#Check1');
    await page.keyboard.press('Alt+KeyS');
    await page.waitForFunction(() => !document.getElementById('slowSign').hidden);
    await page.keyboard.press('Control+Shift+KeyC');
    await page.waitForFunction(() => wavepage.copied === 1);
    const [seen, expected] = await page.evaluate(async () => {
      const [item] = await navigator.clipboard.read();
      const bitmap = await createImageBitmap(await item.getType('image/png'));
      const copy = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      copy.drawImage(bitmap, 0, 0);
      const hex = (x, y) => '#' + [...copy.getImageData(x, y, 1, 1).data.slice(0, 3)]
        .map((v) => v.toString(16).padStart(2, '0')).join('');
      // A point of a control, placed by its rectangle in the window (at the window's scale of 1).
      const origin = document.getElementById('window').getBoundingClientRect();
      const at = (id, place) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return place(r.left - origin.left, r.top - origin.top, r.width, r.height);
      };
      const inside = (x, y) => [x + 3, y + 3];
      const leftEdge = (x, y, w, h) => [x, y + h / 2];
      const { colours, controls } = wavepage.layout;
      const label = controls.find((c) => c.kind === 'Label' && c.shown === 'Always').name;
      // [what, the point of the window, the page's colour there]
      const points = [
        ['a box', at('Text1', inside), colours.box],
        ['a box\'s frame', at('Text1', leftEdge), colours.edge],
        ['a button', at('Command1', inside), colours.button],
        ['a button\'s frame', at('Command1', leftEdge), colours.edge],
        ['a caption', at(label, (x, y) => [x + 1, y + 1]), colours.window],
        ['the tick of 纵波', at('Check1', (x, y, w, h) => [x + 9, y + (h - 13) / 2 + 7]),
         colours.text],
        ['the slow-motion sign\'s frame', at('slowSign', leftEdge), colours.text],
      ];
      return [Object.fromEntries(points.map(([what, [x, y]]) =>
                [what, hex(Math.floor(x), Math.floor(y))])),
              Object.fromEntries(points.map(([what, , colour]) => [what, colour]))];
    });
    assert.deepEqual(seen, expected);
    await close(page);
  });

  // The browser's refusals, each a way a copy falls back to the download.
  const refusals = [
    ['the clipboard takes no pictures',
     (page) => page.evaluate(() => { delete window.ClipboardItem; })],
    ['the browser refuses to write to the clipboard', async (page) => {
      const { targetInfo } = await (await page.context().newCDPSession(page))
        .send('Target.getTargetInfo');
      await (await browser.newBrowserCDPSession()).send('Browser.setPermission', {
        permission: { name: 'clipboard-write' }, setting: 'denied',
        browserContextId: targetInfo.browserContextId,
      });
    }],
  ];
  for (const [name, refuse] of refusals) {
    test(`downloaded as wave.png, the window at full resolution, where ${name}`, async () => {
      const page = await open(browser, { acceptDownloads: true, deviceScaleFactor: 2 });
      await refuse(page);
      const download = page.waitForEvent('download', { timeout: 10000 });
      await page.keyboard.press('Control+Shift+KeyC');
      assert.equal((await download).suggestedFilename(), 'wave.png');
      const png = await readFile(await (await download).path());
      assert.equal(png.toString('latin1', 1, 4), 'PNG');
      const { width, height } = await page.evaluate(() => wavepage.layout);
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [width * 2, height * 2]);
      assert.equal(await page.evaluate(() => wavepage.copied), undefined, 'nothing copied');
      await close(page);
    });
  }
});

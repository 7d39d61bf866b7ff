// The page's surface after a run, whole and pixel for pixel, against the same frame drawn the
// plain way on a fresh canvas (plaindrawing.js): the background filled all over, then each run of
// strokes of one colour and kind as one path, and each band stretched from a row of colours.
// Earlier frames, cleared only where they were drawn, must leave nothing behind, at every device
// pixel ratio.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { close, idle, launch, open, recordBands, waitFrames } from './browser.mjs';

const plainDrawing = new URL('plaindrawing.js', import.meta.url).pathname;

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const RATIOS = [1, 1.25, 1.5, 2, 3];
// Runs drawn one after the other on one page: the bands of the last leave their own traces.
const RUNS = [
  { name: 'transverse, defaults' },
  { name: 'transverse, amplitude 40, particle view', checked: ['Check4'], typed: { Text1: '40' } },
  { name: 'longitudinal, defaults', checked: ['Check1'] },
  { name: 'longitudinal, particle count 100000000', checked: ['Check1', 'Check4'],
    typed: { Text5: '100000000', Text2: '1000' } },
  { name: 'transverse after the band', checked: [] },
];

// How many pixels of the surface differ from the plain drawing of its strokes and bands, and
// the first of them.
function differences() {
  const surface = wavepage.picture;
  const ratio = window.devicePixelRatio * wavepage.scale;
  const plain = document.createElement('canvas');
  plain.width = surface.width;
  plain.height = surface.height;
  const c = plain.getContext('2d', { alpha: false });
  // Every device pixel, the last partial row and column too, as the clears of many frames leave it.
  c.fillStyle = wavepage.layout.colours.window;
  c.fillRect(0, 0, plain.width, plain.height);
  c.setTransform(ratio, 0, 0, ratio, 0, 0);
  const strokes = wavepage.lastFrame;
  drawPlainFrame(c, strokes, wavepage.bands, wavepage.penWidth); // plaindrawing.js
  const shown = surface.getContext('2d').getImageData(0, 0, surface.width, surface.height).data;
  const expected = c.getImageData(0, 0, plain.width, plain.height).data;
  let count = 0, first = null;
  for (let k = 0; k < shown.length; k += 4) {
    if (shown[k] === expected[k] && shown[k + 1] === expected[k + 1] &&
        shown[k + 2] === expected[k + 2]) continue;
    ++count;
    const p = k / 4;
    first ??= { x: p % plain.width, y: Math.floor(p / plain.width),
                shown: [...shown.slice(k, k + 3)], expected: [...expected.slice(k, k + 3)] };
  }
  return { count, first, strokes: strokes.length, bands: wavepage.bands.length };
}

async function setUp(page, run) {
  await page.evaluate((run) => {
    for (const id of wavepage.layout.checks) {
      const box = document.querySelector(`#${id} input`);
      if (id !== 'Check2') box.checked = run.checked.includes(id);
    }
    for (const [id, text] of Object.entries(run.typed ?? {})) {
      const box = document.getElementById(id);
      box.value = text;
      box.dispatchEvent(new Event('input'));
    }
  }, { checked: [], ...run });
}

// A browser without a 2D OffscreenCanvas: the page draws straight onto the shown canvas.
function withoutOffscreenCanvas() {
  delete window.OffscreenCanvas;
  delete HTMLCanvasElement.prototype.transferControlToOffscreen;
}

describe('whole stop frames against the plain drawing', () => {
  const cases = [...RATIOS.map((ratio) => ({ ratio })),
                 ...[1, 1.5].map((ratio) => ({ ratio, initScript: withoutOffscreenCanvas })),
                 // A viewport the window fits only shrunk to 0.62: its right edge falls within
                 // a device pixel, which a clear must fill too.
                 { ratio: 1, scale: 0.62, viewport: { width: 415, height: 300 } }];
  for (const { ratio, initScript, scale = 1, viewport } of cases) {
    test(`device pixel ratio ${ratio}${initScript ? ', without OffscreenCanvas' : ''}` +
         `${viewport ? `, the window shrunk to ${scale}` : ''}`, async () => {
      const page = await open(browser, { deviceScaleFactor: ratio, initScript,
                                         ...(viewport && { viewport }) });
      assert.equal(await page.evaluate(() => wavepage.picture instanceof HTMLCanvasElement),
                   !!initScript, 'drawn on the shown canvas only where there is no OffscreenCanvas');
      assert.equal(await page.evaluate(() => wavepage.scale), scale);
      await recordBands(page);
      await page.addScriptTag({ path: plainDrawing });
      for (const run of RUNS) {
        await setUp(page, run);
        await page.click('#Command1');
        await waitFrames(page, 12);
        await page.click('#Command1');
        await idle(page);
        const result = await page.evaluate(differences);
        assert.ok(result.strokes + result.bands > 0, `${run.name}: something is drawn`);
        assert.equal(result.count, 0, `${run.name}: ${JSON.stringify(result.first)}`);
      }
      await close(page);
    });
  }
});

// The page's surface after a run, whole and pixel for pixel, against the same frame drawn the
// plain way on a fresh canvas: the background filled all over, then each run of strokes of one
// colour and kind as one path, and each band stretched from a row of colours. Earlier frames,
// cleared only where they were drawn, must leave nothing behind, at every device pixel ratio.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { close, idle, launch, open, recordBands, waitFrames } from './browser.mjs';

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
  c.fillStyle = '#efefef';
  c.fillRect(0, 0, plain.width, plain.height);
  c.setTransform(ratio, 0, 0, ratio, 0, 0);
  const rgb = (v) => `rgb(${v & 255},${(v >> 8) & 255},${(v >> 16) & 255})`;
  const pen = wavepage.penWidth;
  c.lineWidth = pen;
  c.lineCap = 'round';
  const strokes = wavepage.lastFrame;
  for (let i = 0; i < strokes.length;) {
    const dots = strokes[i][1] === strokes[i][2], colour = strokes[i][3];
    c.fillStyle = c.strokeStyle = rgb(colour);
    c.beginPath();
    for (; i < strokes.length && (strokes[i][1] === strokes[i][2]) === dots &&
           strokes[i][3] === colour; ++i) {
      const [x, y1, y2] = strokes[i];
      if (dots) {
        c.moveTo(x + pen / 2, y1);
        c.arc(x, y1, pen / 2, 0, 2 * Math.PI);
      } else {
        c.moveTo(x, y1);
        c.lineTo(x, y2);
      }
    }
    if (dots) c.fill();
    else c.stroke();
  }
  for (const band of wavepage.bands.filter((b) => b.columns.length > 0)) {
    const row = new ImageData(band.columns.length, 1);
    band.columns.forEach((v, k) => row.data.set([v & 255, (v >> 8) & 255, (v >> 16) & 255, 255], 4 * k));
    const strip = document.createElement('canvas');
    strip.width = band.columns.length;
    strip.height = 1;
    strip.getContext('2d').putImageData(row, 0, 0);
    c.imageSmoothingEnabled = false;
    c.drawImage(strip, band.left, band.top, band.columns.length * band.columnWidth,
                band.bottom - band.top);
  }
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
                 ...[1, 1.5].map((ratio) => ({ ratio, initScript: withoutOffscreenCanvas }))];
  for (const { ratio, initScript } of cases) {
    test(`device pixel ratio ${ratio}${initScript ? ', without OffscreenCanvas' : ''}`, async () => {
      const page = await open(browser, { deviceScaleFactor: ratio, initScript });
      assert.equal(await page.evaluate(() => wavepage.picture instanceof HTMLCanvasElement),
                   !!initScript, 'drawn on the shown canvas only where there is no OffscreenCanvas');
      await recordBands(page);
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

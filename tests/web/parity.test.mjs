// Both faces, one behaviour: the desktop window (tests/parity/player.cpp) and the web page are
// played the same script of clicks, typing and keys (tests/parity/script.json) and must show the
// same after every run, while each key is held, at each look at a paused run and at the end: box
// texts, checks, captions, direction tag, particle controls, what the last frame drew, as colour
// values and as the pixels of its colour bands, and the vibration graph's picture.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { promisify } from 'node:util';
import { close, frames, idle, launch, open, recordBands, type } from './browser.mjs';

const scriptPath = process.env.WAVEDEMO_PARITY_SCRIPT ??
  new URL('../parity/script.json', import.meta.url).pathname;
const script = JSON.parse(readFileSync(scriptPath, 'utf8'));
// The steps after which both faces are looked at, in the order they are played.
const lookedAt = (steps) => steps.flatMap((step) => [
  ...lookedAt(step.during ?? []), ...lookedAt(step.paused ?? []),
  ...('run' in step || 'key' in step || 'look' in step ? [step] : []),
]);
const looked = lookedAt(script.steps);

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

async function playDesktop() {
  const player = process.env.WAVEDEMO_PARITY_PLAYER;
  assert.ok(player, 'WAVEDEMO_PARITY_PLAYER names the desktop player (the CTest registration)');
  const { stdout } = await promisify(execFile)(player, [scriptPath], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', LC_ALL: 'C.UTF-8' },
    timeout: 60000,
  });
  return JSON.parse(stdout);
}

// What the page shows, as the player reports the window.
const pageState = (page) => page.evaluate(() => {
  const byId = (ids, read) =>
    Object.fromEntries(ids.map((id) => [id, read(document.getElementById(id))]));
  const { layout } = wavepage;
  // As the player samples them: every seventh column of each band, at its middle row.
  const surface = wavepage.picture.getContext('2d');
  const ratio = window.devicePixelRatio * wavepage.scale;
  const bandPixels = wavepage.bands.flatMap((band) => {
    const y = Math.floor((band.top + band.bottom) / 2), pixels = [];
    for (let k = 0; k < band.columns.length; k += 7) {
      const x = band.left + (k + 0.5) * band.columnWidth;
      pixels.push([...surface.getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1)
        .data.slice(0, 3)]);
    }
    return pixels;
  });
  return {
    boxes: byId(layout.boxes, (box) => box.value),
    checks: byId(layout.checks, (label) => label.querySelector('input').checked),
    captions: byId(layout.captions, (caption) => caption.textContent),
    directionTag: wavepage.directionTag,
    particleControls: byId(layout.controls.filter((c) => c.shown === 'ParticleView')
      .map((c) => c.name), (c) => !c.hidden),
    strokes: wavepage.lastFrame,
    bands: wavepage.bands,
    bandPixels,
    graph: wavepage.graphShown() ? {
      shown: true,
      hint: wavepage.graph.hint,
      curves: wavepage.graph.curves,
      marks: wavepage.graph.marks.map((m) => ({ y: m.y, text: m.text, place: m.rect })),
    } : { shown: false },
  };
});

// The key of 暂停/继续, the first of the core's tools, as Playwright names it.
const pauseKey = (page) => page.evaluate(() => {
  const { ctrl, shift, alt, letter } = wavepage.layout.tools[0].key;
  return [ctrl && 'Control', shift && 'Shift', alt && 'Alt', 'Key' + letter].filter(Boolean)
    .join('+');
});

async function playSteps(page, steps, states) {
  for (const step of steps) {
    if ('type' in step) {
      await type(page, step.type, step.text);
    } else if ('click' in step) {
      await page.click('#' + step.click);
    } else if ('key' in step) {
      // Real key presses: held, the browser repeats the key down, marked as repeats.
      await page.focus('#' + step.on);
      for (let k = 0; k <= (step.held ?? 0); ++k) await page.keyboard.down(step.key);
      await idle(page);
      states.push(await pageState(page));
      await page.keyboard.up(step.key);
      await idle(page);
    } else if ('press' in step) {
      await page.keyboard.press(step.press);
      await idle(page);
    } else if ('clickSurface' in step) {
      const [x, y] = step.clickSurface;
      const origin = await page.$eval('#window', (w) => w.getBoundingClientRect().toJSON());
      const scale = await page.evaluate(() => wavepage.scale);
      await page.mouse.click(origin.left + x * scale, origin.top + y * scale);
    } else if ('look' in step) {
      states.push(await pageState(page));
    } else if ('run' in step) {
      // The run's frames counted from its first, drawn by the click, as the player counts them.
      const before = await frames(page);
      await page.click('#Command1');
      await page.waitForFunction((n) => wavepage.frames >= n, before + step.run);
      await playSteps(page, step.during ?? [], states);
      if ('paused' in step) {
        await page.keyboard.press(await pauseKey(page));
        // Each step once the paused run waits for input again.
        for (const paused of step.paused) {
          await idle(page);
          await playSteps(page, [paused], states);
        }
      }
      await page.click('#Command1');
      await idle(page);
      states.push(await pageState(page));
    } else {
      assert.fail(`unknown step ${JSON.stringify(step)}`);
    }
  }
}

async function playPage() {
  const page = await open(browser);
  await recordBands(page);
  const states = [];
  await playSteps(page, script.steps, states);
  states.push(await pageState(page));
  await close(page);
  return states;
}

// Every place where `b` differs from `a`: numbers within 1e-4 (positions are floats; colours are
// whole numbers, so any change shows), everything else exactly.
function differences(a, b, path = '') {
  if (typeof a === 'number' && typeof b === 'number')
    return Math.abs(a - b) <= 1e-4 ? [] : [`${path}: ${a} against ${b}`];
  if (Array.isArray(a) && Array.isArray(b)) {
    if (a.length !== b.length) return [`${path}: ${a.length} items against ${b.length}`];
    return a.flatMap((item, i) => differences(item, b[i], `${path}[${i}]`));
  }
  if (a && b && typeof a === 'object' && typeof b === 'object') {
    const keys = [...new Set([...Object.keys(a), ...Object.keys(b)])].sort();
    return keys.flatMap((key) => differences(a[key], b[key], `${path}.${key}`));
  }
  return a === b ? [] : [`${path}: ${JSON.stringify(a)} against ${JSON.stringify(b)}`];
}

// Whether `actual` has what `expected` names; a number expected of an array is its length.
function meets(actual, expected) {
  if (typeof expected === 'number' && Array.isArray(actual)) return actual.length === expected;
  if (Array.isArray(expected))
    return Array.isArray(actual) && actual.length === expected.length &&
      expected.every((item, i) => meets(actual[i], item));
  if (expected && typeof expected === 'object')
    return Boolean(actual) && Object.entries(expected).every(([k, v]) => meets(actual[k], v));
  return actual === expected;
}

test('the comparison finds each kind of deviation, and only deviations', () => {
  const state = {
    boxes: { Text1: '100' }, checks: { Check1: true }, captions: { Command1: '开始' },
    directionTag: '1', particleControls: { Text5: false },
    strokes: [[33, 149.49, 149.49, 0xff0000]], bands: [{ left: 55, columns: [3128] }],
  };
  const cases = [
    // [what changes on one face, whether it must be found]
    [(s) => { s.strokes[0][1] += 2e-4; }, true],
    [(s) => { s.strokes[0][0] += 5e-5; }, false],
    [(s) => { s.strokes[0][3] += 1; }, true],
    [(s) => { s.strokes.pop(); }, true],
    [(s) => { s.bands[0].columns[0] = 3129; }, true],
    [(s) => { s.boxes.Text1 = '１００'; }, true],
    [(s) => { s.checks.Check1 = false; }, true],
    [(s) => { s.captions.Command1 = '停止'; }, true],
    [(s) => { s.directionTag = '0'; }, true],
    [(s) => { s.particleControls.Text5 = true; }, true],
    [(s) => { delete s.bands; }, true],
  ];
  for (const [change, found] of cases) {
    const other = structuredClone(state);
    change(other);
    assert.equal(differences(state, other).length > 0, found, change.toString());
  }
});

test('the desktop window and the web page show the same after the same clicks, typing and keys',
     async () => {
  const [desktop, web] = await Promise.all([playDesktop(), playPage()]);
  assert.equal(desktop.length, looked.length + 1,
               'a state after each run, one while each key is held, one at each look and one at ' +
               'the end');
  assert.deepEqual(differences(desktop, web), []);
  // The script still exercises what it is there for, so agreeing is not agreeing on nothing.
  [...looked.map((step) => step.expect), script.expectAtEnd].forEach((expected, i) =>
    assert.ok(meets(desktop[i], expected ?? {}),
              `state ${i} has ${JSON.stringify(expected)}`));
});

// Runs of the wave on the page: the frames come from the core, the page shows them.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { caption, close, frames, idle, launch, open, runAndStop, surfacePixel, type, value,
         waitFrames } from './browser.mjs';

let browser;
before(async () => { browser = await launch(); });
after(() => browser.close());

const BLUE = [0, 0, 255];

// The stop frame of a transverse run is phase 1: dots i = 1, 10, ... up to 490 f, at x = 32 + i / f,
// y = 153 - A sin((i + 1) / 57) while the wave travels left, undamped.
function phaseOneDots(amplitude, density) {
  const dots = [];
  for (let i = 1; i <= Math.floor(490 * density); i += 9)
    dots.push([32 + i / density, 153 - amplitude * Math.sin((i + 1) / 57)]);
  return dots;
}

// The colour a pixel column ends with: that of the last bar covering it whole (pen 4, round caps).
function expectedBarColour(bars, x) {
  const centre = Math.floor(x) + 0.5;
  let colour = null;
  for (const [bx, , , c] of bars) {
    if (Math.abs(centre - bx) <= 1.5) colour = [c & 255, (c >> 8) & 255, (c >> 16) & 255];
    else if (Math.abs(centre - bx) < 2.5) colour = null; // an antialiased edge over it
  }
  return colour;
}

async function assertDotsShown(page, dots) {
  for (const [x, y] of dots)
    assert.deepEqual(await surfacePixel(page, x, y), BLUE, `dot at ${x}, ${y}`);
}

describe('transverse stop frame', () => {
  const cases = [
    // The desktop's default stop frame begins with the dot at x = 33, y = 149.49.
    { name: 'defaults', boxes: {}, amplitude: 100, density: 1 },
    { name: 'full-width digits', boxes: { Text1: '５０', Text2: '２' }, amplitude: 50, density: 2 },
    { name: 'garbage reads 0', boxes: { Text1: 'abc' }, amplitude: 0, density: 1 },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await open(browser);
      for (const [id, text] of Object.entries(c.boxes)) await type(page, id, text);
      const strokes = await runAndStop(page);
      const expected = phaseOneDots(c.amplitude, c.density);
      assert.equal(strokes.length, expected.length);
      strokes.forEach(([x, y1, y2, colour], k) => {
        assert.ok(Math.abs(x - expected[k][0]) < 1e-3 && Math.abs(y1 - expected[k][1]) < 1e-3,
                  `dot ${k}: ${x}, ${y1} against ${expected[k]}`);
        assert.equal(y2, y1);
        assert.equal(colour, 0xff0000);
      });
      await assertDotsShown(page, expected);
      assert.equal(await caption(page, 'Command1'), '开始');
      await close(page);
    });
  }
});

test('checking 纵波 during a transverse run gives a longitudinal stop frame', async () => {
  const page = await open(browser);
  await page.click('#Command1');
  await waitFrames(page, 5);
  await page.click('#Check1');
  // The run goes on as it began: the frames stay transverse dots.
  await waitFrames(page, 3);
  assert.ok((await page.evaluate(() => wavepage.lastFrame)).every(([, y1, y2]) => y1 === y2));
  await page.click('#Command1');
  await idle(page);
  const bars = await page.evaluate(() => wavepage.lastFrame);
  assert.equal(bars.length, 25);
  for (const [x, y1, y2] of bars) {
    assert.deepEqual([y1, y2], [53, 253]);
    const colour = expectedBarColour(bars, x);
    if (colour) assert.deepEqual(await surfacePixel(page, x, 150), colour, `bar at ${x}`);
  }
  assert.equal(await caption(page, 'Label4'), '波速');
  await close(page);
});

test('steppers', async () => {
  const rows = [
    // [stepper's accessible name, box, text before, text after]
    ['振幅 增加', 'Text1', '100', '100'],
    ['振幅 减少', 'Text1', '100', '99'],
    ['振幅 减少', 'Text1', '1.5', '1'],
    ['频率 增加', 'Text2', '1', '1.1'],
    ['频率 增加', 'Text2', 'ｘ', '0.1'],
    ['频率 减少', 'Text2', '0.15', '0.1'],
    ['阻尼 增加', 'Text3', '95', '100'],
    ['阻尼 减少', 'Text3', '0', '0'],
  ];
  const page = await open(browser);
  for (const [name, box, before, afterStep] of rows) {
    await type(page, box, before);
    await page.getByRole('button', { name, exact: true }).click();
    await page.waitForFunction(([id, text]) => document.getElementById(id).value === text,
                               [box, afterStep], { timeout: 2000 });
    // What the core wrote reads as a number: no red cue.
    assert.equal(await page.$eval('#' + box, (b) => b.classList.contains('unreadable')), false);
  }
  await close(page);
});

test('unreadable text is marked red with its tooltip, readable text is not', async () => {
  const page = await open(browser);
  const cue = () => page.$eval('#Text1', (b) => [getComputedStyle(b).color, b.title]);
  for (const [text, red] of [['abc', true], ['１２．５', false], ['', false], ['1e5', true],
                             ['-', false], ['7', false]]) {
    await type(page, 'Text1', text);
    await page.waitForFunction((red) => document.getElementById('Text1')
      .classList.contains('unreadable') === red, red, { timeout: 2000 });
    assert.deepEqual(await cue(), red ? ['rgb(255, 0, 0)', '不是数字，按 0 计算']
                                      : ['rgb(0, 0, 0)', ''], text);
  }
  // No more than 512 characters go into a box.
  await type(page, 'Text1', '9'.repeat(600));
  assert.equal((await value(page, 'Text1')).length, 512);
  await close(page);
});

describe('a button key presses the focused control as it goes down, once however long held', () => {
  const cases = [
    // Command4 steps the amplitude down from 100; Label7 turns the arrow.
    { name: 'Enter on a stepper', id: 'Command4', key: 'Enter', shows: ['Text1', '99'] },
    { name: 'keypad Enter on a stepper', id: 'Command4', key: 'NumpadEnter', shows: ['Text1', '99'] },
    { name: 'Space on a stepper', id: 'Command4', key: 'Space', shows: ['Text1', '99'] },
    { name: 'Enter on 传播方向', id: 'Label7', key: 'Enter', shows: ['Label8', '→'] },
    { name: 'Space on 传播方向', id: 'Label7', key: 'Space', shows: ['Label8', '→'] },
  ];
  const shown = (page, id) => page.$eval('#' + id, (e) => e.value ?? e.textContent);
  for (const c of cases) {
    test(c.name, async () => {
      const page = await open(browser);
      await page.focus('#' + c.id);
      const [id, after] = c.shows;
      const before = await shown(page, id);
      // Real key presses: held, the browser repeats the key down, marked as repeats.
      await page.keyboard.down(c.key);
      await page.waitForFunction(([id, text]) => {
        const e = document.getElementById(id);
        return (e.value ?? e.textContent) === text;
      }, [id, after], { timeout: 2000 });
      for (let k = 0; k < 5; ++k) await page.keyboard.down(c.key);
      await idle(page);
      assert.equal(await shown(page, id), after, 'held');
      await page.keyboard.up(c.key);
      await idle(page);
      assert.equal(await shown(page, id), after, 'let go');
      assert.notEqual(before, after);
      await close(page);
    });
  }
});

test('Return starts and stops a run; 传播方向 says which way the wave travels', async () => {
  const page = await open(browser);
  await page.focus('#Command1');
  await page.keyboard.press('Enter');
  await waitFrames(page, 10);
  assert.equal(await caption(page, 'Command1'), '停止');
  await page.keyboard.press('Enter');
  await idle(page);
  assert.equal(await caption(page, 'Command1'), '开始');
  await page.focus('#Label7');
  for (const [arrow, said] of [['→', '向右'], ['←', '向左']]) {
    await page.keyboard.press('Enter');
    await page.waitForFunction((a) => document.getElementById('Label8').textContent === a, arrow,
                               { timeout: 2000 });
    assert.equal(await page.$eval('#Label7', (e) => e.getAttribute('role')), 'button');
    assert.equal(await page.$eval('#Label7', (e) =>
      document.getElementById(e.getAttribute('aria-describedby')).textContent), said);
  }
  await close(page);
});

test('clicks queued together are handled in the order they came', async () => {
  const page = await open(browser);
  // From 100: down, down, up is 99; newest first, up (held at 100), down, down would be 98.
  await page.evaluate(() => {
    for (const id of ['Command4', 'Command4', 'Command3']) document.getElementById(id).click();
  });
  await idle(page);
  assert.equal(await value(page, 'Text1'), '99');
  await close(page);
});

test('a stop ends the wait of the run it stops: the page is idle after the stop frame', async () => {
  const page = await open(browser);
  // A longitudinal run at speed 0 pauses a second after each frame.
  await page.click('#Check1');
  await type(page, 'Text2', '0');
  await page.evaluate(() => {
    const { wait } = wavepage;
    wavepage.waits = [];
    wavepage.wait = (ms) => {
      wavepage.waits.push(ms);
      return wait(ms);
    };
  });
  await page.click('#Command1');
  await waitFrames(page, 2);
  assert.ok((await page.evaluate(() => wavepage.waits)).some((ms) => ms > 500),
            'the run waits out its pause');
  // The stop click comes in the middle of a frame's pause.
  await page.evaluate(() => {
    wavepage.waits = [];
    document.getElementById('Command1').click();
  });
  await idle(page);
  const waits = await page.evaluate(() => wavepage.waits.map(String));
  // The stop frame's wait, at most a frame interval, then idle: no pause of the stopped run.
  assert.equal(waits.at(-1), 'Infinity');
  assert.ok(waits.slice(0, -1).every((ms) => Number(ms) <= 1000 / 60 + 0.1), waits.join(' '));
  assert.equal(await page.evaluate(() => wavepage.deepestNesting), 2);
  // A quick start and stop again nest no deeper.
  await page.click('#Command1');
  await waitFrames(page, 1);
  await page.click('#Command1');
  await idle(page);
  assert.equal(await page.evaluate(() => wavepage.deepestNesting), 2);
  await close(page);
});

describe('hostile values never hold up a stop', () => {
  const cases = [
    { name: 'frequency 1000000000', boxes: { Text2: '1000000000' }, checks: [] },
    { name: 'particle count 100000000, longitudinal particle view',
      boxes: { Text5: '100000000' }, checks: ['#Check1', '#Check4'] },
    { name: 'speed 0', boxes: { Text2: '0' }, checks: ['#Check1'] },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const page = await open(browser);
      for (const check of c.checks) await page.click(check);
      await page.click('#Command1');
      await waitFrames(page, 2);
      // Typed during the run, as a student would; Text5 shows in the particle view.
      for (const [id, text] of Object.entries(c.boxes)) {
        await page.evaluate(([id, text]) => {
          const box = document.getElementById(id);
          box.value = text;
          box.dispatchEvent(new Event('input'));
        }, [id, text]);
      }
      await page.waitForTimeout(1500);
      // The core is idle again before a timer of half the longest pause, a second, started with
      // the click fires: timers in the same page, so a busy machine delays both alike.
      const idleInTime = await page.evaluate(() => new Promise((resolve) => {
        document.getElementById('Command1').click();
        setTimeout(() => resolve(wavepage.waiting === Infinity), 500);
      }));
      assert.ok(idleInTime, 'still busy half a second after the stop click');
      await idle(page, 3000);
      assert.equal(await caption(page, 'Command1'), '开始');
      await close(page);
    });
  }
});

// The core's frame interval: 60 frames a second.
const FRAME_INTERVAL_MS = 1000 / 60;

// Records in the page when each frame is shown, and ticks a plain timer at the frame interval
// beside the runs: the pace this machine lets the page's timers keep here and now, however busy
// it is. pace.now() is the page's clock, that of the records.
function recordPace(page) {
  return page.evaluate((interval) => {
    const frameShown = wavepage.frameShown;
    const wait = wavepage.wait;
    window.pace = { frames: [], ticks: [], waits: [], now: () => performance.now() };
    wavepage.frameShown = (nesting) => {
      pace.frames.push(performance.now());
      frameShown(nesting);
    };
    wavepage.wait = (ms) => {
      pace.waits.push(performance.now());
      return wait(ms);
    };
    setInterval(() => pace.ticks.push(performance.now()), interval);
  }, FRAME_INTERVAL_MS);
}

const meanInterval = (times) => (times.at(-1) - times[0]) / (times.length - 1);

// What is wrong with the pace of the frames a run showed from `from` up to `to` (page clock), each
// but the first shown when it came due. A frame comes due at least one interval after the one
// before, and is never shown before that, so however late any of them comes, frames i and j are
// more than j - i - 1 intervals apart (the clock may be coarsened by a fraction of a
// millisecond): a faster pace fails this, and so does a timer cut to whole milliseconds over a
// long enough run. On average they are not much further apart than the control timer's ticks at
// the same time: a slower pace fails that, while a busy machine slows both alike.
async function paceFault(page, from, to) {
  const { frames, ticks, waits: allWaits } = await page.evaluate(() => pace);
  const within = (times) => times.filter((t) => t >= from && t < to);
  const shown = within(frames);
  if (shown.length < 10) return `only ${shown.length} frames`;
  for (let i = 0; i < shown.length; ++i) {
    for (let j = i + 2; j < shown.length; ++j) {
      if (shown[j] - shown[i] <= (j - i - 1) * FRAME_INTERVAL_MS - 1)
        return `frames ${i} and ${j} only ${(shown[j] - shown[i]).toFixed(1)} ms apart`;
    }
  }
  // One wait a frame, with no input: a wait that ends before its frame is due costs the page a
  // second wake-up for nothing.
  const waits = within(allWaits);
  if (waits.length > shown.length + 1)
    return `${waits.length} waits for ${shown.length} frames`;
  const control = meanInterval(within(ticks));
  if (meanInterval(shown) > 1.5 * control)
    return `frames ${meanInterval(shown).toFixed(1)} ms apart on average, the control timer's ` +
           `ticks ${control.toFixed(1)} ms`;
  return '';
}

test('pace: a frame interval, also after a quick restart and once a hidden page is shown',
     async () => {
  const page = await open(browser);
  await recordPace(page);
  const now = () => page.evaluate(() => pace.now());
  const start = await now();
  await page.click('#Command1');
  await page.waitForTimeout(1000);
  // "停止" and "开始" 10 ms later, both handled in the waits of the run; the stop click's frame
  // is drawn at once, before the second click.
  const [stop, restart] = await page.evaluate(() => new Promise((resolve) => {
    const button = document.getElementById('Command1');
    const stopAt = pace.now();
    button.click();
    setTimeout(() => {
      const restartAt = pace.now();
      button.click();
      resolve([stopAt, restartAt]);
    }, 10);
  }));
  await page.waitForTimeout(1000);
  assert.equal(await paceFault(page, start, stop), '', 'the first run');
  assert.equal(await paceFault(page, restart, await now()), '', 'after a quick restart');

  // A hidden page draws nothing, and the pace holds once it is shown again.
  const setHidden = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(100);
  const hiddenFrames = await frames(page);
  await page.waitForTimeout(1000);
  assert.ok((await frames(page)) - hiddenFrames <= 1, 'no frames while hidden');
  const shown = await now();
  await setHidden(false);
  await page.waitForTimeout(1000);
  assert.equal(await paceFault(page, shown, await now()), '', 'shown again');
  await page.click('#Command1');
  await idle(page);
  await close(page);
});

test('a click storm up to the nesting limit leaves the page alive and consistent', async () => {
  const page = await open(browser);
  // Clicks queued faster than any frame: each one runs inside the wait of the one before.
  await page.evaluate(() => {
    for (let k = 0; k < 80; ++k) document.getElementById('Command1').click();
  });
  await page.waitForTimeout(1500);
  const state = () => page.evaluate(() => [document.getElementById('Command1').textContent,
                                           document.querySelector('#Check2 input').checked]);
  // The innermost run drew its frames at the core's nesting limit, 31 clicks deep.
  assert.equal(await page.evaluate(() => wavepage.deepestNesting), 31);
  const [running, flag] = await state();
  assert.equal(flag, running === '停止', 'the caption says what the flag holds');
  if (flag) await page.click('#Command1');
  await idle(page);
  assert.deepEqual(await state(), ['开始', false]);
  // Still answers as before.
  const strokes = await runAndStop(page);
  assert.equal(strokes[0][0], 33);
  await close(page);
});

test('退出 ends a run at once and says the program has ended', async () => {
  const page = await open(browser);
  await page.click('#Command1');
  await waitFrames(page, 5);
  await page.click('#Command2');
  await page.waitForFunction(() => wavepage.ended);
  const shown = await frames(page);
  await page.waitForTimeout(300);
  assert.equal(await frames(page), shown, 'no frame after the end');
  assert.equal(await page.textContent('#ended'), '程序已结束，刷新页面可重新开始');
  assert.ok(await page.isVisible('#ended'));
  // A reload starts afresh.
  await page.reload();
  await idle(page);
  assert.equal(await caption(page, 'Command1'), '开始');
  await close(page);
});

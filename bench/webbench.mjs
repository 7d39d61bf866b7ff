// The page and the desktop program side by side in one run: for each run of bench/runcases.json,
// in turn, the desktop program (bench/runprobe, in the X server this runs in) and the page in
// headless Chromium with software raster and compositing, each for the same stretch of time.
// Prints the frames per second, each one's share of a core and, for the page, the CPU time per
// frame of Chromium's processes (read from /proc by their --type=) and how the page's script
// time of a frame splits.
// A plain Qt window (bench/plainwindow) and a plain script page (bench/plainpage.html) that draw
// the same frames the plain way show the floor each face stands on.
//   node bench/webbench.mjs RUNPROBE PLAINWINDOW [--seconds S] [--repeats R]
// WAVEDEMO_PAGE names the built page (index.html).
import { execFile } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { parseArgs, promisify } from 'node:util';
import { close, launch, open, pageUrl, recordBands, recordStrokes, waitFrames }
  from '../tests/web/browser.mjs';

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: { seconds: { type: 'string', default: '10' }, repeats: { type: 'string', default: '1' } },
});
const [probe, plainProgram] = positionals;
const seconds = Number(options.seconds);
const repeats = Number(options.repeats);
const casesFile = new URL('runcases.json', import.meta.url).pathname;
const cases = JSON.parse(readFileSync(casesFile, 'utf8')).cases;
const WARM_UP_MS = 2000; // past the WebAssembly's tier-up, a one-off compile of about 0.1 s
const THROTTLE = 2; // times slower, for the pace on a slower machine
const RECORDED_FRAMES = 120;
const LOADS = 7;
const plainPageUrl = new URL('plainpage.html', import.meta.url).href;
const ticksPerSecond = 100; // USER_HZ: /proc's clock ticks on Linux

// Every process below this one (Chromium's, as this launched it), with its kind and CPU time in
// seconds.
function processTree(root = process.pid) {
  const all = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      // Chromium rewrites its children's command lines as one line, spaces between.
      const type = /--type=([\w-]+)/.exec(readFileSync(`/proc/${entry}/cmdline`, 'utf8'));
      all.set(Number(entry), {
        parent: Number(fields[1]),
        kind: type ? type[1] : 'browser',
        cpu: (Number(fields[11]) + Number(fields[12])) / ticksPerSecond,
      });
    } catch {
      // Ended while being read.
    }
  }
  const tree = new Map();
  const below = (pid) => all.has(pid) && (all.get(pid).parent === root || below(all.get(pid).parent));
  for (const [pid, entry] of all) if (below(pid)) tree.set(pid, entry);
  return tree;
}

// CPU seconds by kind of process over processes alive at both readings.
function cpuByKind(before, after) {
  const kinds = { renderer: 0, 'gpu-process': 0, browser: 0, other: 0 };
  for (const [pid, entry] of after) {
    if (!before.has(pid)) continue;
    const kind = entry.kind in kinds ? entry.kind : 'other';
    kinds[kind] += entry.cpu - before.get(pid).cpu;
  }
  return kinds;
}

// Wraps the page's functions that the module calls, to time where a frame's script time goes:
// the module's own time between the end of one wait and the start of the next (the core's
// arithmetic and the glue of the calls), the functions that draw on the canvas, and the others.
function timeFrames() {
  const times = { module: 0, canvas: 0, calls: 0, callCount: 0 };
  window.benchTimes = times;
  let resumed = null;
  let depth = 0;
  for (const name of Object.keys(wavepage)) {
    const inner = wavepage[name];
    if (typeof inner !== 'function' || name === 'post') continue;
    if (name === 'wait') {
      wavepage.wait = (ms) => {
        const now = performance.now();
        if (resumed !== null) times.module += now - resumed;
        return inner(ms).then(() => { resumed = performance.now(); });
      };
      continue;
    }
    const drawing = /draw|clear/i.test(name);
    wavepage[name] = function (...args) {
      // Only the outermost call counts: the page's functions call each other.
      if (depth > 0) return inner.apply(this, args);
      ++depth;
      const start = performance.now();
      try {
        return inner.apply(this, args);
      } finally {
        const spent = performance.now() - start;
        --depth;
        if (resumed !== null) resumed += spent; // not the module's own time
        if (drawing) times.canvas += spent;
        else times.calls += spent;
        ++times.callCount;
      }
    };
  }
}

// Types into a box as typing would, also into one the particle view shows only once it runs.
const typeInto = (page, typed) => Promise.all(Object.entries(typed ?? {}).map(([id, text]) =>
  page.$eval(`#${id}`, (box, value) => {
    box.value = value;
    box.dispatchEvent(new Event('input'));
  }, text)));

// Chromium's CPU time by kind of process, and the frames counted by `frames` (run in the page),
// over `seconds` of wall time, with `extra` (run in the page) read at both ends.
async function sample(page, frames, seconds, extra = () => ({})) {
  const read = async () => ({
    tree: processTree(),
    at: performance.now(),
    frames: await page.evaluate(frames),
    extra: await page.evaluate(extra),
  });
  const before = await read();
  await sleep(seconds * 1000);
  const after = await read();
  const elapsed = (after.at - before.at) / 1000;
  const count = after.frames - before.frames;
  const cpu = cpuByKind(before.tree, after.tree);
  return {
    elapsed,
    frames: count,
    fps: count / elapsed,
    cpu,
    chromium: Object.values(cpu).reduce((a, b) => a + b, 0),
    share: (s) => (100 * s) / elapsed,
    perFrame: (s) => (1000 * s) / count,
    delta: (key) => (after.extra[key] - before.extra[key]) / count,
  };
}

// Makes the page slower by `rate` times, as a slower machine would be.
async function throttle(page, rate) {
  const session = await page.context().newCDPSession(page);
  await session.send('Emulation.setCPUThrottlingRate', { rate });
}

// Records the next `count` frames the page shows: its strokes and colour bands.
async function recordFrames(page, count) {
  await recordStrokes(page);
  await recordBands(page);
  await page.evaluate((count) => {
    const { frameShown } = wavepage;
    window.recorded = [];
    wavepage.frameShown = (...args) => {
      if (window.recorded.length < count)
        window.recorded.push({ strokes: wavepage.lastFrame, bands: wavepage.bands.slice() });
      frameShown(...args);
    };
  }, count);
  await page.waitForFunction((count) => window.recorded.length >= count, count);
  return page.evaluate(() => ({
    width: wavepage.picture.width,
    height: wavepage.picture.height,
    pen: wavepage.penWidth,
    frames: window.recorded,
  }));
}

const pageFrames = () => wavepage.frames;
const plainFrames = () => plain.frames;

async function measurePage(browser, run) {
  // Timed as shipped: the strokes are recorded only after the measurement.
  const page = await open(browser, { recordStrokes: false });
  for (const id of run.checked ?? []) await page.check(`#${id} input`);
  await typeInto(page, run.typed);
  await page.evaluate(timeFrames);
  await page.click('#Command1');
  await waitFrames(page, 2);
  await typeInto(page, run.typedWhileRunning);
  await sleep(WARM_UP_MS);
  const measured = await sample(page, pageFrames, seconds, () => window.benchTimes);
  const script = measured.delta('module') + measured.delta('canvas') + measured.delta('calls');
  const recording = await recordFrames(page, RECORDED_FRAMES);
  await throttle(page, THROTTLE);
  await sleep(WARM_UP_MS);
  const throttled = await sample(page, pageFrames, seconds / 2);
  await page.click('#Command1');
  await close(page);
  return {
    ...measured,
    module: measured.delta('module'),
    calls: measured.delta('calls'),
    callCount: measured.delta('callCount'),
    canvas: measured.delta('canvas'),
    otherRenderer: measured.perFrame(measured.cpu.renderer) - script,
    throttledFps: throttled.fps,
    recording,
  };
}

// The same frames replayed by the plain page at the program's page's pace, and at that pace asked
// for under the throttle.
async function measurePlain(browser, recording, fps) {
  const context = await browser.newContext({ viewport: { width: 800, height: 450 } });
  const page = await context.newPage();
  await page.goto(plainPageUrl);
  await page.evaluate(([recording, interval]) => plain.play(recording, interval),
                      [recording, 1000 / fps]);
  await sleep(WARM_UP_MS);
  const measured = await sample(page, plainFrames, seconds);
  await throttle(page, THROTTLE);
  await sleep(WARM_UP_MS);
  const throttled = await sample(page, plainFrames, seconds / 2);
  await context.close();
  return { ...measured, throttledFps: throttled.fps };
}

// From the start of the page's navigation, opened from disk: until the window is fitted and made
// visible, until it is painted with its captions (the first contentful paint), and until the
// core waits for input; of the plain page, until its caption is painted.
async function measureLoad(browser, url = pageUrl) {
  const context = await browser.newContext({ viewport: { width: 800, height: 450 } });
  // Watched from the document's start, without polling it: the window may be shown before the
  // page has loaded, and the core first waits for input inside wavepage.wait.
  await context.addInitScript(() => {
    new MutationObserver((records, observer) => {
      if (document.getElementById('stage')?.style.visibility !== 'visible') return;
      window.shownAt = performance.now();
      observer.disconnect();
    }).observe(document, { subtree: true, childList: true, attributeFilter: ['style'] });
    Object.defineProperty(window, 'wavepage', {
      configurable: true,
      set(page) {
        const { wait } = page;
        page.wait = (ms) => {
          if (ms === Infinity) window.readyAt ??= performance.now();
          return wait(ms);
        };
        Object.defineProperty(window, 'wavepage', { value: page, writable: true });
      },
    });
  });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length &&
                             (window.readyAt || !window.wavepage), null, { polling: 100 });
  const times = await page.evaluate(() => ({
    shown: window.shownAt,
    painted: performance.getEntriesByName('first-contentful-paint')[0].startTime,
    ready: window.readyAt,
  }));
  await context.close();
  return times;
}

// A desktop program that prints its frames a second and share of a core (bench/runprobe, or
// bench/plainwindow with no run), at a device pixel ratio.
async function measureDesktop(program, run, ratio) {
  const args = ['--seconds', String(seconds)];
  if (run) args.push('--case', run.name, '--cases', casesFile);
  const { stdout } = await promisify(execFile)(program, args, {
    env: { ...process.env, QT_SCALE_FACTOR: String(ratio) }, timeout: (seconds + 60) * 1000,
  });
  return {
    fps: Number(/frames: ([\d.]+) a second/.exec(stdout)[1]),
    share: Number(/probe CPU: ([\d.]+) %/.exec(stdout)[1]),
  };
}

const f = (value, digits = 2) => value.toFixed(digits);
const results = cases.map(() => []);
const loads = [], plainLoads = [];
const plainWindow = { 1: [], 2: [] };
const browser = await launch();
try {
  // First, before the runs have warmed the browser up.
  for (let load = 0; load < LOADS; ++load) {
    loads.push(await measureLoad(browser));
    plainLoads.push(await measureLoad(browser, plainPageUrl));
  }
  for (let repeat = 0; repeat < repeats; ++repeat) {
    for (const [index, run] of cases.entries()) {
      const desktop = await measureDesktop(probe, run, 1);
      const desktop2 = await measureDesktop(probe, run, 2);
      const page = await measurePage(browser, run);
      const plain = await measurePlain(browser, page.recording, page.fps);
      results[index].push({ desktop, desktop2, page, plain });
      process.stderr.write(`measured ${run.name} (${repeat + 1} of ${repeats})\n`);
    }
    for (const ratio of [1, 2]) plainWindow[ratio].push(await measureDesktop(plainProgram, null, ratio));
  }
} finally {
  await browser.close();
}

const range = (values, digits = 1) => {
  const low = Math.min(...values), high = Math.max(...values);
  return low.toFixed(digits) === high.toFixed(digits) ? f(low, digits)
    : `${f(low, digits)}-${f(high, digits)}`;
};
const table = (head, rows) => {
  console.log(`| ${head.join(' | ')} |`);
  console.log(`|${head.map(() => '---|').join('')}`);
  for (const row of rows) console.log(`| ${row.join(' | ')} |`);
  console.log();
};
const each = (read) => cases.map((run, index) => [run.name, ...read(results[index])]);
console.log(`Each run ${seconds} s after a ${WARM_UP_MS / 1000} s warm-up, ${repeats} time(s), ` +
            'desktop and page in turn; page in headless Chromium, software raster, ratio 1. ' +
            'The plain page replays the page\'s frames onto one canvas, at its pace.');
console.log();
table(['run', 'desktop: frames/s', 'desktop: % of a core', 'at ratio 2', 'page: frames/s',
       'page: renderer %', 'GPU %', 'browser %', 'other %', 'all of Chromium %', '× desktop',
       'plain page: all of Chromium %', '× desktop'],
      each((rows) => {
        const pages = rows.map((r) => r.page), plains = rows.map((r) => r.plain);
        return [
          range(rows.map((r) => r.desktop.fps)), range(rows.map((r) => r.desktop.share)),
          range(rows.map((r) => r.desktop2.share)), range(pages.map((p) => p.fps)),
          ...['renderer', 'gpu-process', 'browser', 'other']
            .map((kind) => range(pages.map((p) => p.share(p.cpu[kind])))),
          range(pages.map((p) => p.share(p.chromium))),
          range(rows.map((r) => r.page.share(r.page.chromium) / r.desktop.share)),
          range(plains.map((p) => p.share(p.chromium))),
          range(rows.map((r) => r.plain.share(r.plain.chromium) / r.desktop.share)),
        ];
      }));
table(['page, ms of CPU per frame', 'renderer', 'of it: module (core and glue)',
       'calls into JavaScript (per frame)', 'canvas drawing', 'paint, raster, commit',
       'GPU process (compositing)', 'browser process', 'plain page: renderer', 'GPU process'],
      each((rows) => {
        const pages = rows.map((r) => r.page), plains = rows.map((r) => r.plain);
        const cell = (list, read) => range(list.map(read), 2);
        return [
          cell(pages, (p) => p.perFrame(p.cpu.renderer)), cell(pages, (p) => p.module),
          `${cell(pages, (p) => p.calls)} (${range(pages.map((p) => p.callCount), 0)})`,
          cell(pages, (p) => p.canvas), cell(pages, (p) => p.otherRenderer),
          cell(pages, (p) => p.perFrame(p.cpu['gpu-process'])),
          cell(pages, (p) => p.perFrame(p.cpu.browser)),
          cell(plains, (p) => p.perFrame(p.cpu.renderer)),
          cell(plains, (p) => p.perFrame(p.cpu['gpu-process'])),
        ];
      }));
table([`frames/s under a ${THROTTLE}x CPU throttle`, 'page', 'plain page', 'page − plain'],
      each((rows) => [range(rows.map((r) => r.page.throttledFps)),
                      range(rows.map((r) => r.plain.throttledFps)),
                      range(rows.map((r) => r.page.throttledFps - r.plain.throttledFps))]));
console.log(`A plain Qt window drawing the default wave (bench/plainwindow): ` +
            `${range(plainWindow[1].map((r) => r.share))} % of a core at ratio 1, ` +
            `${range(plainWindow[2].map((r) => r.share))} % at ratio 2.`);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`Page opened from disk, median of ${LOADS} loads: the window fitted and shown ` +
            `${f(median(loads.map((l) => l.shown)), 0)} ms after the navigation began, painted ` +
            `after ${f(median(loads.map((l) => l.painted)), 0)} ms ` +
            `(${loads.map((l) => f(l.painted, 0)).join(', ')}), the core waiting for input after ` +
            `${f(median(loads.map((l) => l.ready)), 0)} ms; the plain page's caption painted after ` +
            `${f(median(plainLoads.map((l) => l.painted)), 0)} ms.`);

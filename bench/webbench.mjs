// The page and the desktop program side by side in one run: for each run of bench/runcases.json,
// in turn, the desktop program (bench/runprobe, in the X server this runs in) and the page in
// headless Chromium with software raster and compositing, each for the same stretch of time.
// Prints the frames per second, each one's share of a core and, for the page, the CPU time per
// frame of Chromium's processes (read from /proc by their --type=) and how the page's script
// time of a frame splits.
//   node bench/webbench.mjs RUNPROBE [--seconds S] [--repeats R]
// WAVEDEMO_PAGE names the built page (index.html).
import { execFile } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { parseArgs, promisify } from 'node:util';
import { close, launch, open, waitFrames } from '../tests/web/browser.mjs';

const { values: options, positionals } = parseArgs({
  allowPositionals: true,
  options: { seconds: { type: 'string', default: '10' }, repeats: { type: 'string', default: '1' } },
});
const probe = positionals[0];
const seconds = Number(options.seconds);
const repeats = Number(options.repeats);
const casesFile = new URL('runcases.json', import.meta.url).pathname;
const cases = JSON.parse(readFileSync(casesFile, 'utf8')).cases;
const WARM_UP_MS = 1000;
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
  const times = { module: 0, canvas: 0, calls: 0, callCount: 0, waits: 0 };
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
        ++times.waits;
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

async function measurePage(browser, run) {
  const page = await open(browser);
  for (const id of run.checked ?? []) await page.check(`#${id} input`);
  await typeInto(page, run.typed);
  await page.evaluate(timeFrames);
  await page.click('#Command1');
  await waitFrames(page, 2);
  await typeInto(page, run.typedWhileRunning);
  await sleep(WARM_UP_MS);

  const read = async () => ({
    tree: processTree(),
    at: performance.now(),
    page: await page.evaluate(() => ({ frames: wavepage.frames, ...window.benchTimes })),
  });
  const before = await read();
  await sleep(seconds * 1000);
  const after = await read();
  await page.click('#Command1');
  await close(page);

  const elapsed = (after.at - before.at) / 1000;
  const frames = after.page.frames - before.page.frames;
  const delta = (key) => after.page[key] - before.page[key];
  const cpu = cpuByKind(before.tree, after.tree);
  const perFrame = (s) => (1000 * s) / frames;
  const script = delta('module') + delta('canvas') + delta('calls');
  return {
    fps: frames / elapsed,
    share: (s) => (100 * s) / elapsed,
    cpu,
    perFrame,
    chromium: Object.values(cpu).reduce((a, b) => a + b, 0),
    module: delta('module') / frames,
    calls: delta('calls') / frames,
    callCount: delta('callCount') / frames,
    canvas: delta('canvas') / frames,
    otherRenderer: perFrame(cpu.renderer) - script / frames,
  };
}

async function measureDesktop(run) {
  const { stdout } = await promisify(execFile)(
    probe, ['--case', run.name, '--cases', casesFile, '--seconds', String(seconds)],
    { env: { ...process.env, QT_SCALE_FACTOR: '1' }, timeout: (seconds + 60) * 1000 });
  return {
    fps: Number(/frames: ([\d.]+) a second/.exec(stdout)[1]),
    share: Number(/probe CPU: ([\d.]+) %/.exec(stdout)[1]),
  };
}

const f = (value, digits = 2) => value.toFixed(digits);
const results = cases.map(() => []);
const browser = await launch();
try {
  for (let repeat = 0; repeat < repeats; ++repeat) {
    for (const [index, run] of cases.entries()) {
      const desktop = await measureDesktop(run);
      const page = await measurePage(browser, run);
      results[index].push({ desktop, page });
      process.stderr.write(`measured ${run.name} (${repeat + 1} of ${repeats})\n`);
    }
  }
} finally {
  await browser.close();
}

const range = (values, digits = 1) => {
  const low = Math.min(...values), high = Math.max(...values);
  return low.toFixed(digits) === high.toFixed(digits) ? f(low, digits)
    : `${f(low, digits)}-${f(high, digits)}`;
};
console.log(`Each run ${seconds} s after a ${WARM_UP_MS / 1000} s warm-up, ${repeats} time(s), ` +
            'desktop and page in turn; page in headless Chromium, software raster, ratio 1.');
console.log();
console.log('| run | desktop: frames/s | desktop: % of a core | page: frames/s | ' +
            'page: renderer % | GPU % | browser % | other % | all of Chromium % | × desktop |');
console.log('|---|---|---|---|---|---|---|---|---|---|');
for (const [index, run] of cases.entries()) {
  const rows = results[index];
  const pages = rows.map((r) => r.page);
  console.log(`| ${run.name} | ${range(rows.map((r) => r.desktop.fps))} | ` +
              `${range(rows.map((r) => r.desktop.share))} | ${range(pages.map((p) => p.fps))} | ` +
              ['renderer', 'gpu-process', 'browser', 'other']
                .map((kind) => range(pages.map((p) => p.share(p.cpu[kind])))).join(' | ') +
              ` | ${range(pages.map((p) => p.share(p.chromium)))} | ` +
              `${range(rows.map((r) => r.page.share(r.page.chromium) / r.desktop.share))} |`);
}
console.log();
console.log('| page, ms of CPU per frame | renderer | of it: module (core and glue) | ' +
            'calls into JavaScript (per frame) | canvas drawing | paint, raster, commit | ' +
            'GPU process (compositing) | browser process |');
console.log('|---|---|---|---|---|---|---|---|');
for (const [index, run] of cases.entries()) {
  const pages = results[index].map((r) => r.page);
  const cell = (read) => range(pages.map(read), 2);
  console.log(`| ${run.name} | ${cell((p) => p.perFrame(p.cpu.renderer))} | ` +
              `${cell((p) => p.module)} | ${cell((p) => p.calls)} (${range(pages.map((p) => p.callCount), 0)}) | ` +
              `${cell((p) => p.canvas)} | ${cell((p) => p.otherRenderer)} | ` +
              `${cell((p) => p.perFrame(p.cpu['gpu-process']))} | ` +
              `${cell((p) => p.perFrame(p.cpu.browser))} |`);
}

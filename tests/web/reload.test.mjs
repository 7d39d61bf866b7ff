// Every load of the page starts from the window's layout, whatever the last visit left in its
// controls: no typed value, no tick and not the hidden running flag, which put back took the
// first "开始" for a stop. Firefox puts the controls back on a reload, Chromium on going back to
// the page. Both are driven by Puppeteer, Firefox (Debian's ESR, no browser download) over
// WebDriver BiDi; run.sh says which browser.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { assertControlsAsLaidOut, chromiumArgs, chromiumPath, pageUrl } from './browser.mjs';

const puppeteer = createRequire(process.env.WAVEDEMO_NODE_MODULES + '/')('puppeteer-core');
const firefox = process.env.WAVEDEMO_BROWSER === 'firefox';

let browser;
before(async () => {
  browser = await puppeteer.launch(firefox
    ? { browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        // Going back loads the page again, as in Chromium, instead of showing the one kept alive.
        extraPrefsFirefox: { 'browser.sessionhistory.max_total_viewers': 0 } }
    : { browser: 'chrome', executablePath: chromiumPath, args: chromiumArgs });
});
after(() => browser?.close());

const waitFor = (page, predicate, arg) => page.waitForFunction(predicate, { timeout: 10000 }, arg);
const idle = (page) => waitFor(page, () => wavepage.waiting === Infinity && !wavepage.ended);
const caption = (page, id) => page.$eval('#' + id, (e) => e.textContent.trim());

async function waitFrames(page, count) {
  const start = await page.evaluate(() => wavepage.frames);
  await waitFor(page, (n) => wavepage.frames >= n, start + count);
}

// Replaces a box's text by typing over it.
async function typeOver(page, id, text) {
  await page.$eval('#' + id, (box) => { box.focus(); box.select(); });
  await page.keyboard.type(text);
}

// What a teacher leaves behind: typed values, 纵波 and 质点 ticked, a run paused with Alt+K, and
// perhaps the program ended with 退出.
async function session(page, { exit }) {
  for (const [id, text] of [['Text1', '150'], ['Text2', '2.5'], ['Text3', '0']])
    await typeOver(page, id, text);
  await page.click('#Check1 input');
  await page.click('#Check4 input');
  await typeOver(page, 'Text5', '30');
  await page.click('#Command1');
  await waitFrames(page, 3);
  await page.keyboard.down('Alt');
  await page.keyboard.press('KeyK');
  await page.keyboard.up('Alt');
  await idle(page);
  assert.equal(await page.$eval('#Check2 input', (flag) => flag.checked), true,
               'the hidden running flag is ticked while the run is paused');
  if (exit) {
    await page.click('#Command2');
    await waitFor(page, () => wavepage.ended);
  }
}

test('a reload, and going back to the page, start from the layout; the first 开始 starts',
     async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({ width: 800, height: 450 });
  const loads = [
    ['a reload after 退出', { exit: true }, () => page.reload()],
    ['going back to the paused page', { exit: false }, async () => {
      await page.goto('about:blank');
      await page.goBack();
    }],
  ];
  await page.goto(pageUrl);
  for (const [name, left, load] of loads) {
    await idle(page);
    await session(page, left);
    await load();
    await idle(page);
    await assertControlsAsLaidOut(page, `after ${name}`);
    await page.click('#Command1');
    await waitFrames(page, 2);
    assert.equal(await caption(page, 'Command1'), '停止', `${name}: the first 开始 starts a run`);
    await page.click('#Command1');
    await idle(page);
  }
  await page.close();
  assert.deepEqual(errors, [], 'no script errors');
});

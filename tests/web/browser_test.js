#!/usr/bin/env node
// The browser build in Debian's headless chromium, on a phone-sized touch screen, served from
// 127.0.0.1: level 1 won by a finger, the win kept by a page closed one frame after it, a second
// visit played with the network gone (the service worker's copy), blocked storage told as the
// full-disk toast, the canvas following the viewport, and nothing logged as an error. Prints
// "N passed, N failed"; exits 1 when any failed. Screenshots go to $RIDDLEBOX_WEB_SHOTS if set.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { launch, openPage, waitForLine, sleep, nextFrame, start, buildDir, phone } = require('./browser.js');

const shots = process.env.RIDDLEBOX_WEB_SHOTS;
const results = [];
const errors = [];  // console errors of every page, checked last

async function check(name, body) {
  try {
    await body();
    results.push([name, null]);
    console.log(`pass ${name}`);
  } catch (e) {
    results.push([name, e]);
    console.log(`FAIL ${name}: ${e.message}`);
  }
}

function keepErrors(page) {
  page.on('close', () => errors.push(...page.lines.filter((l) => /^(error|pageerror):/.test(l))));
}

async function shot(page, name) {
  if (shots) await page.screenshot({ path: path.join(shots, name) });
}

async function firstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.riddleboxFirstFrameAt, { timeout: 30000 });
}

// World units to the phone's CSS pixels, as the gameplay camera maps them: 19.2 units of height,
// widened to keep 10.8 across on a narrow screen.
function toScreen(x, y) {
  const ppu = Math.min(phone.height / 19.2, phone.width / 10.8);
  return [phone.width / 2 + x * ppu, phone.height / 2 - y * ppu];
}

// The bridge between the cliff tops, where level 1's authored answer draws it.
async function drawBridge(page) {
  const [from, y] = toScreen(-1.45, 0.72);
  const [to] = toScreen(1.45, 0.72);
  await page.touchscreen.touchStart(from, y);
  for (let i = 1; i <= 16; ++i) {
    await page.touchscreen.touchMove(from + ((to - from) * i) / 16, y);
    await nextFrame(page);
  }
  await page.touchscreen.touchEnd();
}

async function winLevel1(page, screenshot) {
  await waitForLine(page, /count login/);  // the splash has handed over to level 1
  await sleep(800);
  if (screenshot) await shot(page, screenshot);
  // A finger counts once: the browser's emulated mouse events must not reach the canvas too.
  await page.evaluate(() => {
    window.mouseDowns = 0;
    Module.canvas.addEventListener('mousedown', () => ++window.mouseDowns);
  });
  await drawBridge(page);
  await waitForLine(page, /MaxLevel :2/, 10000);
  const mouse = await page.evaluate(() => window.mouseDowns);
  if (mouse !== 0) throw new Error(`a touch also sent ${mouse} mouse presses`);
}

// The preference file as IndexedDB gave it back to the page, read with the sqlite3 tool.
async function savedPreference(page, key) {
  const bytes = await page.evaluate(() =>
    Array.from(Module.FS.readFile('/home/web_user/.local/share/riddlebox/prefs.db')));
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'riddlebox-web-')), 'prefs.db');
  fs.writeFileSync(file, Buffer.from(bytes));
  return execFileSync('sqlite3', [file, `SELECT * FROM entries WHERE key = '${key}'`]).toString().trim();
}

(async () => {
  const site = await start(buildDir);
  const browser = await launch();
  const context = await browser.createBrowserContext();
  try {
    let page = await openPage(context);
    keepErrors(page);

    await check('level 1 is won by touch', async () => {
      await firstFrame(page, site.url);
      await winLevel1(page, 'phone_level1.png');
    });

    await check('a win is kept by a page closed one frame after it', async () => {
      await nextFrame(page);
      await page.close();
      page = await openPage(context);
      keepErrors(page);
      await firstFrame(page, site.url);
      const saved = await savedPreference(page, 'CurrentLevel');
      if (!/^CurrentLevel\|2\|/.test(saved)) throw new Error(`saved CurrentLevel is '${saved}'`);
      await waitForLine(page, /count login/);
      await sleep(800);
      await shot(page, 'phone_level2_reopened.png');
    });

    await check('a second visit plays with the network gone', async () => {
      await page.evaluate(() => navigator.serviceWorker.ready);
      site.offline(true);
      await page.close();
      page = await openPage(context);
      keepErrors(page);
      await firstFrame(page, site.url);
      await waitForLine(page, /count login/);
      site.offline(false);
    });

    await check('the canvas follows the viewport and its pixel ratio', async () => {
      for (const v of [{ width: 360, height: 640, deviceScaleFactor: 3 }, { width: 412, height: 915, deviceScaleFactor: 2 }]) {
        await page.setViewport({ ...phone, ...v });
        await sleep(300);
        const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        const want = [v.width * v.deviceScaleFactor, v.height * v.deviceScaleFactor];
        if (size[0] !== want[0] || size[1] !== want[1]) throw new Error(`canvas ${size} for ${want}`);
      }
      await shot(page, 'phone_360x640.png');
    });
    await page.close();

    await check('a win is kept by a tab killed half a second after it', async () => {
      // A killed tab hears no pagehide or visibilitychange: with them never delivered, only the
      // save that followed the write can have kept it.
      const other = await browser.createBrowserContext();
      const p = await openPage(other);
      keepErrors(p);
      await p.evaluateOnNewDocument(() => {
        for (const target of [EventTarget.prototype]) {
          const add = target.addEventListener;
          target.addEventListener = function (type, ...rest) {
            if (type !== 'pagehide' && type !== 'visibilitychange') add.call(this, type, ...rest);
          };
        }
      });
      await firstFrame(p, site.url);
      await winLevel1(p);
      await sleep(500);
      await p.close();
      const again = await openPage(other);
      keepErrors(again);
      await firstFrame(again, site.url);
      const saved = await savedPreference(again, 'CurrentLevel');
      if (!/^CurrentLevel\|2\|/.test(saved)) throw new Error(`saved CurrentLevel is '${saved}'`);
      await again.close();
      await other.close();
    });

    await check('blocked storage shows the full-disk toast', async () => {
      const blocked = await browser.createBrowserContext();
      const p = await openPage(blocked);
      keepErrors(p);
      await p.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = () => { throw new DOMException('blocked for the test', 'SecurityError'); };
      });
      await firstFrame(p, site.url);
      await waitForLine(p, /toast: Progress cannot be saved/, 10000);
      await p.close();
      await blocked.close();
    });

    await check('each mode starts from the address, later levels\' pictures loaded first', async () => {
      // Draw, Drag, Search, X-ray and Delete levels, and the erase-mode scene; a picture the game
      // cannot find is a warning naming the sprite.
      for (const query of ['level=10', 'level=11', 'level=12', 'level=13', 'scene=ModeDelete']) {
        const other = await browser.createBrowserContext();
        const p = await openPage(other);
        keepErrors(p);
        await firstFrame(p, `${site.url}?${query}`);
        await sleep(2500);
        await shot(p, `phone_${query.replace('=', '_')}.png`);
        const missing = p.lines.filter((l) => /sprite '/.test(l));
        if (missing.length) throw new Error(`${query}: ${missing.join('; ')}`);
        await p.close();
        await other.close();
      }
    });

    await check('nothing was logged as an error', async () => {
      if (errors.length) throw new Error(errors.join('\n    '));
    });
  } finally {
    await browser.close();
    site.server.close();
  }
  const failed = results.filter(([, e]) => e).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})().catch((e) => {
  console.log(`browser test could not run: ${e.stack}`);
  console.log('0 passed, 1 failed');
  process.exit(1);
});

#!/usr/bin/env node
// Start-up of the browser build in Debian's headless chromium on a phone-sized screen, served
// gzipped from 127.0.0.1: navigation to the first frame and to level 1 taking input, the bytes
// on the wire (each file, and all of them before the first frame), and frame times while level 1
// runs. Each load is a first visit (a fresh browser context: no HTTP cache, no service worker).
// Prints the median of N loads (default 10; node bench/web_startup.js [N]) against the targets.
// Needs tests/web's node modules (npm ci there) and a built build-web/.
'use strict';
const path = require('path');
module.paths.unshift(path.join(__dirname, '../tests/web/node_modules'));
const { launch, openPage, waitForLine, start, buildDir } = require('../tests/web/browser.js');

const loads = Number(process.argv[2] || 10);
const MB = 1024 * 1024;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function oneLoad(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context);
  await page.goto(url);
  await page.waitForFunction(() => window.riddleboxFirstFrameAt, { timeout: 30000 });
  await waitForLine(page, /count login/);  // level 1 has started
  const playableAt = await page.evaluate(() => performance.now());
  // Frame times of the running level, from the page's own animation frames.
  const frames = await page.evaluate(() => new Promise((resolve) => {
    const times = [];
    let last = performance.now();
    const tick = (now) => {
      times.push(now - last);
      last = now;
      if (times.length < 120) requestAnimationFrame(tick);
      else resolve(times);
    };
    requestAnimationFrame(tick);
  }));
  const numbers = await page.evaluate(() => {
    const firstFrame = window.riddleboxFirstFrameAt;
    const files = {};
    let beforeFirstFrame = 0;
    const nav = performance.getEntriesByType('navigation')[0];
    const entries = [nav, ...performance.getEntriesByType('resource')];
    for (const e of entries) {
      const name = e === nav ? 'index.html' : new URL(e.name).pathname.split('/').pop();
      files[name] = (files[name] || 0) + e.transferSize;
      if (e.responseEnd <= firstFrame) beforeFirstFrame += e.transferSize;
    }
    return { firstFrame, files, beforeFirstFrame };
  });
  await context.close();
  return { ...numbers, playable: playableAt, frames };
}

(async () => {
  const site = await start(buildDir);
  const browser = await launch();
  const runs = [];
  try {
    await oneLoad(browser, site.url);  // warms chromium itself, not counted
    for (let i = 0; i < loads; ++i) runs.push(await oneLoad(browser, site.url));
  } finally {
    await browser.close();
    site.server.close();
  }
  const firstFrame = median(runs.map((r) => r.firstFrame));
  const playable = median(runs.map((r) => r.playable));
  const before = median(runs.map((r) => r.beforeFirstFrame));
  const frameTimes = runs.flatMap((r) => r.frames.slice(10)).sort((a, b) => a - b);
  const files = runs[0].files;
  const line = (what, value, target) => console.log(`${what.padEnd(40)} ${value.padStart(12)}   ${target}`);
  console.log(`web start-up, median of ${loads} first visits (gzip on the wire)`);
  for (const name of Object.keys(files).sort())
    line(`  transfer ${name}`, `${(files[name] / MB).toFixed(2)} MB`, name === 'riddlebox.wasm' ? 'target <= 2.5 MB' : '');
  line('bytes before the first frame', `${(before / MB).toFixed(2)} MB`, 'target <= 4 MB');
  line('navigation to first frame', `${firstFrame.toFixed(0)} ms`, 'target <= 1000 ms');
  line('navigation to level 1 taking input', `${playable.toFixed(0)} ms`, 'target <= 1500 ms');
  line('level 1 frame time, median', `${median(frameTimes).toFixed(1)} ms`, '');
  line('level 1 frame time, 95th percentile', `${frameTimes[Math.floor(frameTimes.length * 0.95)].toFixed(1)} ms`, '');
})().catch((e) => {
  console.error(`web_startup: ${e.stack}`);
  process.exit(1);
});

// Debian's chromium driven by puppeteer-core, for the browser test and the start-up benchmark.
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');
const { start } = require('../../tools/serve-web.js');

const root = path.resolve(__dirname, '../..');
const buildDir = process.env.RIDDLEBOX_WEB_BUILD_DIR || path.join(root, 'build-web');
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function launch() {
  // Chromium refuses to start as root inside its sandbox; puppeteer adds its own flags.
  const args = ['--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required'];
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
}

// A page whose console is kept: lines as "type: text", page errors as "pageerror: ...".
async function openPage(context, viewport = phone) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  page.lines = [];
  page.on('console', (m) => page.lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => page.lines.push(`pageerror: ${e.message}`));
  return page;
}

function waitForLine(page, pattern, timeout = 15000) {
  const t0 = Date.now();
  return new Promise((resolve, reject) => {
    const look = () => {
      const hit = page.lines.find((l) => pattern.test(l));
      if (hit) return resolve(hit);
      if (Date.now() - t0 > timeout) return reject(new Error(`no console line ${pattern} in ${timeout} ms`));
      setTimeout(look, 20);
    };
    look();
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));

module.exports = { launch, openPage, waitForLine, sleep, nextFrame, start, buildDir, phone };

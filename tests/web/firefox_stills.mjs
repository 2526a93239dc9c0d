// The page's stills in Firefox, driven over WebDriver BiDi by puppeteer-core (npm ci in this
// folder), for the web page's pixel tests: the cases and the lines printed are those of
// page_driver.py's stills.
//
//   node firefox_stills.mjs CASES [PIXEL_RATIO]
//
// Each line of CASES: WIDTHxHEIGHT SCALE URL OUT.png [YYYY-MM-DD]; the page's still at that
// window size and device pixel ratio, screenshot to OUT.png, on that date when one is given.
// SCALE 0 keeps the browser's own ratio: PIXEL_RATIO, set as Firefox's layout.css.devPixelsPerPx
// (1 when not given). FIREFOX names the browser (firefox-esr).
//
// It waits for signals from the page (its state, its count of frames), giving up on a page
// whose frames have not moved for five minutes, so that it holds on a busy machine.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const PATIENCE_MS = 300000;
const SETTLED = "['still', 'message'].includes(document.documentElement.dataset.state)";
const FRAMES = 'window.corvanePage ? window.corvanePage.frames() : 0';
const SHIFTED_DATE = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'shifted_date.js'),
    'utf8');

const sleep = ms => new Promise(done => setTimeout(done, ms));

// Polls until the page has settled, for as long as it draws frames.
async function waitWhileDrawing(page) {
    let last = null;
    let since = Date.now();
    for (;;) {
        if (await page.evaluate(SETTLED)) return;
        const frames = await page.evaluate(FRAMES);
        if (frames !== last) {
            last = frames;
            since = Date.now();
        } else if (Date.now() - since > PATIENCE_MS) {
            return;
        }
        await sleep(50);
    }
}

async function still(page, line) {
    const [size, scale, url, out, today] = line.trim().split(/\s+/);
    const [width, height] = size.split('x').map(Number);
    const viewport = { width: width, height: height };
    if (Number(scale) > 0) viewport.deviceScaleFactor = Number(scale);
    await page.setViewport(viewport);
    let dated = null;
    if (today) {
        const [year, month, day] = today.split('-').map(Number);
        dated = await page.evaluateOnNewDocument(`(${SHIFTED_DATE})(${year}, ${month}, ${day});`);
    }
    await page.goto(url);
    await waitWhileDrawing(page);
    if (dated) await page.removeScriptToEvaluateOnNewDocument(dated.identifier);
    const state = await page.evaluate('document.documentElement.dataset.state');
    if (state !== 'still') {
        console.log(`fail ${out} the page's state is ${state}`);
        return;
    }
    await page.screenshot({ path: out });
    const canvas = await page.evaluate(
        "(c => c.width + 'x' + c.height)(document.getElementById('picture'))");
    console.log(`ok ${out} canvas ${canvas}`);
}

const [casesPath, pixelRatio] = process.argv.slice(2);
if (!casesPath) {
    console.error('usage: node firefox_stills.mjs CASES [PIXEL_RATIO]');
    process.exit(2);
}
const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX || 'firefox-esr',
    headless: true,
    extraPrefsFirefox: { 'layout.css.devPixelsPerPx': String(pixelRatio || 1) },
});
try {
    const page = await browser.newPage();
    for (const line of readFileSync(casesPath, 'utf8').split('\n')) {
        if (line.trim()) await still(page, line);
    }
} finally {
    await browser.close();
}

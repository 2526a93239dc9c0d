// The page's accessibility as Lighthouse scores it (npm ci in this folder), in headless
// Chromium driven by puppeteer-core: the page as it loads, then with the information overlay
// (F1) open, then with the settings panel (Space) open, each a step of one user flow.
//
//   node lighthouse.mjs URL YYYY-MM-DD
//
// The page's date is the one given (shifted_date.js). Prints a line per step:
//   STEP SCORE season|-|no-season FAILED-AUDIT...
// the accessibility score (0 to 1), whether the overlay shows the season's edition (- where
// no overlay shows), and the audits that failed. CHROME_PATH names the browser (chromium).
//
// Lighthouse waits up to five minutes for the page to load and settle, so that it holds on a
// busy machine.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startFlow } from 'lighthouse';
import puppeteer from 'puppeteer-core';

const PATIENCE_MS = 300000;
const SHIFTED_DATE = readFileSync(join(dirname(fileURLToPath(import.meta.url)), 'shifted_date.js'),
    'utf8');

// Accessibility only, on the window as it is (no phone emulated, no throttling).
const FLAGS = {
    onlyCategories: ['accessibility'],
    formFactor: 'desktop',
    screenEmulation: { disabled: true },
    throttlingMethod: 'provided',
    maxWaitForLoad: PATIENCE_MS,
    maxWaitForFcp: PATIENCE_MS,
};

// What the overlay shows when a step is taken.
const SEASON = "(a => a.hidden ? '-' : a.classList.contains('holiday') ? 'season' : 'no-season')" +
    "(document.getElementById('about'))";

// A step's line: its accessibility score, the season as the overlay showed it, the audits
// that failed or could not run.
function report(name, lhr, season) {
    const category = lhr.categories.accessibility;
    const failed = category.auditRefs
        .map(ref => lhr.audits[ref.id])
        .filter(audit => audit.score !== null && audit.score < 1)
        .map(audit => audit.id);
    const errors = Object.values(lhr.audits)
        .filter(audit => audit.errorMessage)
        .map(audit => `${audit.id}:error`);
    console.log([name, category.score, season, ...failed, ...errors].join(' '));
}

// A key pressed, then until the panel it opens shows.
async function open(page, key, panel) {
    await page.keyboard.press(key);
    await page.waitForFunction(`!document.getElementById('${panel}').hidden`,
        { timeout: PATIENCE_MS });
}

const [url, today] = process.argv.slice(2);
if (!url || !today) {
    console.error('usage: node lighthouse.mjs URL YYYY-MM-DD');
    process.exit(2);
}
const browser = await puppeteer.launch({
    executablePath: process.env.CHROME_PATH || 'chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--window-size=1280,720'],
    defaultViewport: { width: 1280, height: 720 },
    protocolTimeout: PATIENCE_MS,
});
try {
    const page = await browser.newPage();
    page.setDefaultTimeout(PATIENCE_MS);
    const [year, month, day] = today.split('-').map(Number);
    await page.evaluateOnNewDocument(`(${SHIFTED_DATE})(${year}, ${month}, ${day});`);
    const flow = await startFlow(page, { flags: FLAGS });
    const seasons = [];
    await flow.navigate(url, { name: 'load' });
    seasons.push(await page.evaluate(SEASON));
    await page.waitForFunction("document.documentElement.dataset.state === 'running'",
        { timeout: PATIENCE_MS });
    await open(page, 'F1', 'about');
    await flow.snapshot({ name: 'about' });
    seasons.push(await page.evaluate(SEASON));
    await page.keyboard.press('Escape');
    await open(page, 'Space', 'properties');
    await flow.snapshot({ name: 'properties' });
    seasons.push(await page.evaluate(SEASON));
    const result = await flow.createFlowResult();
    result.steps.forEach((step, i) => report(step.name, step.lhr, seasons[i]));
} finally {
    await browser.close();
}

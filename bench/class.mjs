// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Résultats de la classe »: the time from the file chosen in the teacher's
// panel to the view shown (the view's script, styles and unzipper fetched,
// the file read, every line re-checked by the core, the tables drawn, then
// one frame), for a class of 35 pupils who played all 10 systems of a
// series (the package played in node, as in the tests), written as Moodle's
// download in its three formats; in Debian's headless Chromium with the
// CPU slowed 4 times, the phone profile of bench/web.mjs. bench/README.md
// keeps the figures.
//   node bench/class.mjs [RUNS]      (after scripts/web --build)
import path from 'node:path';
import { launchBrowser, repositoryRoot, serveSite } from '../tests/web/support/site.mjs';
import { ALL_OPTIONS, FORMATS, reportRows } from '../tests/web/support/moodle-download.mjs';
import { syntheticClass } from '../tests/web/support/synthetic-class.mjs';
import { loadCore } from '../web/tests/series.mjs';

const runs = Number(process.argv.slice(2).find((arg) => /^\d+$/.test(arg)) ?? 9);
const seed = 42;
const count = 10;
const pupils = 35;
const throttling = 4;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const core = await loadCore(path.join(repositoryRoot, 'build-web', 'core'));
const attempts = syntheticClass(core, { seed, count, pupils, classSeed: 7, everySystem: true, care: [0.3, 0.45] });
const interactions = attempts.reduce((sum, attempt) => sum + attempt.interactions.length, 0);
console.log(`== « Résultats de la classe »: ${pupils} pupils, ${count} systems, ${interactions} interactions,`
    + ` CPU slowed ${throttling}x, ${runs} runs a format, each in a new context (nothing cached)`);

const site = await serveSite();
const browser = await launchBrowser();
try {
    for (const [format, write] of Object.entries(FORMATS)) {
        const bytes = Buffer.from(write(reportRows(attempts, ALL_OPTIONS)));
        const times = [];
        for (let run = 0; run < runs; ++run) {
            const context = await browser.newContext({ locale: 'fr-FR', viewport: { width: 1280, height: 900 } });
            const page = await context.newPage();
            await page.goto(`${site.url}index.html?serie=${seed}&nombre=${count}`);
            await page.waitForFunction(() => globalThis.trevaneCore);
            await page.locator('#enseignant-lien').click();
            await page.locator('#classe-fichier').waitFor();
            const cdp = await context.newCDPSession(page);
            await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttling });
            await page.evaluate(() => {
                document.getElementById('classe-fichier').addEventListener('change', () => {
                    window.benchChosen = performance.now();
                }, { capture: true, once: true });
            });
            await page.locator('#classe-fichier').setInputFiles({ name: `interactions.${format}`,
                mimeType: 'application/octet-stream', buffer: bytes });
            await page.locator('#classe[open] #classe-eleves').waitFor();
            const shown = await page.evaluate(() => new Promise((resolve) => {
                requestAnimationFrame(() => resolve(performance.now() - window.benchChosen));
            }));
            const rows = await page.locator('#classe-eleves tbody tr').count();
            if (rows !== pupils) {
                throw new Error(`${rows} rows for ${pupils} pupils`);
            }
            times.push(shown);
            await context.close();
        }
        const sorted = [...times].sort((a, b) => a - b);
        console.log(`${format.padEnd(5)} ${String(bytes.length).padStart(8)} B  median ${median(times).toFixed(0)} ms`
            + `  (min ${sorted[0].toFixed(0)}, max ${sorted.at(-1).toFixed(0)})`);
    }
} finally {
    await browser.close();
    await site.close();
}

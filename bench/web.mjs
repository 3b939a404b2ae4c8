// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition's figures, in one run against the built site served on a
// loopback port: the site's size gzipped; the time from navigation to the
// first system shown against a bare page that shows one text, both cold, in
// rounds that take turns; and Lighthouse's performance and accessibility
// scores in Debian's Chromium. bench/README.md keeps the figures.
//   node bench/web.mjs [RUNS] [--no-lighthouse]     (scripts/bench-web runs it)
import { gzipSync } from 'node:zlib';
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm, stat } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import {
    chromiumArguments, chromiumPath, launchBrowser, repositoryRoot, serveSite, siteDirectory,
} from '../tests/web/support/site.mjs';

const args = process.argv.slice(2);
const runs = Number(args.find((arg) => /^\d+$/.test(arg)) ?? 20);
const lighthouse = !args.includes('--no-lighthouse');
const seed = 42;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const kib = (bytes) => (bytes / 1024).toFixed(1);

async function filesUnder(dir) {
    const found = [];
    for (const entry of await readdir(dir, { withFileTypes: true })) {
        const file = path.join(dir, entry.name);
        if (entry.isDirectory())
            found.push(...await filesUnder(file));
        else
            found.push(file);
    }
    return found.sort();
}

// 1. Every file of the site, as a static host would send it compressed.
async function siteSize(dir) {
    console.log(`== The site's size (${dir}), each file gzipped at level 9`);
    let raw = 0;
    let gzipped = 0;
    for (const file of await filesUnder(dir)) {
        const body = await readFile(file);
        const packed = gzipSync(body, { level: 9 }).length;
        raw += body.length;
        gzipped += packed;
        console.log(`${path.relative(dir, file).padEnd(32)} ${String(body.length).padStart(8)} B ${String(packed).padStart(8)} B gzipped`);
    }
    const goal = 100 * 1000;
    console.log(`${'total'.padEnd(32)} ${String(raw).padStart(8)} B ${String(gzipped).padStart(8)} B gzipped`
        + ` = ${kib(gzipped)} KiB; goal <= 100 kB (${goal} B): ${gzipped <= goal ? 'met' : 'MISSED'}\n`);
    return { raw, gzipped };
}

// The bare page: one text written by a script, nothing else to fetch.
const barePage = `<!doctype html>
<html lang="fr"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Trevane</title></head>
<body><p id="eq1"></p>
<script>
document.getElementById('eq1').textContent = '3x-y=7';
requestAnimationFrame(() => { window.benchShown = performance.now(); });
</script></body></html>
`;

// On the page, "Nouveau système" is pressed as soon as the core is ready
// (trevane:start); the system counts as shown at the next frame after it is
// written, as the bare page's text does. Times are from the navigation's start.
function pressAtStart() {
    document.addEventListener('trevane:start', () => {
        queueMicrotask(() => document.getElementById('Button1').click());
    });
    document.addEventListener('trevane:system', () => {
        requestAnimationFrame(() => { window.benchShown = performance.now(); });
    }, { once: true });
}

async function timeToShown(browser, url, script) {
    // A new context each time: no HTTP cache, no service worker yet.
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    if (script)
        await page.addInitScript(script);
    await page.goto(url);
    await page.waitForFunction(() => window.benchShown !== undefined, null, { timeout: 30_000 });
    const shown = await page.evaluate(() => window.benchShown);
    // A second visit in the same context: the service worker has the files.
    let again = null;
    if (script) {
        await page.evaluate(() => navigator.serviceWorker?.ready);
        await page.reload();
        await page.waitForFunction(() => window.benchShown !== undefined, null, { timeout: 30_000 });
        again = await page.evaluate(() => window.benchShown);
    }
    await context.close();
    return { shown, again };
}

// 2. Navigation to the first system, against the bare page, in turns.
async function firstSystem(site) {
    console.log(`== Navigation to the first system shown: ${runs} cold loads of each page, taking turns`);
    const browser = await launchBrowser();
    const trevane = [];
    const bare = [];
    const warm = [];
    const ratios = [];
    try {
        // One of each first, not counted: the disk's and Chromium's caches.
        await timeToShown(browser, new URL('bare.html', site.url).href);
        await timeToShown(browser, new URL(`index.html?serie=${seed}`, site.url).href, pressAtStart);
        for (let k = 0; k < runs; ++k) {
            const b = await timeToShown(browser, new URL('bare.html', site.url).href);
            const t = await timeToShown(browser, new URL(`index.html?serie=${seed}`, site.url).href, pressAtStart);
            bare.push(b.shown);
            trevane.push(t.shown);
            warm.push(t.again);
            ratios.push(t.shown / b.shown);
        }
    } finally {
        await browser.close();
    }
    const result = {
        trevane: median(trevane), bare: median(bare), warm: median(warm),
        ratio: median(trevane) / median(bare), pairRatio: median(ratios),
    };
    console.log(`trevane (cold)            median ${result.trevane.toFixed(1)} ms  (min ${Math.min(...trevane).toFixed(1)}, max ${Math.max(...trevane).toFixed(1)})`);
    console.log(`bare page (cold)          median ${result.bare.toFixed(1)} ms  (min ${Math.min(...bare).toFixed(1)}, max ${Math.max(...bare).toFixed(1)})`);
    console.log(`trevane, second visit     median ${result.warm.toFixed(1)} ms  (from the service worker's cache)`);
    console.log(`ratio of the medians      ${result.ratio.toFixed(2)} x; median of the turns' ratios ${result.pairRatio.toFixed(2)} x;`
        + ` goal <= 1.5 x: ${result.ratio <= 1.5 ? 'met' : 'MISSED'}\n`);
    return result;
}

// 3. Lighthouse, mobile (its default) and desktop, in Debian's Chromium.
async function lighthouseScores(site) {
    const cli = path.join(repositoryRoot, 'node_modules', 'lighthouse', 'cli', 'index.js');
    const dir = await mkdtemp(path.join(os.tmpdir(), 'trevane-lighthouse-'));
    const results = {};
    try {
        for (const preset of ['mobile', 'desktop']) {
            const report = path.join(dir, `${preset}.json`);
            const flags = [...chromiumArguments, '--headless=new', `--user-data-dir=${path.join(dir, `profile-${preset}`)}`];
            await promisify(execFile)(process.execPath, [
                cli, new URL(`index.html?serie=${seed}`, site.url).href,
                '--only-categories=performance,accessibility', '--output=json', `--output-path=${report}`,
                `--chrome-flags=${flags.join(' ')}`, '--quiet',
                ...(preset === 'desktop' ? ['--preset=desktop'] : []),
            ], { env: { ...process.env, CHROME_PATH: chromiumPath() }, maxBuffer: 64 << 20 });
            const json = JSON.parse(await readFile(report, 'utf8'));
            const audit = (id) => json.audits[id]?.displayValue ?? '-';
            results[preset] = {
                performance: Math.round(json.categories.performance.score * 100),
                accessibility: Math.round(json.categories.accessibility.score * 100),
                metrics: {
                    FCP: audit('first-contentful-paint'), LCP: audit('largest-contentful-paint'),
                    TBT: audit('total-blocking-time'), CLS: audit('cumulative-layout-shift'),
                    SI: audit('speed-index'),
                },
                failed: Object.values(json.audits)
                    .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative'
                        && a.scoreDisplayMode !== 'manual' && a.scoreDisplayMode !== 'notApplicable')
                    .map((a) => `${a.id} (${a.score})`),
            };
            const r = results[preset];
            console.log(`== Lighthouse ${json.lighthouseVersion}, ${preset}: performance ${r.performance},`
                + ` accessibility ${r.accessibility}; goal 100 and 100: ${r.performance === 100 && r.accessibility === 100 ? 'met' : 'MISSED'}`);
            console.log(`   ${Object.entries(r.metrics).map(([k, v]) => `${k} ${v}`).join(', ')}`);
            if (r.failed.length)
                console.log(`   audits below 1: ${r.failed.join(', ')}`);
        }
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
    return results;
}

const dir = siteDirectory();
console.log(`== Machine: ${os.cpus().length} cores, load average ${os.loadavg().map((l) => l.toFixed(2)).join(' ')};`
    + ` Chromium ${chromiumPath()}; node ${process.version}\n`);
await siteSize(dir);
const site = await serveSite(dir, { pages: { '/bare.html': barePage } });
try {
    await firstSystem(site);
    if (lighthouse)
        await lighthouseScores(site);
} finally {
    await site.close();
}
console.log(`\nload average at the end ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);

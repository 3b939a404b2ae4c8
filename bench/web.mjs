// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web edition's figures, in one run against the built site served on a
// loopback port: the site's size gzipped; the time from navigation to the
// first system shown against a bare page that shows one text, on a desktop
// and on a throttled phone, cold and on a second visit, in rounds that take
// turns; and Lighthouse's performance and accessibility scores in Debian's
// Chromium. bench/README.md keeps the figures.
//   node bench/web.mjs [RUNS] [--no-lighthouse] [--profile=desktop,phone] [--json=FILE]
//   (scripts/bench-web runs it)
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import {
    chromiumArguments, chromiumPath, launchBrowser, repositoryRoot, serveSite, siteDirectory,
} from '../tests/web/support/site.mjs';
import { siteSize, sizeTable } from '../web/tools/site-size.mjs';

const args = process.argv.slice(2);
const runs = Number(args.find((arg) => /^\d+$/.test(arg)) ?? 20);
const lighthouse = !args.includes('--no-lighthouse');
const profileArgument = args.find((arg) => arg.startsWith('--profile='))?.slice('--profile='.length);
const chosenProfiles = profileArgument ? profileArgument.split(',') : ['desktop', 'phone'];
const jsonOut = args.find((arg) => arg.startsWith('--json='))?.slice('--json='.length);
const seed = 42;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    if (sorted.length === 0) return null;
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// 1. Every file of the site, as a static host would send it compressed.
function reportSize(dir) {
    console.log(`== The site's size (${dir}), each file gzipped at level 9`);
    const size = siteSize(dir);
    console.log(`${sizeTable(size)}\n`);
    return size;
}

// The bare page: one text written by a script, nothing else to fetch. It
// sends the same message as the page once its text is up.
const barePage = `<!doctype html>
<html lang="fr"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Trevane</title></head>
<body><p id="eq1"></p>
<script>
document.getElementById('eq1').textContent = '3x-y=7';
requestAnimationFrame(() => window.benchSend?.(null));
</script></body></html>
`;

// Set before any script of either page: the message the page sends when its
// first system (the bare page: its text) is up, at the next animation frame
// after it is written. It goes out through the console, so that nothing
// polls the page while it loads. On the page, "Nouveau système" is pressed
// as soon as it can be, as a pupil would: the page's first script enables
// it before the whole core has arrived. Times are from the navigation's
// start; ready is when the whole core has taken over (trevane:start); the
// requests are those the page had started by then, the document included.
function benchProbe() {
    window.benchSend = (ready) => {
        const [navigation] = performance.getEntriesByType('navigation');
        const requests = performance.getEntriesByType('resource').map((entry) => entry.name);
        console.debug('trevane-bench', JSON.stringify({
            shown: performance.now(), ready, loaded: navigation?.responseEnd ?? null,
            parsed: navigation?.domContentLoadedEventEnd || null,
            requests: [navigation?.name ?? location.href, ...requests],
        }));
    };
    let ready = null;
    let pressed = false;
    // The whole core's start and the page's steps, once both the start and
    // the load event have come, in whichever order.
    let loadEvent = false;
    const sendSteps = () => {
        if (ready === null || !loadEvent) return;
        const [navigation] = performance.getEntriesByType('navigation');
        console.debug('trevane-bench-ready', JSON.stringify({
            ready, loaded: navigation?.responseEnd || null, parsed: navigation?.domContentLoadedEventStart || null,
        }));
    };
    document.addEventListener('trevane:start', () => {
        ready = performance.now();
        sendSteps();
    });
    window.addEventListener('load', () => {
        loadEvent = true;
        sendSteps();
    });
    const observer = new MutationObserver(() => {
        const button = document.getElementById('Button1');
        if (!pressed && button && !button.disabled) {
            pressed = true;
            button.click();
        }
        const system = document.getElementById('system');
        if (pressed && system && !system.hidden && document.getElementById('eq1')?.textContent) {
            observer.disconnect();
            // The whole core's start, when it comes in the same frame.
            requestAnimationFrame(() => window.benchSend(ready));
        }
    });
    observer.observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['disabled', 'hidden'] });
}

// A phone as Lighthouse's mobile profile has it: a CPU four times slower and
// "Slow 4G" (562.5 ms of latency, 180 kB/s down, 75 kB/s up), set through
// Chromium's remote protocol on every page. The desktop is this machine on
// the loopback.
const profiles = {
    desktop: { viewport: { width: 1280, height: 800 } },
    phone: {
        viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2,
        cpu: 4, network: { latency: 562.5, downloadThroughput: 180 * 1024, uploadThroughput: 75 * 1024 },
    },
};

// The page's next console message that starts with the tag, parsed; after
// 60 s, what late() gives (or throws).
function consoleMessage(page, tag, late) {
    return new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
            page.off('console', listen);
            try {
                resolve(late());
            } catch (error) {
                reject(error);
            }
        }, 60_000);
        function listen(message) {
            const text = message.text();
            if (!text.startsWith(`${tag} `)) return;
            clearTimeout(timer);
            page.off('console', listen);
            resolve(JSON.parse(text.slice(tag.length + 1)));
        }
        page.on('console', listen);
    });
}

function nextMessage(page) {
    return consoleMessage(page, 'trevane-bench', () => {
        throw new Error(`no message from ${page.url()} within 60 s`);
    });
}

// When the whole core has taken over (trevane:start), which may come after
// the first system.
function readyMessage(page) {
    return consoleMessage(page, 'trevane-bench-ready', () => ({}));
}

// The two messages of a load as one: a step either one knew of, the ready
// message's first (the page may not have parsed its document when its
// first system is up, nor when its whole core starts).
function bothMessages(shown, ready) {
    const both = { ...shown };
    for (const [key, value] of Object.entries(ready)) both[key] = value ?? shown[key] ?? null;
    return both;
}

// One cold load in a new context (no HTTP cache, no service worker yet),
// then, for the page, a second visit once its service worker is active; the
// bare page is reloaded too, from the network as it has no worker.
async function visit(browser, profile, url) {
    const { cpu, network, ...options } = profiles[profile];
    const context = await browser.newContext(options);
    try {
        const page = await context.newPage();
        await page.addInitScript(benchProbe);
        const cdp = await context.newCDPSession(page);
        if (network) {
            await cdp.send('Network.enable');
            await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
        }
        if (cpu)
            await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
        const bare = url.endsWith('/bare.html');
        let message = nextMessage(page);
        let ready = bare ? {} : readyMessage(page);
        await page.goto(url, { waitUntil: 'commit' });
        const cold = bothMessages(await message, await ready);
        // The worker registers once the page is idle: wait for it to be active.
        await page.evaluate(() => ('serviceWorker' in navigator && document.querySelector('#Button1')
            ? navigator.serviceWorker.ready.then(() => true) : false));
        message = nextMessage(page);
        ready = bare ? {} : readyMessage(page);
        await page.reload({ waitUntil: 'commit' });
        const again = bothMessages(await message, await ready);
        return { cold, again };
    } finally {
        await context.close();
    }
}

const spread = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.round(q * (sorted.length - 1)))];
    return { median: median(values), min: sorted[0], q1: at(0.25), q3: at(0.75), max: sorted.at(-1) };
};
const ms = (value) => (value === null ? 'not known' : `${value.toFixed(0)} ms`);
const describe = (values) => {
    const s = spread(values);
    return `median ${ms(s.median).padStart(8)}  (quartiles ${s.q1.toFixed(0)}-${s.q3.toFixed(0)}, min ${s.min.toFixed(0)}, max ${s.max.toFixed(0)})`;
};

// 2. Navigation to the first system, against the bare page, in turns: each
// round loads the bare page then the page, on the desktop then on the phone.
async function firstSystem(site, chosen) {
    console.log(`== Navigation to the first system shown: ${runs} cold loads and second visits of each page`
        + ` per profile (${chosen.join(', ')}), taking turns`);
    const browser = await launchBrowser();
    const pageUrl = new URL(`index.html?serie=${seed}`, site.url).href;
    const bareUrl = new URL('bare.html', site.url).href;
    const samples = Object.fromEntries(chosen.map((profile) => [profile, []]));
    try {
        // One of each first, not counted: the disk's and Chromium's caches.
        for (const profile of chosen) {
            await visit(browser, profile, bareUrl);
            await visit(browser, profile, pageUrl);
        }
        for (let k = 0; k < runs; ++k) {
            for (const profile of chosen) {
                const bare = await visit(browser, profile, bareUrl);
                const page = await visit(browser, profile, pageUrl);
                samples[profile].push({ bare, page });
            }
        }
    } finally {
        await browser.close();
    }
    const results = {};
    for (const profile of chosen) {
        const rounds = samples[profile];
        const column = (pick) => rounds.map(pick);
        // A step the page had not reached when it said so is left out.
        const stepMedian = (pick) => median(column(pick).filter((value) => value !== null));
        const r = {
            page: spread(column((s) => s.page.cold.shown)),
            bare: spread(column((s) => s.bare.cold.shown)),
            pageAgain: spread(column((s) => s.page.again.shown)),
            bareAgain: spread(column((s) => s.bare.again.shown)),
            turns: spread(column((s) => s.page.cold.shown / s.bare.cold.shown)),
            turnsAgain: spread(column((s) => s.page.again.shown / s.bare.again.shown)),
            requests: spread(column((s) => s.page.cold.requests.length)),
            requestsAgain: spread(column((s) => s.page.again.requests.length)),
            bareRequests: spread(column((s) => s.bare.cold.requests.length)),
            loaded: stepMedian((s) => s.page.cold.loaded),
            parsed: stepMedian((s) => s.page.cold.parsed),
            ready: stepMedian((s) => s.page.cold.ready),
            requestList: rounds[0].page.cold.requests.map((name) => new URL(name).pathname),
        };
        r.ratio = r.page.median / r.bare.median;
        r.ratioAgain = r.pageAgain.median / r.bare.median;
        r.ratioAgainToBareAgain = r.pageAgain.median / r.bareAgain.median;
        results[profile] = r;
        console.log(`-- ${profile}`);
        console.log(`trevane, cold             ${describe(column((s) => s.page.cold.shown))}`);
        console.log(`bare page, cold           ${describe(column((s) => s.bare.cold.shown))}`);
        console.log(`  ratio of the medians ${r.ratio.toFixed(2)} x; of the turns: median ${r.turns.median.toFixed(2)} x`
            + ` (quartiles ${r.turns.q1.toFixed(2)}-${r.turns.q3.toFixed(2)})`);
        console.log(`  the page's steps (medians): received ${ms(r.loaded)}, parsed ${ms(r.parsed)}, whole`
            + ` core ready (trevane:start) ${ms(r.ready)}`);
        console.log(`  requests before the first system: median ${r.requests.median} (min ${r.requests.min}, max ${r.requests.max}):`
            + ` ${r.requestList.join(' ')}; the bare page ${r.bareRequests.median}`);
        console.log(`trevane, second visit     ${describe(column((s) => s.page.again.shown))}`);
        console.log(`bare page, reloaded       ${describe(column((s) => s.bare.again.shown))}`);
        console.log(`  second visit over the bare page's cold load ${r.ratioAgain.toFixed(2)} x, over its reload`
            + ` ${r.ratioAgainToBareAgain.toFixed(2)} x; of the turns (reloads) ${r.turnsAgain.median.toFixed(2)} x;`
            + ` requests to the network or the worker ${r.requestsAgain.median}`);
        if (profile === 'phone') {
            console.log(`  goals: cold <= 1.3 x with one request: ${r.ratio <= 1.3 && r.requests.max === 1 ? 'met' : 'MISSED'};`
                + ` second visit <= 1.2 x: ${r.ratioAgain <= 1.2 ? 'met' : 'MISSED'}`);
        }
        console.log('');
    }
    return results;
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
const unknown = chosenProfiles.filter((profile) => !(profile in profiles));
if (unknown.length) {
    console.error(`bench/web.mjs: unknown profile ${unknown.join(', ')}; known: ${Object.keys(profiles).join(', ')}`);
    process.exit(2);
}
const figures = { site: dir, load: os.loadavg(), size: reportSize(dir) };
const site = await serveSite(dir, { pages: { '/bare.html': barePage } });
try {
    figures.firstSystem = await firstSystem(site, chosenProfiles);
    if (lighthouse)
        figures.lighthouse = await lighthouseScores(site);
} finally {
    await site.close();
}
figures.loadAtEnd = os.loadavg();
if (jsonOut)
    await writeFile(jsonOut, JSON.stringify(figures, null, 2) + '\n');
console.log(`\nload average at the end ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);

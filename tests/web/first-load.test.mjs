// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's first load: the first system from the document alone, the form's
// texts in place before any script runs and nothing moving until the start,
// the teacher's panel and the service worker only after it, the page under a
// host's strict content-security policy, and the site's weight.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launchBrowser, serveSite, siteDirectory } from './support/site.mjs';
import { nativeSeries } from './support/native.mjs';
import {
    closeMessage, equationItems, eventually, newSystem, openPage, recordEvents, solve, unknownItems,
} from './support/pupil.mjs';
import { contentSecurityPolicy } from '../../web/tools/csp.mjs';
import { SITE_CEILING, siteSize, sizeTable } from '../../web/tools/site-size.mjs';

let browser;
let site;
before(async () => {
    browser = await launchBrowser();
    site = await serveSite();
});
after(async () => {
    await browser?.close();
    await site?.close();
});

const pageUrl = (seed) => new URL(`index.html?serie=${seed}`, site.url).href;

test('the first system from the page alone; the panel and the worker once it is up', async () => {
    const seed = 31;
    const [first] = await nativeSeries(seed, 1);
    const context = await browser.newContext();
    try {
        const page = await context.newPage();
        const requested = [];
        context.on('request', (request) => requested.push(new URL(request.url()).pathname));
        // "Nouveau système" pressed as soon as the core is ready; what the page
        // had asked for by the time the system is written.
        await page.addInitScript(() => {
            document.addEventListener('trevane:start', () => {
                queueMicrotask(() => document.getElementById('Button1').click());
            }, { once: true });
            document.addEventListener('trevane:system', () => {
                window.firstSystem = {
                    eq1: document.getElementById('eq1').textContent,
                    eq2: document.getElementById('eq2').textContent,
                    fetched: performance.getEntriesByType('resource').map((entry) => new URL(entry.name).pathname),
                };
            }, { once: true });
        });
        await page.goto(pageUrl(seed));
        await page.waitForFunction(() => window.firstSystem);
        const shown = await page.evaluate(() => window.firstSystem);
        assert.deepEqual(shown, { eq1: first.eq1, eq2: first.eq2, fetched: [] });
        assert.equal(requested[0], '/index.html');

        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForFunction(() => performance.getEntriesByType('resource')
            .some((entry) => entry.name.endsWith('/teacher.js')));
        const later = await page.evaluate(() => performance.getEntriesByType('resource')
            .map((entry) => new URL(entry.name).pathname));
        assert.ok(later.includes('/teacher.js'), later.join(' '));
        assert.ok(requested.includes('/sw.js'), requested.join(' '));
        // No LMS around this page: it never loads its SCORM side (the worker
        // fetches it for the cache).
        assert.ok(!later.includes('/scorm.js'), later.join(' '));
    } finally {
        await context.close();
    }
});

// Over a slow network the page's first script, with its small module, shows
// the first systems while the rest of the page (the whole core with it) is
// still on its way; here the rest is held back until the test releases it.
test('the first systems before the whole core has arrived, which then takes over where they are', async () => {
    const seed = 8;
    const systems = await nativeSeries(seed, 3);
    const whole = readFileSync(path.join(siteDirectory(), 'index.html'), 'utf8');
    // The first script comes after every element it writes to, and the page
    // is drawn once it has run: the element the page waits for (rel=expect)
    // follows it at once, well before the whole core's script.
    const at = (text) => whole.indexOf(text);
    const firstScript = whole.search(/<script>(?!<)/);
    for (const id of ['Button1', 'status', 'invitation', 'system', 'eq1', 'eq2', 'system-spoken', 'choix1', 'announce'])
        assert.ok(at(`id="${id}"`) > 0 && at(`id="${id}"`) < firstScript, `#${id} before the first script`);
    assert.ok(at('<link rel="expect" href="#first-script-ran" blocking="render">') > 0);
    assert.ok(firstScript < at('id="first-script-ran"') && at('id="first-script-ran"') < at('<script type="module">'));
    const slow = await serveSite(undefined, { held: { '/index.html': { text: whole, at: '<script type="module">' } } });
    const context = await browser.newContext();
    const screen = () => ({
        status: document.getElementById('status').textContent,
        invitation: document.getElementById('invitation').hidden,
        system: document.getElementById('system').hidden ? null
            : [document.getElementById('eq1').textContent, document.getElementById('eq2').textContent],
        choix1: document.getElementById('choix1').hidden ? 'hidden'
            : document.getElementById('choix1').disabled ? 'disabled' : 'enabled',
        ready: document.documentElement.dataset.ready ?? null,
        events: window.trevaneEvents.map(({ type, detail }) => (type === 'system' ? `system ${detail.index}` : type)),
    });
    try {
        const page = await context.newPage();
        await recordEvents(page);
        await page.goto(new URL(`index.html?serie=${seed}&nombre=3`, slow.url).href, { waitUntil: 'commit' });
        await page.waitForFunction(() => document.getElementById('Button1')?.disabled === false);
        assert.deepEqual(await page.evaluate(screen), {
            status: 'Série 8', invitation: false, system: null, choix1: 'hidden', ready: null, events: [],
        });
        await page.click('#Button1');
        assert.deepEqual(await page.evaluate(screen), {
            status: 'Série 8, système 1 sur 3', invitation: true, system: [systems[0].eq1, systems[0].eq2],
            choix1: 'disabled', ready: null, events: [],
        });
        // Said once, as the whole core's "Nouveau système" says it.
        const spoken = await page.evaluate(() => document.getElementById('system-spoken').textContent);
        assert.match(spoken, /^Système : .+ ; .+/);
        await eventually(() => page.evaluate(() => document.getElementById('announce').textContent), spoken,
            'the new system is announced');
        await page.click('#Button1');
        assert.deepEqual((await page.evaluate(screen)).system, [systems[1].eq1, systems[1].eq2]);

        slow.release('/index.html');
        await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
        assert.deepEqual(await page.evaluate(screen), {
            status: 'Série 8, système 2 sur 3', invitation: true, system: [systems[1].eq1, systems[1].eq2],
            choix1: 'enabled', ready: 'true', events: ['start', 'system 1', 'system 2'],
        }, 'the whole core stands at the second system, as the pupil does');
        await newSystem(page);
        assert.deepEqual((await page.evaluate(screen)).system, [systems[2].eq1, systems[2].eq2]);
    } finally {
        await context.close();
        await slow.close();
    }
});

// The texts the page shows before the first system, with its script off and on.
function formTexts() {
    const text = (element) => element?.textContent.trim() ?? null;
    return {
        title: document.title,
        button: text(document.getElementById('Button1')),
        calculator: text(document.getElementById('GroupBox1-title')),
        operators: ['Button8', 'Button9', 'Button10', 'Button11']
            .map((id) => [text(document.getElementById(id)), document.getElementById(id).getAttribute('aria-label')]),
        choices: [...document.querySelectorAll('.option span')].map(text),
        labels: [...document.querySelectorAll('label[for]')].map((label) => [label.htmlFor, text(label)]),
        hints: [...document.querySelectorAll('.hint')].map((hint) => [hint.id, text(hint)]),
        question: text(document.getElementById('que')),
    };
}

test('the form\'s texts are in the page before its script runs, and nothing moves until the start', async () => {
    const withoutScript = await browser.newContext({ javaScriptEnabled: false });
    let written;
    try {
        const page = await withoutScript.newPage();
        await page.goto(pageUrl(5));
        written = await page.evaluate(formTexts);
    } finally {
        await withoutScript.close();
    }
    assert.equal(written.button, 'Nouveau système');
    assert.deepEqual(written.choices, [...unknownItems, ...equationItems]);
    for (const [id, label] of written.labels) assert.notEqual(label, '', `the label of ${id}`);
    for (const id of ['rep-hint', 'couple-hint'])
        assert.notEqual(written.hints.find(([hint]) => hint === id)?.[1] ?? '', '', id);
    assert.ok(written.operators.every(([sign, name]) => sign && name), JSON.stringify(written.operators));

    const { context, page } = await openPage(browser, site.url, { seed: 5 });
    try {
        // Every shift of the layout up to the start, buffered from the first paint.
        const shifts = await page.evaluate(() => new Promise((resolve) => {
            new PerformanceObserver((list) => resolve(list.getEntries().map((entry) => entry.value)))
                .observe({ type: 'layout-shift', buffered: true });
            setTimeout(() => resolve([]), 500);
        }));
        assert.deepEqual(shifts, [], 'no layout shift before the first system');
        assert.deepEqual(await page.evaluate(formTexts), written, 'the script rewrote none of them');
    } finally {
        await context.close();
    }
});

test('under the strictest policy the build names, and not without the script\'s hash', async () => {
    const html = readFileSync(path.join(siteDirectory(), 'index.html'), 'utf8');
    const policy = contentSecurityPolicy(html);
    const withoutHash = policy.replace(/(script-src 'self' 'wasm-unsafe-eval') 'sha256-[^']+'/, '$1');
    assert.notEqual(withoutHash, policy);
    const seed = 12;
    const [first] = await nativeSeries(seed, 1);
    for (const [what, header, starts] of [['the policy', policy, true], ['without the hash', withoutHash, false]]) {
        const host = await serveSite(undefined, { headers: { 'Content-Security-Policy': header } });
        const context = await browser.newContext();
        try {
            const page = await context.newPage();
            await recordEvents(page);
            await page.addInitScript(() => {
                window.violations = [];
                document.addEventListener('securitypolicyviolation', (event) =>
                    window.violations.push(`${event.effectiveDirective} ${event.blockedURI}`));
            });
            await page.goto(new URL(`index.html?serie=${seed}`, host.url).href, { waitUntil: 'load' });
            if (starts) {
                await page.waitForFunction(() => window.trevaneEvents.some((event) => event.type === 'start'));
                assert.deepEqual(await newSystem(page), { eq1: first.eq1, eq2: first.eq2 }, what);
                // Every line open, each field with its example drawn, then « Mon bilan ».
                await solve(page, first);
                await closeMessage(page);
                await page.click('#bilan-bouton');
                await page.locator('#bilan').waitFor();
                await page.click('#bilan-fermer');
                // The panel and the worker, loaded at idle, are the page's own files.
                await page.evaluate(() => navigator.serviceWorker.ready);
                await page.click('#enseignant-lien');
                await page.locator('#enseignant').waitFor();
                assert.equal(await page.inputValue('#enseignant-serie'), String(seed), what);
                assert.deepEqual(await page.evaluate(() => window.violations), [], what);
            } else {
                // The page's script runs before the load event, or never.
                assert.deepEqual(await page.evaluate(() => window.trevaneEvents), [], what);
                assert.ok((await page.evaluate(() => window.violations)).some((v) => v.startsWith('script-src')), what);
            }
        } finally {
            await context.close();
            await host.close();
        }
    }
});

test('the site grows no heavier than its ceiling, every file counted', () => {
    const size = siteSize(siteDirectory());
    assert.ok(size.gzipped <= SITE_CEILING, sizeTable(size));
});

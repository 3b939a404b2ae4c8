// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A new build put on the host of pupils who know the page: on a host that
// sends Last-Modified and ETag, uploaded half at a time, and while a page is open.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { launchBrowser, serveSite, siteDirectory } from './support/site.mjs';
import { recordEvents } from './support/pupil.mjs';
import { filesUnder } from '../../web/tools/site-size.mjs';
import { stampWorker } from '../../web/tools/worker-stamp.mjs';

let browser;
let scratch;
let next;
const folders = [];

// The next build: the page's title and « Mon bilan »'s script changed, the
// worker stamped again as the build stamps it.
before(async () => {
    scratch = mkdtempSync(join(tmpdir(), 'trevane-update-'));
    next = join(scratch, 'next');
    cpSync(siteDirectory(), next, { recursive: true });
    const page = join(next, 'index.html');
    const html = readFileSync(page, 'utf8');
    assert.ok(html.includes('<title>Trevane</title>'));
    writeFileSync(page, html.replace('<title>Trevane</title>', '<title>Trevane suivante</title>'));
    writeFileSync(join(next, 'report.js'), `${readFileSync(join(next, 'report.js'), 'utf8')}\nglobalThis.trevaneBuild = 'suivante';\n`);
    stampWorker(next);
    browser = await launchBrowser();
});

after(async () => {
    await browser?.close();
    if (scratch)
        rmSync(scratch, { recursive: true, force: true });
});

// A host's folder holding the site built, its files uploaded a month ago.
function hostFolder() {
    const folder = join(scratch, `host-${folders.length}`);
    folders.push(folder);
    cpSync(siteDirectory(), folder, { recursive: true });
    const monthAgo = new Date(Date.now() - 30 * 24 * 3600 * 1000);
    for (const file of filesUnder(folder))
        utimesSync(file, monthAgo, monthAgo);
    return folder;
}

// Copies files of the next build over the host's (all by default), now.
function upload(folder, names) {
    for (const name of names ?? filesUnder(next).map((file) => file.slice(next.length + 1)))
        cpSync(join(next, name), join(folder, name));
}

function versionOf(folder) {
    return readFileSync(join(folder, 'sw.js'), 'utf8').match(/^const VERSION = '([^']*)';$/m)[1];
}

async function openSite(host) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await recordEvents(page);
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(`${host.url}index.html?serie=5`);
    await started(page);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    });
    return page;
}

function started(page) {
    return page.waitForFunction(() => window.trevaneEvents?.some((event) => event.type === 'start'));
}

// Asks for the worker again, as a browser does at a visit: what became of the
// new one, 'activated' or 'redundant' (its install failed), or 'none'.
function update(page) {
    return page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const worker = registration.installing ?? registration.waiting;
        if (!worker)
            return 'none';
        const done = () => worker.state === 'activated' || worker.state === 'redundant';
        if (!done())
            await new Promise((resolve) => worker.addEventListener('statechange', () => done() && resolve()));
        return worker.state;
    });
}

async function reload(page) {
    await page.reload();
    await started(page);
    return page.title();
}

// The title of the page reloaded with the host gone: the worker's copy.
async function reloadOffline(page, host) {
    host.setOffline(true);
    try {
        return await reload(page);
    } finally {
        host.setOffline(false);
    }
}

function hasCache(page, version) {
    return page.evaluate(async (name) => caches.has(name), `trevane-${version}`);
}

test('a host that sends Last-Modified and ETag: the visit after an update shows the new build', async () => {
    const folder = hostFolder();
    const host = await serveSite(folder, { validators: true });
    try {
        const page = await openSite(host);
        assert.equal(await reload(page), 'Trevane');
        upload(folder);
        assert.equal(await update(page), 'activated');
        assert.equal(await reload(page), 'Trevane suivante', 'the new page, not the one the HTTP cache kept');
        assert.ok(await hasCache(page, versionOf(next)));
        assert.equal(await reloadOffline(page, host), 'Trevane suivante', 'and offline');
        assert.deepEqual(page.errors, []);
        await page.context().close();
    } finally {
        await host.close();
    }
});

test('a half-uploaded site: the new worker is refused, the old one stays, until the upload is done', async () => {
    const folder = hostFolder();
    const host = await serveSite(folder, { validators: true });
    try {
        const page = await openSite(host);
        // The worker first, as a file manager may send it, the page still the old one.
        upload(folder, ['sw.js']);
        assert.equal(await update(page), 'redundant', 'a build of mixed files is not installed');
        assert.equal(await hasCache(page, versionOf(next)), false);
        assert.ok(await hasCache(page, versionOf(siteDirectory())));
        assert.equal(await reload(page), 'Trevane');
        assert.equal(await reloadOffline(page, host), 'Trevane', 'offline, the old build still plays');
        upload(folder);
        assert.equal(await update(page), 'activated');
        assert.equal(await reload(page), 'Trevane suivante');
        assert.deepEqual(page.errors, []);
        await page.context().close();
    } finally {
        await host.close();
    }
});

test('an update while the page is open: the page keeps its own build\'s parts until reloaded', async () => {
    const folder = hostFolder();
    const host = await serveSite(folder);
    try {
        const page = await openSite(host);
        upload(folder);
        assert.equal(await update(page), 'activated');
        await page.click('#bilan-bouton');
        await page.locator('#bilan').waitFor();
        assert.equal(await page.evaluate(() => globalThis.trevaneBuild), undefined, '« Mon bilan » of the page\'s own build');
        assert.equal(await page.title(), 'Trevane');
        assert.equal(await reload(page), 'Trevane suivante');
        await page.click('#bilan-bouton');
        await page.locator('#bilan').waitFor();
        assert.equal(await page.evaluate(() => globalThis.trevaneBuild), 'suivante', 'reloaded, the new build\'s');
        // The old build's cache goes once no page uses it.
        await reload(page);
        await page.waitForFunction((name) => caches.has(name).then((has) => !has), `trevane-${versionOf(siteDirectory())}`);
        assert.deepEqual(page.errors, []);
        await page.context().close();
    } finally {
        await host.close();
    }
});

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The LMS stand-in's folder, served: tests/web/scorm-host.html (a small LMS
// around scorm-again's SCORM 1.2 run-time) and each package unzipped into a
// folder of its own beside it, all from one origin as an LMS serves them;
// and what a pupil does in the package's frame there.

import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { unzipSync } from 'fflate';
import { Scorm12API } from 'scorm-again/scorm12';

import { launchBrowser, repositoryRoot, serveSite } from './site.mjs';
import { recordEvents } from './pupil.mjs';

const require = createRequire(import.meta.url);

export async function serveLms() {
    const folder = mkdtempSync(join(tmpdir(), 'trevane-lms-'));
    copyFileSync(join(repositoryRoot, 'tests', 'web', 'scorm-host.html'), join(folder, 'host.html'));
    copyFileSync(require.resolve('scorm-again/scorm12'), join(folder, 'scorm12.js'));
    const server = await serveSite(folder);
    return {
        folder,
        url: server.url,
        // The package's files under NAME/; host.html?package=NAME/ plays it.
        addPackage(name, zip) {
            const entries = unzipSync(zip);
            for (const [path, bytes] of Object.entries(entries)) {
                mkdirSync(dirname(join(folder, name, path)), { recursive: true });
                writeFileSync(join(folder, name, path), bytes);
            }
            return entries;
        },
        async close() {
            await server.close();
            rmSync(folder, { recursive: true, force: true });
        },
    };
}

// The LMS stand-in, the site and a browser for a test file, closed in its after().
export async function startLmsSession() {
    const lms = await serveLms();
    const site = await serveSite();
    const browser = await launchBrowser();
    return {
        lms,
        site,
        browser,
        async close() {
            await browser.close();
            await site.close();
            await lms.close();
        },
    };
}

// An LMS session in node as a real run-time keeps it, loaded with what an
// LMS hands back on a second launch; and what it holds, as plain data.
export function runtime(saved = {}) {
    const api = new Scorm12API({ logLevel: 5 });
    api.loadFromJSON(saved);
    return api;
}

export function cmi(api) {
    return JSON.parse(JSON.stringify(api.cmi.toJSON()));
}

// What an LMS hands back to the next launch of a suspended attempt, from
// what it kept (cmi()).
export function resumed(saved) {
    return {
        suspend_data: saved.suspend_data,
        interactions: saved.interactions,
        core: { lesson_status: saved.core.lesson_status, entry: 'resume', score: saved.core.score },
    };
}

// A page for the LMS stand-in, its trevane:* events recorded: saved is what
// the LMS kept from an earlier session, faults what it throws or refuses
// (host.html), context a browser context to open it in.
export async function lmsPage(browser, saved, { faults, context } = {}) {
    const page = await (context ?? await browser.newContext({ locale: 'fr-FR' })).newPage();
    await recordEvents(page);
    if (saved) {
        await page.addInitScript((data) => { window.lmsSaved = data; }, saved);
    }
    if (faults) {
        await page.addInitScript((data) => { window.lmsFaults = data; }, faults);
    }
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    return page;
}

// The package NAME/ launched by the stand-in; its frame once the page started.
export async function launchPackage(page, lmsUrl, name) {
    await page.goto(`${lmsUrl}host.html?package=${name}/`);
    const frame = await (await page.waitForSelector('#sco')).contentFrame();
    await frame.waitForFunction(() => window.trevaneEvents?.some((e) => e.type === 'start'));
    return frame;
}

// What the stand-in holds: the run-time's values, the calls made, the values
// it refused, its errors and the launch address it read from the manifest.
export function lmsState(page) {
    return page.evaluate(() => ({
        cmi: JSON.parse(JSON.stringify(window.API.cmi.toJSON())),
        calls: window.lms.calls.map((call) => call[0]),
        refused: window.lms.refused,
        errors: window.lms.errors,
        launch: window.lms.launch,
    }));
}

export async function closeMessage(frame) {
    await frame.locator('#message-ok').click();
    await frame.locator('#message').waitFor({ state: 'hidden' });
}

// Closes the messages that follow one another (« Bravo ! », then the end of
// the series), and returns their texts; details receives what stood under each.
export async function closeMessages(frame, details = []) {
    const texts = [];
    while (await frame.locator('#message').isVisible()) {
        texts.push(await frame.locator('#message').textContent());
        details.push(await frame.locator('#message-detail').textContent());
        await frame.locator('#message-ok').click();
        await frame.waitForTimeout(100);
    }
    return texts;
}

// Picks the first item of a radio group that the page accepts.
export async function choose(frame, group) {
    for (const item of [0, 1]) {
        await frame.locator(`#choix${group}-${item}`).check();
        await frame.waitForTimeout(50);
        if (!(await frame.locator('#message').isVisible())) {
            return;
        }
        await closeMessage(frame);
    }
    throw new Error(`choix${group}: both items refused`);
}

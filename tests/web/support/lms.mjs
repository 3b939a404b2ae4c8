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

import { launchBrowser, repositoryRoot, serveSite } from './site.mjs';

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

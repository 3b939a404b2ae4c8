// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page where something is missing or wrong says so: a browser without
// WebAssembly, a part that cannot be fetched, an address it cannot read as given.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { chromiumArguments, chromiumPath, launchBrowser, serveSite } from './support/site.mjs';
import { choose, events, newSystem, recordEvents, text } from './support/pupil.mjs';
import { chromium } from 'playwright-core';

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

const needsWebAssembly = 'Cette page a besoin de WebAssembly, que ce navigateur ne permet pas ici.'
    + ' Ouvrez-la dans un navigateur récent (Firefox, Chrome, Edge ou Safari) qui le permet,'
    + ' ou demandez à la personne qui gère les ordinateurs de l\'établissement de l\'autoriser.';

test('without WebAssembly the page says what it needs', async (t) => {
    const cases = [
        // The JIT off, as some locked-down configurations have it: no WebAssembly
        // (--noexpose_wasm alone no longer hides it from a page in Chromium).
        { name: 'Chromium without its JIT', args: ['--js-flags=--jitless'] },
        { name: 'WebAssembly taken away before the page runs', remove: true },
    ];
    for (const c of cases) {
        await t.test(c.name, async () => {
            const own = c.args ? await chromium.launch({ executablePath: chromiumPath(),
                args: [...chromiumArguments, ...c.args], headless: true }) : null;
            const context = await (own ?? browser).newContext({ locale: 'fr-FR' });
            try {
                const page = await context.newPage();
                const errors = [];
                page.on('pageerror', (error) => errors.push(error.message));
                if (c.remove)
                    await page.addInitScript(() => { delete globalThis.WebAssembly; });
                await page.goto(`${site.url}index.html?serie=42`, { waitUntil: 'load' });
                await page.locator('#invitation').getByText('WebAssembly').waitFor();
                assert.equal(await page.evaluate(() => typeof WebAssembly), 'undefined');
                assert.equal(await text(page, 'invitation'), needsWebAssembly);
                assert.equal(await page.locator('#Button1').isDisabled(), true);
                assert.deepEqual(errors, []);
            } finally {
                await context.close();
                await own?.close();
            }
        });
    }
});

const missingParts = [
    { part: 'report.js', press: '#bilan-bouton', said: '« Mon bilan » n\'a pas pu être chargé : la connexion au site semble coupée.',
        opens: '#bilan' },
    { part: 'teacher.js', press: '#enseignant-lien',
        said: 'Le panneau « Pour l\'enseignant » n\'a pas pu être chargé : la connexion au site semble coupée.', opens: '#enseignant' },
    { part: 'scorm-package.js', press: '#enseignant-lien',
        said: 'Le panneau « Pour l\'enseignant » n\'a pas pu être chargé : la connexion au site semble coupée.', opens: '#enseignant' },
];

test('a part that cannot be fetched: the page says why, and the pupil keeps their place', async (t) => {
    for (const { part, press, said, opens } of missingParts) {
        await t.test(part, async () => {
            // No worker to keep the part: the network is all there is.
            const context = await browser.newContext({ locale: 'fr-FR', serviceWorkers: 'block' });
            try {
                const page = await context.newPage();
                await recordEvents(page);
                await page.route(`**/${part}`, (route) => route.abort('internetdisconnected'));
                await page.goto(`${site.url}index.html?serie=42`);
                await page.waitForFunction(() => window.trevaneEvents?.some((event) => event.type === 'start'));
                const system = await newSystem(page);
                await choose(page, 1, 0);
                await page.locator(press).focus();
                await page.click(press);
                await page.locator('#message').getByText(said).waitFor();
                assert.equal(await text(page, 'message-detail'),
                    'Votre travail est gardé sur cette page. Réessayez quand la connexion sera revenue.');
                await page.click('#message-ok');
                await page.locator('#message').waitFor({ state: 'hidden' });
                assert.deepEqual({ eq1: await text(page, 'eq1'), eq2: await text(page, 'eq2') }, system);
                assert.equal(await page.locator('#choix1-0').isChecked(), true, 'the choice made stays');
                assert.equal(await page.evaluate(() => document.activeElement?.id), press.slice(1), 'the focus back');
                assert.deepEqual(await events(page, 'system'), [{ index: 1 }]);
                // The network back, the next press brings it.
                await page.unroute(`**/${part}`);
                await page.click(press);
                await page.locator(opens).waitFor();
            } finally {
                await context.close();
            }
        });
    }
});

test('an address read as it was meant, and said when it cannot be', async (t) => {
    const cases = [
        // A link at the end of a sentence, one an ENT escaped.
        { query: 'serie=42&nombre=10.', start: { seed: 42, count: 10 }, status: 'Série 42', notice: '' },
        { query: 'serie=42,', start: { seed: 42, count: null }, status: 'Série 42', notice: '' },
        { query: 'serie=42&amp;nombre=3', start: { seed: 42, count: 3 }, status: 'Série 42', notice: '' },
        { query: 'serie=42&amp;nombre=3&amp;niveau=1', start: { seed: 42, count: 3, level: 1 }, status: 'Série 42, niveau 1', notice: '' },
        { query: 'serie=42x&nombre=3', start: { count: 3 }, status: '',
            notice: 'L\'adresse donne « serie=42x », qui n\'est pas un numéro de série (un entier de 0 à 4294967295) :'
                + ' une série tirée au hasard est proposée.' },
        { query: 'serie=7&nombre=abc', start: { seed: 7, count: null }, status: 'Série 7',
            notice: 'L\'adresse donne « nombre=abc », qui n\'est pas un nombre de systèmes (un entier de 1 à 60) :'
                + ' la série continue sans fin.' },
        { query: 'serie=7&nombre=61&niveau=3', start: { seed: 7, count: null, level: 2 }, status: 'Série 7',
            notice: 'L\'adresse donne « nombre=61 », qui n\'est pas un nombre de systèmes (un entier de 1 à 60) :'
                + ' la série continue sans fin. L\'adresse donne « niveau=3 », qui n\'est pas un niveau (1 ou 2) :'
                + ' les systèmes sont ceux du niveau 2.' },
    ];
    const context = await browser.newContext({ locale: 'fr-FR', serviceWorkers: 'block' });
    const page = await context.newPage();
    await recordEvents(page);
    try {
        for (const c of cases) {
            await t.test(c.query, async () => {
                await page.goto(`${site.url}index.html?${c.query}`);
                await page.waitForFunction(() => window.trevaneEvents?.some((event) => event.type === 'start'));
                const [start] = await events(page, 'start');
                for (const [key, value] of Object.entries(c.start))
                    assert.equal(start[key], value, key);
                assert.equal(await text(page, 'status'), c.status);
                const notice = page.locator('#avis-adresse');
                assert.equal(await notice.count() ? (await notice.textContent()) : '', c.notice);
                if (c.notice)
                    assert.equal(await notice.isVisible(), true);
            });
        }
    } finally {
        await context.close();
    }
});

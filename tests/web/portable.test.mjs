// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The portable edition, trevane.html, opened as a file from a download
// folder in Chromium, Firefox ESR and WebKitGTK: a whole series played, « Mon
// bilan » at its end, the guide, the sheet printed and a SCORM package made
// from the panel, with no file fetched; the package's page is trevane.html
// itself, byte for byte, and in Chromium it plays in a small LMS.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { strFromU8, unzipSync } from 'fflate';
import { repositoryRoot, serveSite, siteDirectory } from './support/site.mjs';
import { engineMissing, engineNames, launchEngine, viewerFile, viewerPage } from './support/engines.mjs';
import { nativeSeries, nativeVerdicts } from './support/native.mjs';
import {
    closeMessage, events, expectMessage, showSystem, solveBy, textOf, whenReady,
} from './support/scenarios.mjs';

const require = createRequire(import.meta.url);
const chosen = process.env.TREVANE_ENGINES?.split(',') ?? engineNames;
const portable = path.join(siteDirectory(), '..', 'trevane.html');
const seed = 20270104;
const count = 2;

// What axe-core finds against WCAG 2.2 A and AA in the page as it stands.
async function axeViolations(page) {
    await page.evaluate((source) => { (0, eval)(source); }, readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
    return page.evaluate(async () => (await window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
    })).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
}

// The package made from the file, in a small LMS under scorm-again: the
// first system solved is recorded as the site's package records it.
async function playInLms(engine, entries, exercise) {
    const folder = mkdtempSync(path.join(tmpdir(), 'trevane-portable-lms-'));
    let lms;
    let host;
    try {
        mkdirSync(path.join(folder, 'sco'));
        for (const [file, bytes] of Object.entries(entries))
            writeFileSync(path.join(folder, 'sco', file), bytes);
        copyFileSync(path.join(repositoryRoot, 'tests', 'web', 'scorm-host.html'), path.join(folder, 'host.html'));
        copyFileSync(require.resolve('scorm-again/scorm12'), path.join(folder, 'scorm12.js'));
        lms = await serveSite(folder);
        host = await engine.newPage();
        await host.goto(new URL('host.html?package=sco/', lms.url).href);
        const frame = await host.frame('#sco');
        await whenReady(frame);
        await showSystem(frame, 1, 'click');
        await solveBy(frame, exercise, 'click');
        await host.waitFor(() => window.API.cmi.core.score.raw === '50', [], 'the score of one system of two');
        const state = await host.evaluate(() => ({
            status: window.API.cmi.core.lesson_status,
            interactions: Object.keys(JSON.parse(JSON.stringify(window.API.cmi.toJSON())).interactions).length,
            refused: window.lms.refused,
        }));
        assert.deepEqual(state, { status: 'incomplete', interactions: exercise.lines.length + 1, refused: [] });
    } finally {
        await host?.close();
        await lms?.close();
        rmSync(folder, { recursive: true, force: true });
    }
}

for (const name of engineNames) {
    const missing = engineMissing(name);
    const skip = !chosen.includes(name) ? 'not among TREVANE_ENGINES' : process.env.CI ? null : missing;
    describe(`trevane.html from file:// in ${name}`, { skip: skip ?? false }, () => {
        let engine;
        let folder;
        before(async () => {
            // A download folder: the file, and for WebKit the frame it is shown in.
            folder = mkdtempSync(path.join(tmpdir(), 'trevane-portable-'));
            copyFileSync(portable, path.join(folder, 'trevane.html'));
            writeFileSync(path.join(folder, viewerFile), viewerPage);
            engine = await launchEngine(name);
        });
        after(async () => {
            await engine?.close();
            rmSync(folder, { recursive: true, force: true });
        });

        test('a whole series, « Mon bilan », the guide, the sheet printed and a SCORM package', async () => {
            const series = await nativeSeries(seed, count);
            const page = await engine.newPage();
            const address = pathToFileURL(path.join(folder, 'trevane.html'));
            address.search = `serie=${seed}&nombre=${count}`;
            try {
                await page.goto(address.href);
                await whenReady(page);
                for (const [k, exercise] of series.entries()) {
                    await showSystem(page, k + 1, 'click');
                    assert.deepEqual([await textOf(page, 'eq1'), await textOf(page, 'eq2')], [exercise.eq1, exercise.eq2]);
                    await solveBy(page, exercise, 'click');
                    if (k < count - 1)
                        await closeMessage(page, 'click');
                }
                // « Bravo ! », then the series' end in the same box.
                await page.click('#message-ok');
                await expectMessage(page, `Série terminée : ${count} systèmes résolus sur ${count}.`);
                await closeMessage(page, 'click');
                assert.deepEqual((await events(page, 'solved')).map((e) => e.system), [1, 2]);
                // « Mon bilan » comes by itself at the end, styled by what the file carries.
                await page.waitFor(() => document.getElementById('bilan')?.open, [], '« Mon bilan »');
                assert.equal(await textOf(page, 'bilan-serie'), `Série ${seed}`);
                assert.match(await textOf(page, 'bilan-chiffres'), /Systèmes résolus\s*2 sur 2/);
                assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('.bilan-barre')).display), 'block');
                await page.click('#bilan-fermer');

                await page.click('#enseignant-lien');
                await page.waitFor(() => document.getElementById('enseignant')?.open, [], 'the panel');
                assert.equal(await page.evaluate(() => document.getElementById('enseignant-serie').value), String(seed));
                // A file's link is of no use to the pupils: the panel says so.
                assert.equal(await page.evaluate(() => document.getElementById('enseignant-lien-local').hidden), false);
                assert.equal(await page.evaluate(() => document.getElementById('enseignant-qr').childElementCount), 0);

                await page.click('#enseignant-guide');
                await page.waitFor(() => document.getElementById('guide-enseignant')?.open, [], 'the guide');
                assert.equal(await textOf(page, 'guide-titre'), 'Trevane : guide de l\'enseignant');
                if (name === 'chromium')
                    assert.deepEqual(await axeViolations(page), [], 'the guide over the panel');
                await page.click('#guide-fermer');

                await page.evaluate(() => {
                    window.printAsked = 0;
                    window.print = () => { window.printAsked += 1; };
                });
                // With the correction, which a class set goes without by default.
                await page.click('#enseignant-corrige');
                await page.click('#enseignant-imprimer');
                await page.waitFor(() => window.printAsked === 1, [], 'the print dialog asked for');
                const sheet = await page.evaluate(() => ({
                    printing: document.body.classList.contains('impression-fiche'),
                    pages: document.querySelectorAll('#fiche .fiche-page').length,
                    text: document.getElementById('fiche').textContent,
                    // 210 mm: the sheet's own styles, from the file.
                    width: Math.round(document.querySelector('#fiche .fiche-page').getBoundingClientRect().width),
                }));
                assert.equal(sheet.printing, true);
                assert.ok(sheet.pages >= 2, `${sheet.pages} pages: the sheet and its correction`);
                assert.equal(sheet.width, Math.round(210 * 96 / 25.4));
                for (const exercise of series)
                    assert.ok(sheet.text.includes(exercise.eq1) && sheet.text.includes(exercise.eq2), exercise.eq1);

                // The package's bytes, caught on their way to the download.
                await page.evaluate(() => {
                    const made = URL.createObjectURL;
                    URL.createObjectURL = (blob) => {
                        window.madePackage = blob;
                        return made.call(URL, blob);
                    };
                    document.addEventListener('click', (event) => {
                        if (event.target.download)
                            event.preventDefault();
                    }, true);
                });
                await page.click('#enseignant-paquet');
                await page.waitFor(() => !!window.madePackage, [], 'the package');
                const base64 = await page.evaluate(async () => {
                    const bytes = new Uint8Array(await window.madePackage.arrayBuffer());
                    let text = '';
                    for (let i = 0; i < bytes.length; i += 0x8000)
                        text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
                    return btoa(text);
                });
                const entries = unzipSync(new Uint8Array(Buffer.from(base64, 'base64')));
                assert.deepEqual(Object.keys(entries).sort(), ['imsmanifest.xml', 'index.html']);
                assert.match(strFromU8(entries['imsmanifest.xml']),
                    new RegExp(`adlcp:scormtype="sco" href="index\\.html\\?serie=${seed}&amp;nombre=${count}"`));
                assert.ok(Buffer.from(entries['index.html']).equals(readFileSync(portable)),
                    'the package\'s page is trevane.html');
                assert.match(await textOf(page, 'enseignant-etat'), new RegExp(`Paquet enregistré : trevane-serie-${seed}-${count}\\.zip\\.`));
                if (name === 'chromium')
                    await playInLms(engine, entries, series[0]);

                // Nothing fetched, and no service worker.
                assert.deepEqual(await fetched(page), []);
                assert.equal(await page.evaluate(() => !!navigator.serviceWorker?.controller), false);
            } finally {
                await page.close();
            }
        });

        test('the free mode from the file: its module in it, a line judged as trevane --verifier judges it', async () => {
            const [system] = await nativeSeries(7, 1, 1);
            const page = await engine.newPage();
            const address = pathToFileURL(path.join(folder, 'trevane.html'));
            address.search = 'serie=7&niveau=1&mode=libre';
            try {
                await page.goto(address.href);
                await whenReady(page);
                await showSystem(page, 1, 'click');
                await page.waitFor(() => document.getElementById('libre-ligne')?.getClientRects().length > 0, [],
                    'the free mode');
                await page.fill('#libre-ligne', 'x=-1-8y');
                await page.click('#libre-valider');
                await page.waitFor(() => document.querySelectorAll('#libre-lignes > li').length === 1, [], 'the line kept');
                const [expected] = await nativeVerdicts(system.eq1, system.eq2, ['x=-1-8y']);
                assert.equal(await page.evaluate(() => document.querySelector('#libre-lignes > li').dataset.verdict),
                    expected.verdict);
                assert.deepEqual(await fetched(page), []);
            } finally {
                await page.close();
            }
        });
    });
}

// What the page fetched, but for the data and blob addresses it makes itself.
const fetched = (page) => page.evaluate(() => performance.getEntriesByType('resource')
    .map((entry) => entry.name).filter((url) => !url.startsWith('data:') && !url.startsWith('blob:')));

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// « Résultats de la classe » in Chromium: scripted pupils play the series'
// package under the LMS stand-in; what the LMS kept is written out as
// Moodle's interactions download, in its three formats and with its default
// options; the teacher's panel reads each, and every figure of the view is
// checked against the scripts. No request leaves the page; axe finds nothing.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { join } from 'node:path';

import { repositoryRoot, siteDirectory } from './support/site.mjs';
import { choose, closeMessages, startLmsSession } from './support/lms.mjs';
import { events, recordEvents } from './support/pupil.mjs';
import { ALL_OPTIONS, DEFAULT_OPTIONS, FORMATS, asText, reportRows } from './support/moodle-download.mjs';
import { correctedLines } from './support/synthetic-class.mjs';
import { loadCore } from '../../web/tests/series.mjs';
import { packSite } from '../../web/scorm.mjs';

const require = createRequire(import.meta.url);
const axeSource = require.resolve('axe-core/axe.min.js');
const SEED = 20270104;
const COUNT = 2;
const FIELDS = {
    rep: ['rep'], fe1: ['fe1'], fe2: ['fe2'], fe3: ['fe3', 'fe4'], fe5: ['fe5', 'fe6'], fe7: ['fe7'],
    fe8: ['fe8'], fe9: ['fe9'], fe10: ['fe10'], couple: ['couple'],
};

let session;
let browser;
let site;
let lms;
// Each system's lines for the first admissible choice, as the core corrects them.
let corrections;

before(async () => {
    corrections = correctedLines(await loadCore(join(repositoryRoot, 'build-web', 'core')), SEED, COUNT);
    session = await startLmsSession();
    ({ lms, site, browser } = session);
    lms.addPackage('serie', await packSite(siteDirectory(), SEED, COUNT));
    classDownload = await playClass();
});

after(async () => {
    await session?.close();
});

async function press(frame, line, texts) {
    const pressed = (await events(frame, 'line')).length;
    for (const [i, id] of FIELDS[line].entries()) {
        await frame.locator(`#${id}`).fill(texts[i]);
    }
    await frame.locator(line === 'rep' ? '#Button4' : '#Button5').click();
    await frame.waitForFunction((n) => window.trevaneEvents.filter((e) => e.type === 'line').length > n, pressed);
    const [event] = (await events(frame, 'line')).slice(pressed);
    await closeMessages(frame);
    return event;
}

// Every hint the line offers, from its second refusal; how many were taken.
async function takeHints(frame, line) {
    await press(frame, line, FIELDS[line].map(() => ''));
    await frame.locator(line === 'rep' ? '#Button4' : '#Button5').click();
    let taken = 0;
    await frame.locator('#message').waitFor();
    while (await frame.locator('#message-hint').isVisible()) {
        await frame.locator('#message-hint').click();
        await frame.locator('#message').getByText(`Indice ${++taken} sur`).waitFor();
    }
    await closeMessages(frame);
    return taken;
}

// The scripts: for each system played, per line what the pupil does before
// writing the right line: 'parentheses' (the substitution with its
// parentheses dropped), 'empty' (the line validated empty), 'hints' (two
// empty tries, then every hint).
const pupils = [
    { name: 'Zoé <b>Martin</b>', email: 'zoe@example.fr', systems: [{ fe1: 'parentheses' }, { rep: 'hints' }] },
    { name: 'Léo O\'Brien & Cie', email: 'leo@example.fr', systems: [{ fe1: 'parentheses', fe2: 'empty' }] },
    { name: '<img src=x onerror="window.hacked=1">Inès', email: 'ines@example.fr', systems: [{}, {}] },
];

// What each script must give, counted from the script alone.
function scripted(pupil) {
    let refused = 0;
    let hints = 0;
    let firstTry = 0;
    let accepted = 0;
    pupil.systems.forEach((plan, k) => {
        for (const line of corrections[k]) {
            accepted += 1;
            const what = plan[line.id];
            refused += { parentheses: 1, empty: 1, hints: 2 }[what] ?? 0;
            hints += what === 'hints' ? pupil.hintsTaken?.[k] ?? 0 : 0;
            firstTry += what ? 0 : 1;
        }
    });
    return { solved: pupil.systems.length, refused, hints, firstTry, accepted };
}

async function playPupil(pupil) {
    const context = await browser.newContext({ locale: 'fr-FR' });
    const page = await context.newPage();
    await recordEvents(page);
    await page.goto(`${lms.url}host.html?package=serie/`);
    const frame = await (await page.waitForSelector('#sco')).contentFrame();
    await frame.waitForFunction(() => window.trevaneEvents?.some((e) => e.type === 'start'));
    pupil.hintsTaken = [];
    for (const [k, plan] of pupil.systems.entries()) {
        await frame.locator('#Button1').click();
        await choose(frame, 1);
        await choose(frame, 2);
        for (const line of corrections[k]) {
            const what = plan[line.id];
            if (what === 'parentheses') {
                const event = await press(frame, line.id, [line.fields[0].replace(/[()]/g, '')]);
                assert.match(event.interaction, /_parentheses-oubliees$/, 'the slip the pupil was told');
            } else if (what === 'empty') {
                await press(frame, line.id, line.fields.map(() => ''));
            } else if (what === 'hints') {
                pupil.hintsTaken[k] = await takeHints(frame, line.id);
            }
            const event = await press(frame, line.id, line.fields);
            assert.equal(event.correct, true, JSON.stringify(event));
        }
    }
    const cmi = await page.evaluate(() => JSON.parse(JSON.stringify(window.API.cmi.toJSON())));
    await context.close();
    return {
        name: pupil.name,
        email: pupil.email,
        attempt: 1,
        score: cmi.core.score.raw,
        interactions: Object.values(cmi.interactions).map((i) => ({
            id: i.id, response: i.student_response, pattern: i.correct_responses[0]?.pattern, result: i.result,
        })),
    };
}

let classDownload;
async function playClass() {
    const attempts = [];
    for (const pupil of pupils) {
        attempts.push(await playPupil(pupil));
    }
    return attempts;
}

async function openPanel(context) {
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    await page.goto(`${site.url}index.html?serie=${SEED}&nombre=${COUNT}`);
    await page.waitForFunction(() => globalThis.trevaneCore);
    await page.locator('#enseignant-lien').click();
    await page.locator('#classe-fichier').waitFor();
    return page;
}

async function chooseFile(page, name, bytes) {
    await page.locator('#classe-fichier').setInputFiles({ name, mimeType: 'application/octet-stream',
        buffer: Buffer.from(bytes) });
}

async function readView(page) {
    await page.locator('#classe[open]').waitFor();
    return page.evaluate(() => ({
        slips: [...document.querySelectorAll('#classe-erreurs tbody tr')].map((row) => ({
            mistake: row.dataset.mistake, pupils: Number(row.dataset.eleves), times: Number(row.dataset.fois),
            examples: row.querySelectorAll('li').length,
        })),
        pupils: [...document.querySelectorAll('#classe-eleves tbody tr')].map((row) => ({
            name: row.querySelector('th').textContent,
            solved: Number(row.dataset.resolus), hints: Number(row.dataset.indices), refused: Number(row.dataset.refus),
            cells: [...row.querySelectorAll('td')].map((cell) => cell.textContent),
        })),
        lines: Object.fromEntries([...document.querySelectorAll('#classe-lignes tbody tr')]
            .map((row) => [row.dataset.ligne, Number(row.dataset.refus)])),
        images: document.querySelectorAll('#classe img, #classe b').length,
        hacked: 'hacked' in window,
    }));
}

// The class's slips from the scripts, the most pupils first, then the most
// times: the empty lines (the hints' tries included) three times by two
// pupils, the parentheses twice by two.
const expectedSlips = [
    { mistake: 'case-vide', pupils: 2, times: 3 },
    { mistake: 'parentheses-oubliees', pupils: 2, times: 2 },
];

for (const format of Object.keys(FORMATS)) {
    test(`the class from Moodle's ${format} download, every option ticked: every figure the scripts'`, async () => {
        const context = await browser.newContext({ locale: 'fr-FR', viewport: { width: 1280, height: 900 } });
        const requests = [];
        const page = await openPanel(context);
        page.on('request', (request) => requests.push(`${request.method()} ${request.url()}`));
        await chooseFile(page, `interactions.${format}`, FORMATS[format](reportRows(classDownload, ALL_OPTIONS)));
        const view = await readView(page);
        assert.deepEqual(view.slips.map(({ examples, ...slip }) => slip), expectedSlips);
        assert.ok(view.slips[1].examples >= 1, 'the pupils\' own lines as examples');
        assert.deepEqual(view.pupils.map(({ cells, ...row }) => row), pupils.map((pupil) => {
            const figures = scripted(pupil);
            return { name: pupil.name, solved: figures.solved, hints: figures.hints, refused: figures.refused };
        }));
        pupils.forEach((pupil, p) => {
            const figures = scripted(pupil);
            assert.equal(view.pupils[p].cells[1], `${figures.solved} sur ${COUNT}`);
            assert.equal(view.pupils[p].cells[4], `${figures.firstTry} sur ${figures.accepted}`);
        });
        assert.ok(pupils[0].hintsTaken[1] >= 3, 'the hints were taken');
        assert.equal(view.lines.fe1, 2);
        assert.equal(view.lines.rep, 2);
        assert.equal(view.lines.fe2, 1);
        assert.equal(view.images, 0, 'markup in the names is text');
        assert.equal(view.hacked, false);
        // Read in the page: what it fetched is the view's own files, nothing posted.
        for (const request of requests) {
            assert.match(request, new RegExp(`^GET ${site.url.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}`
                + '(class\\.js|class\\.css|vendor/fflate\\.js)$'), request);
        }
        assert.deepEqual(page.errors, []);
        await context.close();
    });
}

test('Moodle\'s default download, the responses alone: the lines placed from them, the option named', async () => {
    const context = await browser.newContext({ locale: 'fr-FR' });
    const page = await openPanel(context);
    await chooseFile(page, 'interactions.txt', asText(reportRows(classDownload, DEFAULT_OPTIONS)));
    const view = await readView(page);
    assert.deepEqual(view.slips.map(({ examples, ...slip }) => slip), expectedSlips);
    assert.deepEqual(view.pupils.map((row) => [row.solved, row.refused, row.cells[2]]),
        pupils.map((pupil) => [scripted(pupil).solved, scripted(pupil).refused, '–']));
    assert.match(await page.locator('#classe .classe-note').first().textContent(),
        /n'a pas la colonne « Question ».*cochez « Question » dans les options/);
    await context.close();
});

test('names hidden, the pupils sorted, the view under axe, no request at all once loaded', async () => {
    const context = await browser.newContext({ locale: 'fr-FR', viewport: { width: 1280, height: 900 } });
    const page = await openPanel(context);
    const bytes = FORMATS.xlsx(reportRows(classDownload, ALL_OPTIONS));
    await chooseFile(page, 'interactions.xlsx', bytes);
    await readView(page);
    // Read again, every file of the view already here: nothing goes out.
    await page.locator('#classe-fermer').click();
    await page.locator('#enseignant-lien').click();
    const requests = [];
    await context.route('**/*', (route) => {
        requests.push(route.request().url());
        return route.abort();
    });
    await chooseFile(page, 'interactions.xlsx', bytes);
    let view = await readView(page);
    assert.deepEqual(requests, []);

    await page.locator('#classe-masquer').check();
    view = await readView(page);
    assert.deepEqual(view.pupils.map((row) => row.name), ['Élève 1', 'Élève 2', 'Élève 3']);
    assert.equal(await page.locator('#classe').getByText('Martin').count(), 0);

    await page.locator('#classe-eleves thead button', { hasText: 'Lignes refusées' }).click();
    view = await readView(page);
    const refused = view.pupils.map((row) => row.refused);
    assert.deepEqual(refused, [...refused].sort((a, b) => b - a), 'the most refused first');
    assert.equal(await page.locator('#classe-eleves th[aria-sort="descending"]').textContent(), 'Lignes refusées');

    await page.addScriptTag({ path: axeSource });
    for (const colorScheme of ['light', 'dark']) {
        await page.emulateMedia({ colorScheme });
        const found = await page.evaluate(() => window.axe.run(document.getElementById('classe'), {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
            resultTypes: ['violations'],
        }).then((results) => results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`)));
        assert.deepEqual(found, [], colorScheme);
    }
    await context.close();
});

const refusals = [
    ['empty', 'vide.txt', new Uint8Array(0), /Ce fichier est vide/],
    ['another series', 'autre.txt', null, /ne sont pas celles de la série 20270105/],
    ['not a download', 'notes.txt', asText([['Nom', 'Note'], ['Zoé', '12']]), /pas les colonnes d'un rapport/],
    ['too big', 'gros.txt', new Uint8Array(20 * 1000 * 1000).fill(65), /trop gros/],
];

for (const [name, fileName, bytes, message] of refusals) {
    test(`a refused file says why in #classe-message: ${name}`, async () => {
        const context = await browser.newContext({ locale: 'fr-FR' });
        const page = await openPanel(context);
        if (!bytes) {
            await page.locator('#enseignant-serie').fill(String(SEED + 1));
        }
        await chooseFile(page, fileName, bytes ?? asText(reportRows(classDownload, ALL_OPTIONS)));
        await page.waitForFunction(() => document.getElementById('classe-message').textContent !== '');
        assert.match(await page.locator('#classe-message').textContent(), message);
        assert.equal(await page.locator('#classe[open]').count(), 0);
        assert.deepEqual(page.errors, []);
        await context.close();
    });
}

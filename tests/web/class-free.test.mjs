// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// « Résultats de la classe » in Chromium from a small Moodle download where
// two pupils played the package in the free mode and one in the guided
// drill: the free mode's slips counted with the drill's under one name, its
// lines as examples, each pupil's figures from the ids.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchBrowser, serveSite } from './support/site.mjs';
import { ALL_OPTIONS, asText, reportRows } from './support/moodle-download.mjs';

// The gentler level's series 7: x+8y=-1 and 8x+5y=51, whose pair is (7;-1),
// then -9x+y=-74 and -4x-3y=-26.
const SEED = 7;
const COUNT = 2;
const LEVEL = 1;

const line = (id, response, result) => ({ id, response, pattern: '', result });
const attempts = [
    { name: 'Zoé Martin', email: 'zoe@example.fr', attempt: 1, score: '50', interactions: [
        line('s1-l1-signe-transpose', 'x=-1+8y', 'wrong'),
        line('s1-l1', 'x=-1-8y', 'correct'),
        line('s1-l2-inconnu', '8-1-8y+5y=51', 'unanticipated'),
        line('s1-l2', '8(-1-8y)+5y=51', 'correct'),
        line('s1-l3-resolu', '(7;-1)', 'correct'),
    ] },
    { name: 'Léo Petit', email: 'leo@example.fr', attempt: 1, score: '0', interactions: [
        line('s1-l1-signe-transpose', 'x=-1+8y', 'wrong'),
        line('s1-l1-illisible', '<b>x</b>=', 'unanticipated'),
        line('s1-l1', 'x=-1-8y', 'correct'),
        line('s2-l1', 'y=-74+9x', 'correct'),
    ] },
    // The guided drill, its ids as the package has always written them.
    { name: 'Inès Roux', email: 'ines@example.fr', attempt: 1, score: '0', interactions: [
        line('s1-rep_x1_0_signe-transpose', 'x=-1+8y', 'wrong'),
        line('s1-rep_x1_0', 'x=-1-8y', 'correct'),
    ] },
];

let site;
let browser;

before(async () => {
    site = await serveSite();
    browser = await launchBrowser();
});

after(async () => {
    await browser?.close();
    await site?.close();
});

test('the free mode\'s lines in the class view: counted with the drill\'s, one name per slip', async () => {
    const page = await (await browser.newContext({ locale: 'fr-FR', viewport: { width: 1280, height: 900 } }))
        .newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(`${site.url}index.html?serie=${SEED}&nombre=${COUNT}&niveau=${LEVEL}`);
    await page.waitForFunction(() => globalThis.trevaneCore);
    await page.locator('#enseignant-lien').click();
    await page.locator('#classe-fichier').setInputFiles({ name: 'interactions.txt', mimeType: 'text/plain',
        buffer: Buffer.from(asText(reportRows(attempts, ALL_OPTIONS))) });
    await page.locator('#classe[open] #classe-eleves').waitFor();
    const view = await page.evaluate(() => ({
        slips: [...document.querySelectorAll('#classe-erreurs tbody tr')].map((row) => ({
            mistake: row.dataset.mistake, pupils: Number(row.dataset.eleves), times: Number(row.dataset.fois),
            examples: [...row.querySelectorAll('li')].map((item) => item.textContent),
        })),
        pupils: [...document.querySelectorAll('#classe-eleves tbody tr')].map((row) => ({
            solved: Number(row.dataset.resolus), refused: Number(row.dataset.refus),
            hints: row.querySelectorAll('td')[2].textContent, firstTry: row.querySelectorAll('td')[4].textContent,
        })),
        markup: document.querySelectorAll('#classe b').length,
    }));
    // Three pupils kept the sign of 8y, two of them in the free mode; the
    // unreadable line and the one no slip explains under the same name.
    assert.deepEqual(view.slips.map(({ examples, ...slip }) => slip), [
        { mistake: 'signe-transpose', pupils: 3, times: 3 },
        { mistake: 'inconnu', pupils: 2, times: 2 },
    ]);
    assert.ok(view.slips[0].examples.includes('Système 1, ligne 1 du mode libre : x=-1+8y'),
        view.slips[0].examples.join('\n'));
    assert.ok(view.slips[1].examples.includes('Système 1, ligne 2 du mode libre : 8-1-8y+5y=51'),
        view.slips[1].examples.join('\n'));
    // Zoé solved the first system (her pair the series' own), with one line
    // right at its first try of three; Léo one of two; Inès none of one. The
    // free mode's ids do not tell the hints taken: not known, rather than 0.
    assert.deepEqual(view.pupils, [
        { solved: 1, refused: 2, hints: '–', firstTry: '1 sur 3' },
        { solved: 0, refused: 2, hints: '–', firstTry: '1 sur 2' },
        { solved: 0, refused: 1, hints: '0', firstTry: '0 sur 1' },
    ]);
    assert.equal(view.markup, 0, 'a response with markup is shown as text');
    assert.deepEqual(errors, []);
    await page.context().close();
});

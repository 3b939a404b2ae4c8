// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// « Mon bilan » against a scripted run on the page: a refused choice, a slip
// made twice, a hint, systems solved; the report asked for mid-way, then
// shown by itself at the series' end, and printed on one page with the
// pupil's name; an LMS's systems solved in an earlier visit counted in.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { startSession } from './support/site.mjs';
import { nativeSeries } from './support/native.mjs';
import {
    choose, closeMessage, expectMessage, newSystem, openPage, playLine, solve, writeExpression,
} from './support/pupil.mjs';

const run = promisify(execFile);
const require = createRequire(import.meta.url);

let session;
let dir;
before(async () => {
    session = await startSession();
    dir = await mkdtemp(path.join(os.tmpdir(), 'trevane-report-'));
});
after(async () => {
    await session?.close();
    if (dir)
        await rm(dir, { recursive: true, force: true });
});

// The report's figures and slips as the dialog shows them.
function readReport(page) {
    return page.evaluate(() => ({
        title: document.getElementById('bilan-titre').textContent,
        figures: [...document.querySelectorAll('#bilan-chiffres > div')]
            .map((row) => `${row.querySelector('dt').textContent} : ${row.querySelector('dd').textContent}`),
        heading: document.getElementById('bilan-erreurs-titre').textContent,
        // A family's slips as "family | slip | slip".
        slips: [...document.querySelectorAll('#bilan-erreurs > li')].map((item) => [item.firstChild.textContent,
            ...[...item.querySelectorAll('.bilan-detail li')].map((detail) => detail.textContent)].join(' | ')),
    }));
}

async function closeReport(page) {
    await page.getByRole('dialog', { name: 'Mon bilan' }).getByRole('button', { name: 'Fermer' }).click();
}

test('a scripted series of 2: the report mid-way, at the end, and printed', async () => {
    // Series 42: -x-14y=57 admits x from the second equation only.
    const [first, second] = await nativeSeries(42, 2);
    const { context, page } = await openPage(session.browser, session.site.url, { seed: 42, count: 2 });
    try {
        await newSystem(page);
        await choose(page, 1, 1); // y: refused
        await expectMessage(page, 'Ce n\'est pas un choix judicieux. Regardez bien les coefficients.');
        await closeMessage(page);
        await choose(page, 1, 0);
        await choose(page, 2, 1);
        // Two writing slips first: blanks, then a capital X.
        for (const written of [first.expression.replace('=', ' = '), first.expression.replace('x', 'X')]) {
            await writeExpression(page, written);
            await expectMessage(page, 'L\'expression n\'est pas correcte. Faîtes attention aux signes et aux coefficients.');
            await closeMessage(page);
        }
        for (let k = 0; k < 2; ++k) {
            await writeExpression(page, 'x=57-14y');
            await expectMessage(page, 'L\'expression n\'est pas correcte. Faîtes attention aux signes et aux coefficients.');
            if (k === 0) {
                await closeMessage(page);
            } else {
                await page.getByRole('button', { name: 'Un indice' }).click();
                await closeMessage(page);
            }
        }
        await writeExpression(page, first.expression);
        for (const line of first.lines)
            await playLine(page, line.fields);
        await expectMessage(page, 'Bravo !');
        await closeMessage(page);

        // Asked for by the pupil, by keyboard.
        await page.getByRole('button', { name: 'Mon bilan' }).focus();
        await page.keyboard.press('Enter');
        const report = page.getByRole('dialog', { name: 'Mon bilan' });
        await report.waitFor();
        assert.deepEqual(await readReport(page), {
            title: 'Mon bilan',
            figures: ['Systèmes résolus : 1 sur 2', 'Indices demandés : 1', 'Lignes refusées : 4',
                'Choix peu judicieux : 1'],
            heading: 'Les erreurs que vous avez faites le plus souvent',
            // The method's slip before the writing, made first; the writing's two as one family.
            slips: ['Le signe du nombre en isolant l\'inconnue : 2 fois',
                'L\'écriture des lignes : 2 fois | Des espaces en trop : 1 fois | Les inconnues en majuscules : 1 fois'],
        });
        // Read by assistive technology as the rest of the page, in both schemes.
        await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
        for (const colorScheme of ['light', 'dark']) {
            await page.emulateMedia({ colorScheme });
            const results = await page.evaluate(() => window.axe.run(document, {
                runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
            }));
            assert.deepEqual(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target)}`), [], colorScheme);
        }
        await closeReport(page);

        await newSystem(page);
        await solve(page, second);
        await page.locator('#message-ok').click(); // « Bravo ! », then the series' end in the same box
        await expectMessage(page, 'Série terminée : 2 systèmes résolus sur 2.');
        await closeMessage(page);
        // At the end of the series, the report comes by itself.
        await report.waitFor();
        const end = await readReport(page);
        assert.deepEqual(end.figures.slice(0, 2), ['Systèmes résolus : 2 sur 2', 'Indices demandés : 1']);
        assert.deepEqual(end.slips.slice(0, 1), ['Le signe du nombre en isolant l\'inconnue : 2 fois']);

        // Printed alone, on one page, with the name typed in.
        await report.getByLabel('Votre nom').fill('Camille Martin');
        await page.evaluate(() => { window.print = () => { window.printAsked = true; }; });
        await report.getByRole('button', { name: 'Imprimer' }).click();
        await page.waitForFunction(() => window.printAsked === true);
        const pdf = path.join(dir, 'bilan.pdf');
        await page.pdf({ path: pdf, format: 'A4' });
        assert.match((await run('pdfinfo', [pdf])).stdout, /Pages:\s+1\n/);
        const printed = (await run('pdftotext', ['-layout', pdf, '-'])).stdout;
        for (const expected of ['Mon bilan', 'Série 42', 'Camille Martin', 'Systèmes résolus', '2 sur 2',
            'Le signe du nombre en isolant l\'inconnue : 2 fois'])
            assert.ok(printed.includes(expected), `printed: ${expected}\n${printed}`);
        assert.ok(!printed.includes('Nouveau système'), 'the drill is not printed');
        assert.ok(!printed.includes('Fermer'), 'the buttons are not printed');
    } finally {
        await context.close();
    }
});

test('in an LMS, the systems it recorded as solved before count as in its score', async () => {
    const [first] = await nativeSeries(42, 1);
    const { context, page } = await openPage(session.browser, session.site.url, { seed: 42, count: 3 });
    try {
        // What scorm.js hands over: system 3 solved in an earlier visit, and 1 now.
        await page.evaluate(() => { window.trevaneLmsSolved = () => [1, 3]; });
        await newSystem(page);
        await solve(page, first);
        await closeMessage(page);
        await page.getByRole('button', { name: 'Mon bilan' }).click();
        await page.getByRole('dialog', { name: 'Mon bilan' }).waitFor();
        assert.equal((await readReport(page)).figures[0], 'Systèmes résolus : 2 sur 3');
    } finally {
        await context.close();
    }
});

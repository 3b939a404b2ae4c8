// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sheet printed from the teacher's panel against the desktop program's
// sheet of the same series: Chromium prints the page to PDF, pdftotext reads
// both, and they agree system by system and line by line, footers included;
// under each system the same count of ruled lines.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, readdir, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { startSession } from './support/site.mjs';
import { nativeSheet, readSheet } from './support/native.mjs';

const run = promisify(execFile);

let session;
let dir;
before(async () => {
    session = await startSession();
    dir = await mkdtemp(path.join(os.tmpdir(), 'trevane-sheet-'));
});
after(async () => {
    await session?.close();
    if (dir)
        await rm(dir, { recursive: true, force: true });
});

// The teacher's panel, opened from its link once the page is ready; the
// print dialog stands in for, counting the times it is asked for.
async function openPanel(page) {
    await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
    await page.evaluate(() => {
        window.printAsked = 0;
        window.print = () => { window.printAsked += 1; };
    });
    await page.getByRole('link', { name: 'Pour l\'enseignant' }).click();
    return page.getByRole('dialog', { name: 'Pour l\'enseignant' });
}

// Presses the panel's print button, and prints what the page laid out, as
// the print dialog would, into dir/name.pdf.
async function printWith(page, panel, button, name) {
    const asked = await page.evaluate(() => window.printAsked);
    await panel.getByRole('button', { name: button }).click();
    await page.waitForFunction((asked) => window.printAsked === asked + 1, asked);
    const pdf = path.join(dir, `${name}.pdf`);
    await page.pdf({ path: pdf, preferCSSPageSize: true });
    return pdf;
}

// Asks for the sheet of the series from the panel, as a teacher does.
async function printFromPanel(page, seed, count, withCorrection) {
    const panel = await openPanel(page);
    await panel.getByLabel('Numéro de la série').fill(String(seed));
    await panel.getByLabel('Nombre de systèmes').fill(String(count));
    await panel.getByLabel('Avec le corrigé').setChecked(withCorrection);
    return printWith(page, panel, 'Imprimer la fiche', `page-${seed}-${count}`);
}

// The ruled lines under each system of the pupil's pages: on each page,
// rendered in grey levels, the dark rows across the right part between one
// system's heading and the next (or the footer).
async function ruledLines(pdf, pages) {
    const bbox = (await run('pdftotext', ['-bbox', '-l', String(pages), pdf, '-'])).stdout;
    const prefix = path.join(dir, `rules-${path.basename(pdf, '.pdf')}`);
    const resolution = 100;
    await run('pdftoppm', ['-gray', '-r', String(resolution), '-l', String(pages), pdf, prefix]);
    const pictures = (await readdir(dir)).filter((name) => name.startsWith(path.basename(prefix))).sort();
    const counts = [];
    for (const [index, pageText] of bbox.split('</page>').slice(0, pages).entries()) {
        const words = [...pageText.matchAll(/<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)<\/word>/g)];
        const tops = words.filter(([, , word]) => word === 'Système').map(([, top]) => Number(top));
        // The footer's words stand below 800 points.
        tops.push(Math.min(...words.map(([, top]) => Number(top)).filter((top) => top > 800)));
        // A binary PGM: "P5 width height 255" then one byte a pixel.
        const image = await readFile(path.join(dir, pictures[index]));
        const header = /^P5\s+(\d+)\s+(\d+)\s+\d+\s/.exec(image.subarray(0, 50).toString('latin1'));
        const [width, height] = [Number(header[1]), Number(header[2])];
        const x = Math.floor(width * 17 / 20);
        const scale = resolution / 72;
        for (let k = 0; k + 1 < tops.length; ++k) {
            let lines = 0;
            let onLine = false;
            for (let y = Math.floor(tops[k] * scale); y < Math.min(Math.floor(tops[k + 1] * scale), height); ++y) {
                const dark = image[header[0].length + y * width + x] < 240;
                if (dark && !onLine)
                    lines += 1;
                onLine = dark;
            }
            counts.push(lines);
        }
    }
    return counts;
}

const cases = [
    { seed: 42, count: 10, withCorrection: true },
    { seed: 0, count: 1, withCorrection: false },
    { seed: 4294967295, count: 60, withCorrection: true },
];

for (const { seed, count, withCorrection } of cases) {
    test(`serie ${seed}, ${count} systems${withCorrection ? '' : ', no correction'}: the page prints the desktop's sheet`, async () => {
        const context = await session.browser.newContext({ locale: 'fr-FR' });
        try {
            const page = await context.newPage();
            const errors = [];
            page.on('pageerror', (error) => errors.push(error.message));
            // The page plays another series: the panel's fields say which is printed.
            await page.goto(`${session.site.url}index.html?serie=${seed === 0 ? 1 : 0}`);
            const printed = await printFromPanel(page, seed, count, withCorrection);
            const native = await nativeSheet(dir, seed, count, { withCorrection });
            assert.match((await run('pdfinfo', [printed])).stdout, /Page size:.*\(A4\)/);

            const [fromPage, fromProgram] = [await readSheet(printed), await readSheet(native)];
            assert.equal(fromProgram.systems.length, count);
            assert.equal(fromProgram.corrections.length, withCorrection ? count : 0);
            assert.deepEqual(fromPage.header, fromProgram.header);
            for (const [k, system] of fromProgram.systems.entries())
                assert.deepEqual(fromPage.systems[k], system, `system ${k + 1}`);
            assert.equal(fromPage.systems.length, count);
            assert.deepEqual(fromPage.titles, fromProgram.titles);
            for (const [k, system] of fromProgram.corrections.entries()) {
                assert.deepEqual(fromPage.corrections[k], system, `correction of system ${k + 1}`);
                // Beside the solution, both lines' equations and the point, drawn.
                assert.ok(['(', ...system.lines.slice(0, 2)].every((word) => system.drawing.some((drawn) => drawn.startsWith(word))),
                    `the drawing of system ${k + 1}: ${system.drawing}`);
            }
            assert.equal(fromPage.corrections.length, fromProgram.corrections.length);
            assert.deepEqual(fromPage.footers, fromProgram.footers);

            const pupilPages = fromProgram.footers.filter((footer) => !footer.includes('corrigé')).length;
            const rules = await ruledLines(printed, pupilPages);
            assert.deepEqual(rules, await ruledLines(native, pupilPages));
            // As many as the lines of the system's correction, sentences included.
            assert.deepEqual(rules.slice(0, fromProgram.corrections.length),
                fromProgram.corrections.map(({ lines }) => lines.length - 2));
            assert.deepEqual(errors, []);
        } finally {
            await context.close();
        }
    });
}

// The headings "Système k" on each page of a PDF.
async function headingsByPage(pdf) {
    const bbox = (await run('pdftotext', ['-bbox', pdf, '-'])).stdout;
    return bbox.split('</page>').slice(0, -1)
        .map((page) => [...page.matchAll(/>Système<\/word>/g)].length);
}

test('a class set: no correction unless asked, four systems a page, the correction alone on its own', async () => {
    const context = await session.browser.newContext({ locale: 'fr-FR' });
    try {
        const page = await context.newPage();
        await page.goto(`${session.site.url}index.html?serie=42`);
        const panel = await openPanel(page);
        assert.equal(await panel.getByLabel('Avec le corrigé').isChecked(), false, 'no answers by default');
        assert.match(await panel.locator('#enseignant-commande').textContent(), / --no-correction$/);
        await panel.getByLabel('Nombre de systèmes').fill('9');
        const printed = (button, name) => printWith(page, panel, button, name);

        await panel.getByLabel('Quatre systèmes par page').check();
        const classSet = await printed('Imprimer la fiche', 'class-set');
        assert.deepEqual(await headingsByPage(classSet), [4, 4, 1]);
        const native = await readSheet(await nativeSheet(dir, 42, 9));
        const dense = await readSheet(classSet);
        assert.deepEqual(dense.corrections, [], 'no correction in a class set');
        assert.deepEqual(dense.footers, ['Série 42, niveau 2 · page 1/3', 'Série 42, niveau 2 · page 2/3',
            'Série 42, niveau 2 · page 3/3']);
        assert.deepEqual(dense.header, native.header);

        const alone = await readSheet(await printed('Imprimer le corrigé seul', 'correction-alone'));
        assert.deepEqual(alone.systems, [], 'none of the pupils\' pages');
        assert.deepEqual(alone.corrections, native.corrections);
        assert.deepEqual(alone.footers, native.footers.filter((footer) => footer.includes('corrigé')));
    } finally {
        await context.close();
    }
});

test('offline after one visit, the sheet still prints, its layout from the worker\'s cache', async () => {
    const context = await session.browser.newContext({ locale: 'fr-FR' });
    try {
        const page = await context.newPage();
        await page.goto(`${session.site.url}index.html`);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        });
        await context.setOffline(true);
        const answered = [];
        page.on('response', (response) => answered.push([new URL(response.url()).pathname, response.fromServiceWorker()]));
        await page.goto(`${session.site.url}index.html?serie=7`);
        const fromPage = await readSheet(await printFromPanel(page, 7, 2, true));
        const fromProgram = await readSheet(await nativeSheet(dir, 7, 2));
        assert.deepEqual(fromPage, fromProgram);
        for (const needed of ['/sheet.js', '/sheet.css'])
            assert.ok(answered.some(([file, fromWorker]) => file === needed && fromWorker), needed);
        assert.deepEqual(answered.filter(([, fromWorker]) => !fromWorker), [], 'every file from the worker');
    } finally {
        await context.close();
    }
});

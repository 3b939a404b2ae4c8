// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of « Résultats de la classe » in the teacher's guide and
// docs/moodle.md: a scripted class of 24 pupils, 16 in the guided drill and
// 8 in the free mode (the package played in node, as in the tests) read from
// its Moodle download by the teacher's panel in
// Debian's headless Chromium at 1280 pixels, and the same view printed to a
// PDF on A4 (scripts/web --build first):
//   node web/class-screenshot.mjs [OUT.png] [OUT.pdf]

import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { launchBrowser, repositoryRoot, serveSite } from '../tests/web/support/site.mjs';
import { ALL_OPTIONS, asXlsx, reportRows } from '../tests/web/support/moodle-download.mjs';
import { freeClass, syntheticClass } from '../tests/web/support/synthetic-class.mjs';
import { loadCore, loadFreeCore } from './tests/series.mjs';

const out = process.argv[2] ?? fileURLToPath(new URL('../docs/screens/class-results.png', import.meta.url));
const pdf = process.argv[3];
const seed = 42;
const count = 6;

const names = ['Adam Benali', 'Chloé Durand', 'Enzo Faure', 'Inès Garnier', 'Jules Henry', 'Léa Julien',
    'Lucas Klein', 'Manon Lefèvre', 'Nathan Martin', 'Océane Noël', 'Paul Perrin', 'Rose Robert',
    'Sacha Simon', 'Théo Thomas', 'Zoé Vidal', 'Yanis Weber', 'Camille Roux', 'Hugo Morel', 'Louise Blanc',
    'Mathis Girard', 'Lina Bonnet', 'Noah Dupont', 'Alice Lambert', 'Gabriel Fontaine'];
const core = await loadCore(path.join(repositoryRoot, 'build-web', 'core'));
const free = await loadFreeCore(path.join(repositoryRoot, 'build-web', 'core'));
const guided = 16;
const attempts = [
    ...syntheticClass(core, { seed, count, pupils: guided, classSeed: 3, names }),
    ...freeClass(core, free, { seed, count, pupils: names.length - guided, classSeed: 3, names, first: guided }),
];

const site = await serveSite();
const browser = await launchBrowser();
try {
    const context = await browser.newContext({
        viewport: { width: 1280, height: 1000 }, locale: 'fr-FR', colorScheme: 'light',
    });
    const page = await context.newPage();
    await page.goto(`${site.url}index.html?serie=${seed}&nombre=${count}`);
    await page.waitForFunction(() => globalThis.trevaneCore);
    await page.getByRole('link', { name: 'Pour l\'enseignant' }).click();
    await page.locator('#classe-fichier').setInputFiles({ name: 'Substitution-serie-42-interactions.xlsx',
        mimeType: 'application/octet-stream', buffer: Buffer.from(asXlsx(reportRows(attempts, ALL_OPTIONS))) });
    await page.locator('#classe[open] #classe-eleves').waitFor();
    await page.mouse.move(0, 0);
    await page.screenshot({ path: out });
    console.log(out);
    // The rest of the view, scrolled to the lines and the pupils.
    const lower = out.replace(/\.png$/, '-eleves.png');
    await page.locator('#classe-lignes-titre').evaluate((heading) => heading.scrollIntoView({ block: 'start' }));
    await page.screenshot({ path: lower });
    console.log(lower);
    if (pdf) {
        await page.evaluate(() => document.body.classList.add('impression-classe'));
        await page.emulateMedia({ media: 'print' });
        await page.pdf({ path: pdf, format: 'A4', preferCSSPageSize: true, printBackground: true });
        console.log(pdf);
    }
} finally {
    await browser.close();
    await site.close();
}

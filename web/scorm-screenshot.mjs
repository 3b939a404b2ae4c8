// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the teacher's panel in docs/moodle.md, taken in Debian's
// headless Chromium from the built site (scripts/web --build first):
//   node web/scorm-screenshot.mjs [OUT.png]

import { fileURLToPath } from 'node:url';

import { launchBrowser, serveSite } from '../tests/web/support/site.mjs';

const out = process.argv[2]
    ?? fileURLToPath(new URL('../docs/screens/teacher-panel.png', import.meta.url));

const site = await serveSite();
const browser = await launchBrowser();
try {
    const context = await browser.newContext({
        viewport: { width: 1100, height: 900 }, locale: 'fr-FR', colorScheme: 'light',
    });
    const page = await context.newPage();
    await page.goto(`${site.url}index.html?serie=42&nombre=10`);
    await page.locator('#Button1').click();
    await page.getByRole('link', { name: 'Pour l\'enseignant' }).click();
    const panel = page.getByRole('dialog', { name: 'Pour l\'enseignant' });
    await panel.waitFor();
    await panel.getByLabel('Nombre de systèmes').fill('12');
    await panel.getByLabel('Nombre de systèmes').blur();
    // The pointer away from the controls, so that no hover shows.
    await page.mouse.move(0, 0);
    await page.screenshot({ path: out });
    console.log(out);
} finally {
    await browser.close();
    await site.close();
}

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures of the page for docs/web.md, in Debian's headless Chromium: the
// worked exercise 3x-y=7 and 2x+5y=16 in the middle of its lines, on a phone
// (360 by 640 CSS pixels, touch, twice as many device pixels: its top, the
// line in work, a message open) and on a desktop (1280 by 800, light and dark).
//   node tests/web/screenshots.mjs [FOLDER]      (scripts/web-screenshots)
import path from 'node:path';
import { mkdir } from 'node:fs/promises';
import { repositoryRoot, startSession } from './support/site.mjs';
import { workedOnPage } from './support/exercises.mjs';
import {
    choose, closeMessage, expectFocus, expectMessage, openPage, playLine, showSystem, writeExpression,
} from './support/pupil.mjs';

const folder = path.resolve(process.argv[2] ?? path.join(repositoryRoot, 'docs', 'screens'));
await mkdir(folder, { recursive: true });

const screens = [
    { file: 'web-phone-360-top.png', viewport: { width: 360, height: 640 }, phone: true, top: true },
    { file: 'web-phone-360.png', viewport: { width: 360, height: 640 }, phone: true },
    { file: 'web-phone-360-message.png', viewport: { width: 360, height: 640 }, phone: true, message: true },
    { file: 'web-desktop-1280.png', viewport: { width: 1280, height: 800 } },
    { file: 'web-desktop-1280-dark.png', viewport: { width: 1280, height: 800 }, colorScheme: 'dark' },
];

const session = await startSession();
try {
    const exercise = await workedOnPage('yFromFirst');
    for (const screen of screens) {
        const contextOptions = { colorScheme: screen.colorScheme ?? 'light' };
        if (screen.phone)
            Object.assign(contextOptions, { isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
        const { context, page } = await openPage(session.browser, session.site.url, {
            seed: exercise.place.seed, firstSystem: exercise.place.index, viewport: screen.viewport, contextOptions,
        });
        await showSystem(page, exercise.place.index);
        await choose(page, 1, exercise.unknown);
        await choose(page, 2, exercise.equation);
        await writeExpression(page, exercise.expression);
        // Up to the division line, which is in work with its field empty;
        // the calculator has just added 16 and 35.
        for (const line of exercise.lines.slice(0, 4))
            await playLine(page, line.fields);
        // On a phone the calculator folds while a line is being written: opened as a pupil would.
        if (await page.locator('#calc-open').isVisible())
            await page.locator('#calc-open').click();
        await page.locator('#Edit1').fill('16');
        await page.locator('#Button8').click();
        await page.locator('#Edit2').fill('35');
        await page.locator('#Button7').click();
        await page.locator('#fe7').click();
        await expectFocus(page, 'fe7');
        if (screen.message) {
            // A wrong division twice: its message with the explanation and the hint.
            for (let k = 0; k < 2; ++k) {
                await playLine(page, [{ id: 'fe7', text: '17:51' }]);
                await expectMessage(page, exercise.lines[4].wrongMessage);
                if (k === 0)
                    await closeMessage(page);
            }
        } else {
            await page.keyboard.type('51:');
        }
        // The screen as the pupil sees it: the line in work, or the top.
        if (screen.top)
            await page.evaluate(() => window.scrollTo(0, 0));
        else
            await page.locator('#fe7').scrollIntoViewIfNeeded();
        const file = path.join(folder, screen.file);
        await page.screenshot({ path: file });
        console.log(`Saved ${path.relative(repositoryRoot, file)}`);
        await context.close();
    }
} finally {
    await session.close();
}

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole exercises to "Bravo !", once with the mouse alone and once with the
// keyboard alone, on the systems the worked exercises describe: the page shows
// the same systems, captions and lines as the worksheet of the same seed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support/site.mjs';
import { workedOnPage } from './support/exercises.mjs';
import {
    choose, closeMessage, events, expectFocus, expectMessage, expectNoMessage, openPage, playLine,
    shown, showSystem, tabTo, text, unwiseChoice, writeExpression,
} from './support/pupil.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// What the page shows of the exercise once it is solved, read back.
async function checkSolvedPage(page, exercise) {
    assert.equal(await text(page, 'L3'), exercise.substitutionSentence);
    assert.equal(await text(page, 'L4'), exercise.backSubstitutionSentence);
    assert.equal(await text(page, 'conclusion'), 'Le système a pour solution le couple :');
    // The division line is shown only where the window shows it.
    assert.equal(await shown(page, 'fe7'), exercise.hasDivision);
    assert.equal(await text(page, 'inc6'), exercise.factor);
    // The sheet's times sign: the letter x would read as the unknown, -17 x (-11) as 17x.
    assert.equal(await text(page, 'croix'), '×');
    // Every line stays on the page with what the pupil wrote.
    assert.equal(await page.locator('#rep').inputValue(), exercise.expression);
    for (const line of exercise.lines)
        for (const { id, text: written } of line.fields)
            assert.equal(await page.locator(`#${id}`).inputValue(), written, `#${id}`);
    const { place } = exercise;
    assert.deepEqual(await events(page, 'solved'), [{ system: place.index }]);
}

for (const name of ['yFromFirst', 'xFromSecond']) {
    describe(name, () => {
        test('by mouse', async () => {
            const exercise = await workedOnPage(name);
            const { context, page } = await openPage(session.browser, session.site.url, { seed: exercise.place.seed });
            try {
                assert.deepEqual(await showSystem(page, exercise.place.index),
                    { eq1: exercise.eq1, eq2: exercise.eq2 });
                await choose(page, 1, exercise.unknown);
                await choose(page, 2, exercise.equation);
                await writeExpression(page, exercise.expression);
                for (const [k, line] of exercise.lines.entries()) {
                    await playLine(page, line.fields);
                    if (k < exercise.lines.length - 1) {
                        await expectFocus(page, exercise.lines[k + 1].fields[0].id);
                        await expectNoMessage(page);
                    }
                }
                await expectMessage(page, 'Bravo !');
                await closeMessage(page);
                await checkSolvedPage(page, exercise);
            } finally {
                await context.close();
            }
        });

        // Resumed at the system (the page's start hook), so that one
        // "Nouveau système" shows it.
        test('by keyboard', async () => {
            const exercise = await workedOnPage(name);
            const { context, page } = await openPage(session.browser, session.site.url,
                { seed: exercise.place.seed, firstSystem: exercise.place.index });
            try {
                await tabTo(page, 'Button1');
                await page.keyboard.press('Enter');
                await page.waitForFunction((n) => window.trevaneEvents.some((e) => e.type === 'system' && e.detail.index === n),
                    exercise.place.index);
                // As in the window, the focus stays on « Nouveau système ».
                await expectFocus(page, 'Button1');
                assert.equal(await text(page, 'eq1'), exercise.eq1);
                assert.equal(await text(page, 'eq2'), exercise.eq2);

                // The refused item first, as a pupil who tries it: Space on
                // the first item, the message closed with Enter, the focus
                // back on the item, the arrow down to the second.
                await tabTo(page, 'choix1-0');
                for (const group of [1, 2]) {
                    const item = group === 1 ? exercise.unknown : exercise.equation;
                    await expectFocus(page, `choix${group}-0`);
                    await page.keyboard.press('Space');
                    if (item === 1) {
                        await expectMessage(page, unwiseChoice);
                        await closeMessage(page, 'keyboard');
                        await expectFocus(page, `choix${group}-0`);
                        await page.keyboard.press('ArrowDown');
                    }
                    assert.equal(await page.locator(`#choix${group}-${item}`).isChecked(), true);
                }
                await writeExpression(page, exercise.expression, 'keyboard');

                // A wrong first line: once the message is closed, the focus
                // is back in the field in work.
                const first = exercise.lines[0].fields[0].id;
                await expectFocus(page, first);
                await page.keyboard.type('faux');
                await page.keyboard.press('Tab');
                await expectFocus(page, 'Button5');
                await page.keyboard.press('Enter');
                await expectMessage(page, exercise.lines[0].wrongMessage);
                await closeMessage(page, 'keyboard');
                await expectFocus(page, first);

                for (const [k, line] of exercise.lines.entries()) {
                    await playLine(page, line.fields, 'keyboard');
                    if (k < exercise.lines.length - 1)
                        await expectNoMessage(page);
                }
                await expectMessage(page, 'Bravo !');
                await closeMessage(page, 'keyboard');
                await checkSolvedPage(page, exercise);
            } finally {
                await context.close();
            }
        });
    });
}

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The focus the page moves to a newly opened line, on a page made slow on
// purpose: the message box's close event is held back, as a loaded machine
// delays it, so that the page's move comes after the pupil has already gone
// on to the line's second field and started typing there.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support/site.mjs';
import { nativeSeries } from './support/native.mjs';
import { choose, closeMessage, expectMessage, newSystem, openPage, playLine, writeExpression } from './support/pupil.mjs';

let session;
before(async () => {
    session = await startSession();
});
after(async () => {
    await session?.close();
});

// Every dialog's close event is kept until window.releaseCloses().
function holdCloses() {
    window.heldCloses = [];
    document.addEventListener('close', (event) => {
        if (event.released)
            return;
        event.stopImmediatePropagation();
        window.heldCloses.push(event.target);
    }, true);
    window.releaseCloses = () => {
        for (const dialog of window.heldCloses.splice(0)) {
            const event = new Event('close');
            event.released = true;
            dialog.dispatchEvent(event);
        }
    };
}

test('a pupil who has moved to the second field keeps the focus there when the page catches up', async () => {
    const [exercise] = await nativeSeries(42, 1);
    const { context, page } = await openPage(session.browser, session.site.url, { seed: 42 });
    try {
        await page.evaluate(holdCloses);
        await newSystem(page);
        await choose(page, 1, exercise.unknown);
        await choose(page, 2, exercise.equation);
        await writeExpression(page, exercise.expression);
        const collection = exercise.lines.findIndex((line) => line.fields[0].id === 'fe3');
        for (const line of exercise.lines.slice(0, collection))
            await playLine(page, line.fields);

        // The collection line refused, its box closed: the page's moves wait for its close event.
        await playLine(page, [{ id: 'fe3', text: 'faux' }, ...exercise.lines[collection].fields.slice(1)]);
        await expectMessage(page, 'L\'égalité n\'est pas correcte.');
        await closeMessage(page);
        await page.locator('#fe3').fill(exercise.lines[collection].fields[0].text);
        await page.getByRole('button', { name: 'valider', exact: true }).click();
        await page.locator('#fe6').waitFor({ state: 'visible' });

        // The reduction line is open: the pupil goes to its second field and
        // types, and the page catches up in the middle of it.
        const [first, second] = exercise.lines[collection + 1].fields;
        assert.deepEqual([first.id, second.id], ['fe5', 'fe6']);
        await page.locator('#fe6').click();
        await page.keyboard.type(second.text.slice(0, 1));
        await page.evaluate(() => window.releaseCloses());
        await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
        await page.keyboard.type(second.text.slice(1));

        assert.equal(await page.evaluate(() => document.activeElement?.id), 'fe6');
        assert.deepEqual([await page.locator('#fe5').inputValue(), await page.locator('#fe6').inputValue()],
            ['', second.text]);
    } finally {
        await context.close();
    }
});

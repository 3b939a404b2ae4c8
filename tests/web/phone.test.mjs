// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A phone's screen, 360 by 640 CSS pixels, touch only: a whole exercise by
// taps, with nothing wider than the screen at any step, tap targets of 24
// pixels at least, and the row of symbol keys under the field in work.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support/site.mjs';
import { workedOnPage } from './support/exercises.mjs';
import {
    closeMessage, expectFocus, expectMessage, expectNoMessage, openPage, 
} from './support/pupil.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const phone = {
    viewport: { width: 360, height: 640 },
    contextOptions: { deviceScaleFactor: 2, isMobile: true, hasTouch: true },
};

// Every element the pupil can see that reaches past the screen's sides, and
// every control smaller than 24 by 24 pixels (a radio item counts with its
// label, which takes the tap too).
async function layoutFaults(page) {
    return page.evaluate(() => {
        const width = document.documentElement.clientWidth;
        const faults = [];
        if (document.documentElement.scrollWidth > width)
            faults.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
        const name = (node) => node.id ? `#${node.id}` : `${node.tagName.toLowerCase()}.${node.className}`;
        for (const node of document.body.querySelectorAll('*')) {
            if (!node.checkVisibility({ checkOpacity: true, checkVisibilityCSS: true }))
                continue;
            const box = node.getBoundingClientRect();
            if (box.width <= 1 && box.height <= 1)
                continue; // read aloud only
            if (box.left < -0.5 || box.right > width + 0.5)
                faults.push(`${name(node)} spans ${box.left.toFixed(1)}..${box.right.toFixed(1)}`);
            const target = node.matches('input[type=radio]') ? node.closest('label') : node;
            if (node.matches('button, input, select, a[href]') && !node.disabled
                && (target.getBoundingClientRect().width < 24 || target.getBoundingClientRect().height < 24))
                faults.push(`${name(node)} is ${box.width.toFixed(1)}x${box.height.toFixed(1)}`);
        }
        return faults;
    });
}

// The control with the focus, unless the pupil can see it: on the screen and
// not under anything else, such as the calculator kept at the bottom.
async function focusHidden(page) {
    return page.evaluate(() => {
        const focused = document.activeElement;
        if (!focused || focused === document.body)
            return null;
        const box = focused.getBoundingClientRect();
        const x = box.left + box.width / 2;
        const y = box.top + box.height / 2;
        const top = document.elementFromPoint(x, y);
        if (y < 0 || y > window.innerHeight || !(top === focused || focused.contains(top)))
            return `#${focused.id} at ${box.top.toFixed(0)}..${box.bottom.toFixed(0)} under ${top ? (top.id || top.className || top.tagName) : 'nothing'}`;
        return null;
    });
}

test('a whole exercise by taps on a 360x640 screen', async () => {
    const exercise = await workedOnPage('yFromFirst');
    const { context, page } = await openPage(session.browser, session.site.url,
        { seed: exercise.place.seed, firstSystem: exercise.place.index, ...phone });
    try {
        assert.deepEqual(await layoutFaults(page), [], 'at the start');
        await page.locator('#Button1').tap();
        await page.waitForFunction((n) => window.trevaneEvents.some((e) => e.type === 'system' && e.detail.index === n),
            exercise.place.index);
        assert.equal((await page.locator('#eq1').textContent()).trim(), exercise.eq1);
        assert.deepEqual(await layoutFaults(page), [], 'with the system');

        await page.locator(`label:has(#choix1-${exercise.unknown})`).tap();
        await page.locator(`label:has(#choix2-${exercise.equation})`).tap();
        await expectFocus(page, 'rep');
        assert.equal(await focusHidden(page), null, 'rep in sight');
        await page.locator('#rep').fill(exercise.expression);
        await page.locator('#Button4').tap();
        assert.deepEqual(await layoutFaults(page), [], 'with the substitution line');

        for (const [k, line] of exercise.lines.entries()) {
            const last = k === exercise.lines.length - 1;
            if (last) {
                // The pair typed with the symbol keys where it has symbols.
                assert.equal(await page.locator('#keys').isVisible(), true, 'the symbol keys');
                await page.locator('#couple').tap();
                for (const character of line.fields[0].text) {
                    const key = page.locator(`#keys button[data-key="${character}"]`);
                    if (await key.count())
                        await key.tap();
                    else
                        await page.keyboard.type(character);
                }
                assert.equal(await page.locator('#couple').inputValue(), line.fields[0].text);
            } else {
                for (const { id, text } of line.fields) {
                    await page.locator(`#${id}`).tap();
                    await page.locator(`#${id}`).fill(text);
                }
            }
            await page.locator('#Button5').tap();
            if (!last) {
                await expectFocus(page, exercise.lines[k + 1].fields[0].id);
                await expectNoMessage(page);
                assert.deepEqual(await layoutFaults(page), [], `after the line of #${line.fields[0].id}`);
                assert.equal(await focusHidden(page), null, 'the field in work in sight');
            }
        }
        await expectMessage(page, 'Bravo !');
        assert.deepEqual(await layoutFaults(page), [], 'with "Bravo !" open');
        await closeMessage(page);
        // The line in work is where the pupil can see it.
        const couple = await page.locator('#couple').boundingBox();
        assert.ok(couple.y >= 0 && couple.y + couple.height <= 640, `#couple at ${couple.y}`);
    } finally {
        await context.close();
    }
});

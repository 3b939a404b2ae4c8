// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The calculator beside the exercise: the window's 16-bit results, its
// refusals and their messages, and its texts kept across "Nouveau système".
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support/site.mjs';
import { closeMessage, expectMessage, expectNoMessage, newSystem, openPage, text } from './support/pupil.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const operatorButtons = { '+': 'Button8', '-': 'Button9', 'x': 'Button10', ':': 'Button11' };

const pastTheLimits = 'Le résultat dépasse les limites de la calculette (de -32768 à 32767).';
// A field's text as the messages quote it: whole, between guillemets with no-break spaces.
const quoted = (text) => `«\u00A0${text}\u00A0»`;

// [Edit1, operator, Edit2, what "=" puts into Edit3 or the message it shows],
// as the window's calculator does: no result outside -32768..32767 is shown,
// and a refused operation empties Edit3. Each refusal follows a result.
const cases = [
    ['16', '+', '35', { result: '51' }],
    ['32766', '+', '1', { result: '32767' }],
    ['-7', ':', '2', { result: '-3' }],
    ['7', ':', '-2', { result: '-3' }],
    ['32767', '+', '1', { message: pastTheLimits }],
    ['17', 'x', '-19', { result: '-323' }],
    ['300', 'x', '300', { message: pastTheLimits }],
    ['17', 'x', '-19', { result: '-323' }],
    ['-32768', ':', '-1', { message: pastTheLimits }],
    ['17', 'x', '-19', { result: '-323' }],
    ['1', ':', '0', { message: 'Division par zéro.' }],
    ['17', 'x', '-19', { result: '-323' }],
    ['40000', '+', '1', { message: `${quoted('40000')} dépasse les limites de la calculette (de -32768 à 32767).` }],
    ['17', 'x', '-19', { result: '-323' }],
    ['abc', '-', 'b', { message: `${quoted('b')} n'est pas un nombre entier.` }],
    ['17', 'x', '-19', { result: '-323' }],
    ['12 ', '+', '1', { message: `${quoted('12 ')} n'est pas un nombre entier.` }],
    ['0x1F', '+', '1', { result: '32' }],
];

test('the calculator, case by case', async () => {
    const { context, page } = await openPage(session.browser, session.site.url, { seed: 1 });
    try {
        assert.equal(await text(page, 'Label1'), '*');
        assert.equal(await page.locator('#Edit3').isEditable(), false);
        let result = '';
        for (const [first, operator, second, expected] of cases) {
            await page.locator('#Edit1').fill(first);
            await page.locator(`#${operatorButtons[operator]}`).click();
            assert.equal(await text(page, 'Label1'), operator);
            await page.locator('#Edit2').fill(second);
            await page.locator('#Button7').click();
            const label = `${first} ${operator} ${second}`;
            if (expected.message) {
                await expectMessage(page, expected.message);
                await closeMessage(page);
                await expectNoMessage(page);
                // No earlier result stays beside operands it does not belong to.
                result = '';
            } else {
                result = expected.result;
            }
            assert.equal(await page.locator('#Edit3').inputValue(), result, label);
        }
        // "Nouveau système" leaves the calculator as it is.
        await newSystem(page);
        assert.deepEqual([await page.locator('#Edit1').inputValue(), await text(page, 'Label1'),
            await page.locator('#Edit3').inputValue()], ['0x1F', '+', '32']);
    } finally {
        await context.close();
    }
});

test('an empty operand: "=" does nothing', async () => {
    const { context, page } = await openPage(session.browser, session.site.url, { seed: 1 });
    try {
        await page.locator('#Edit1').fill('5');
        await page.locator('#Button8').click();
        await page.locator('#Edit2').fill('6');
        await page.locator('#Button7').click();
        assert.equal(await page.locator('#Edit3').inputValue(), '11');
        await page.locator('#Edit2').fill('');
        await page.locator('#Button7').click();
        await expectNoMessage(page);
        assert.equal(await page.locator('#Edit3').inputValue(), '11');
    } finally {
        await context.close();
    }
});

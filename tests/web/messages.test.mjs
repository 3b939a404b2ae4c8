// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page answers to what is wrong: the refused choices, the wrong
// expressions, and every line's message, each exactly as the window's box
// says it; after a message nothing has changed but the message itself.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support/site.mjs';
import { nativeExercise, workedOnPage, xFromFirstPlace } from './support/exercises.mjs';
import {
    choose, closeMessage, events, expectFocus, expectMessage, expectNoMessage, openPage, playLine,
    shown, showSystem, text, unwiseChoice, wrongExpression, writeExpression,
} from './support/pupil.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

async function openAt(place) {
    const opened = await openPage(session.browser, session.site.url, { seed: place.seed, firstSystem: place.index });
    await showSystem(opened.page, place.index);
    return opened;
}

const checked = (page, id) => page.locator(`#${id}`).isChecked();
const disabled = (page, id) => page.locator(`#${id}`).isDisabled();

describe('the choices', () => {
    // Each worked exercise has one refused item in one group: x for
    // 3x-y=7 and 2x+5y=16, the first equation for 4x+3y=9 and x+2y=1.
    for (const name of ['yFromFirst', 'xFromSecond']) {
        test(`${name}: a refused item says so, stays selected and opens nothing`, async () => {
            const exercise = await workedOnPage(name);
            const { context, page } = await openAt(exercise.place);
            try {
                assert.equal(await shown(page, 'choix2'), false);
                const refusedGroup = exercise.unknown === 1 ? 1 : 2;
                if (refusedGroup === 2)
                    await choose(page, 1, exercise.unknown);
                assert.equal(await shown(page, 'choix2'), refusedGroup === 2);
                await choose(page, refusedGroup, 0);
                await expectMessage(page, unwiseChoice);
                // An explanation, where the core gives one, is never empty.
                if (await page.locator('#message-detail').isVisible())
                    assert.notEqual(await text(page, 'message-detail'), '');
                await closeMessage(page);
                assert.equal(await checked(page, `choix${refusedGroup}-0`), true);
                assert.equal(await disabled(page, `choix${refusedGroup}-0`), false);
                assert.equal(await shown(page, refusedGroup === 1 ? 'choix2' : 'rep'), false);
                // The selected item clicked again asks nothing.
                await page.locator(`#choix${refusedGroup}-0`).click();
                await expectNoMessage(page);

                // The other item is taken: the group freezes, the next opens.
                await choose(page, refusedGroup, 1);
                await expectNoMessage(page);
                assert.equal(await disabled(page, `choix${refusedGroup}-0`), true);
                assert.equal(await disabled(page, `choix${refusedGroup}-1`), true);
                if (refusedGroup === 1) {
                    assert.equal(await shown(page, 'choix2'), true);
                    assert.deepEqual([await checked(page, 'choix2-0'), await checked(page, 'choix2-1')], [false, false]);
                    await choose(page, 2, exercise.equation);
                }
                assert.equal(await text(page, 'que'), 'Quelle sera l\'expression obtenue ?');
                await expectFocus(page, 'rep');
                assert.equal(await page.locator('#rep').inputValue(), '');
            } finally {
                await context.close();
            }
        });
    }

    test('a wrong expression is refused and kept; "Nouveau système" starts over', async () => {
        const exercise = await workedOnPage('yFromFirst');
        const { context, page } = await openAt(exercise.place);
        try {
            await choose(page, 1, exercise.unknown);
            await choose(page, 2, exercise.equation);
            // Blanks, another order, a capital, a trailing blank: the text must be the same, byte for byte.
            const e = exercise.expression;
            const variants = [e.replace('=', ' = '), e.toUpperCase().slice(0, 1) + e.slice(1), e + ' ', ' ' + e];
            for (const variant of variants) {
                await writeExpression(page, variant);
                await expectMessage(page, wrongExpression);
                await closeMessage(page);
                assert.equal(await page.locator('#rep').inputValue(), variant);
                assert.equal(await shown(page, 'fe1'), false);
            }
            await writeExpression(page, e);
            await expectFocus(page, 'fe1');
            await expectNoMessage(page);
            assert.equal(await shown(page, 'Button4'), false);
            assert.equal(await shown(page, 'que'), false);
            assert.equal(await shown(page, 'Button5'), true);

            // Starting over hides everything after the system and frees the choices.
            await showSystem(page, exercise.place.index + 1);
            for (const id of ['choix2', 'rep', 'fe1', 'Button5', 'Button4'])
                assert.equal(await shown(page, id), false, `#${id} after "Nouveau système"`);
            assert.deepEqual([await checked(page, 'choix1-0'), await checked(page, 'choix1-1')], [false, false]);
            assert.equal(await disabled(page, 'choix1-0'), false);
        } finally {
            await context.close();
        }
    });
});

// Plays the exercise's lines, each first with wrong texts: the wrong first
// field, and on two-field lines a right first field with a wrong second one.
// Every wrong try gets the line's message and changes nothing.
async function everyLineWrongFirst(page, exercise) {
    await choose(page, 1, exercise.unknown);
    await choose(page, 2, exercise.equation);
    await writeExpression(page, exercise.expression);
    const seen = [];
    for (const line of exercise.lines) {
        const tries = [line.fields.map((field, k) => ({ ...field, text: k === 0 ? `${field.text}0` : field.text }))];
        if (line.fields.length === 2)
            tries.push([line.fields[0], { ...line.fields[1], text: ` ${line.fields[1].text}` }]);
        for (const wrong of tries) {
            await playLine(page, wrong);
            await expectMessage(page, line.wrongMessage);
            seen.push(await text(page, 'message'));
            await closeMessage(page);
            for (const { id, text: written } of wrong)
                assert.equal(await page.locator(`#${id}`).inputValue(), written, `#${id} keeps the pupil's text`);
            assert.equal(await shown(page, 'Button5'), true);
        }
        await playLine(page, line.fields);
    }
    await expectMessage(page, 'Bravo !');
    return seen;
}

describe('every line\'s message', () => {
    for (const name of ['yFromFirst', 'xFromSecond']) {
        test(name, async () => {
            const exercise = await workedOnPage(name);
            const { context, page } = await openAt(exercise.place);
            try {
                await everyLineWrongFirst(page, exercise);
                await closeMessage(page);
                // Each press of Valider or valider is one trevane:line event,
                // right or wrong: the expression, then each line's wrong tries
                // (one a field) and its right one.
                const pressed = (await events(page, 'line')).map(({ line, correct }) => [line, correct]);
                assert.deepEqual(pressed, [['rep', true], ...exercise.lines.flatMap(({ fields }) =>
                    [...fields.map(() => [fields[0].id, false]), [fields[0].id, true]])]);

                // The conclusion stays the line in work: "Bravo !" again, and
                // the conclusion's message once the pair is changed.
                await page.getByRole('button', { name: 'valider', exact: true }).click();
                await expectMessage(page, 'Bravo !');
                await closeMessage(page);
                await playLine(page, [{ id: 'couple', text: exercise.lines.at(-1).fields[0].text.replace(';', '; ') }]);
                await expectMessage(page, exercise.lines.at(-1).wrongMessage);
                await closeMessage(page);
                assert.deepEqual(await events(page, 'solved'), [{ system: exercise.place.index }]);
            } finally {
                await context.close();
            }
        });
    }

    test('x from the first equation: the equation and equality messages without their period', async () => {
        const exercise = await nativeExercise(xFromFirstPlace);
        assert.deepEqual([exercise.unknown, exercise.equation], [0, 0]);
        const messages = [
            'L\'équation n\'est pas correcte', 'L\'équation n\'est pas correcte', 'L\'égalité n\'est pas correcte',
            'Les nombres ne sont pas corrects', 'Ce n\'est pas le calcul attendu', 'Non, refaites votre calcul.',
            'L\'expression n\'est pas correcte.', 'Le résultat n\'est pas correct',
            'Votre conclusion n\'est pas correctement présentée',
        ];
        assert.equal(exercise.lines.length, messages.length);
        const { context, page } = await openAt(xFromFirstPlace);
        try {
            await everyLineWrongFirst(page, {
                ...exercise, lines: exercise.lines.map((line, k) => ({ ...line, wrongMessage: messages[k] })),
            });
        } finally {
            await context.close();
        }
    });
});

// A hint once taken stays listed under the line in work, and describes its
// field, until the line is accepted.
test('the hints taken stay under the line until it is accepted', async () => {
    const exercise = await workedOnPage('yFromFirst');
    const { context, page } = await openAt(exercise.place);
    try {
        await choose(page, 1, exercise.unknown);
        await choose(page, 2, exercise.equation);
        await writeExpression(page, exercise.expression);
        const [line] = exercise.lines;
        const wrong = [{ id: 'fe1', text: 'faux' }];
        for (let k = 0; k < 2; ++k) {
            await playLine(page, wrong);
            await expectMessage(page, line.wrongMessage);
            if (k === 0)
                await closeMessage(page);
        }
        const list = page.locator('.line[data-line="fe1"] #hints-taken');
        assert.equal(await list.isVisible(), false, 'no hint taken yet');
        const details = [];
        const spoken = [];
        for (let k = 1; k <= 2; ++k) {
            await page.locator('#message-hint').click();
            await page.locator('#message').getByText(`Indice ${k} sur 4`).waitFor();
            details.push(await text(page, 'message-detail'));
            spoken.push(await text(page, 'message-detail-spoken'));
        }
        await closeMessage(page);
        // As written for the eye; in words, as the box said them, for a screen reader.
        assert.deepEqual(await list.locator('li > [aria-hidden="true"]').allTextContents(),
            details.map((detail, k) => `Indice ${k + 1} sur 4 : ${detail}`));
        assert.deepEqual(await list.locator('li > .sr-only').allTextContents(),
            spoken.map((detail, k) => `Indice ${k + 1} sur 4 : ${detail}`));
        assert.ok(spoken.some((detail, k) => detail !== details[k]), 'a hint with signs, said in words');
        assert.equal(await page.locator('#fe1').getAttribute('aria-describedby'), 'fe1-said hints-taken-1 hints-taken-2');
        // What a screen reader reads as the field's description: its example and the hints, in words.
        const cdp = await page.context().newCDPSession(page);
        const { backendNodeId } = (await cdp.send('DOM.describeNode', {
            objectId: (await cdp.send('Runtime.evaluate', { expression: 'document.getElementById("fe1")' })).result.objectId,
        })).node;
        const [field] = (await cdp.send('Accessibility.getPartialAXTree', { backendNodeId, fetchRelatives: false })).nodes;
        const description = field.description?.value ?? '';
        for (const [k, detail] of spoken.entries())
            assert.ok(description.includes(`Indice ${k + 1} sur 4 : ${detail}`), description);
        assert.ok(!description.includes('Indices déjà donnés'), description);
        // Another wrong try: the hints are still there.
        await playLine(page, wrong);
        await closeMessage(page);
        assert.equal(await list.locator('li').count(), 2);

        await playLine(page, line.fields);
        await expectFocus(page, 'fe2');
        assert.equal(await page.locator('#hints-taken').isVisible(), false, 'gone with the line');
        assert.equal(await page.locator('#fe1').getAttribute('aria-describedby'), 'fe1-said');
        assert.equal(await page.locator('#fe2').getAttribute('aria-describedby'), 'fe2-said');
    } finally {
        await context.close();
    }
});

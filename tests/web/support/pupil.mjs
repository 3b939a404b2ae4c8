// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a pupil does on the page, by mouse or by keyboard, and what the tests
// read back: the page's controls are found by the ids of the window's controls.
import assert from 'node:assert/strict';

export const unwiseChoice = 'Ce n\'est pas un choix judicieux. Regardez bien les coefficients.';
export const wrongExpression =
    'L\'expression n\'est pas correcte. Faîtes attention aux signes et aux coefficients.';
export const unknownItems = ['x en fonction de y', 'y en fonction de x'];
export const equationItems = ['première équation.', 'seconde équation.'];

const waitLimit = 10_000;

// Polls read() until it gives expected (compared deeply), then asserts it, so
// a failure shows what the page held last.
export async function eventually(read, expected, what) {
    const end = Date.now() + waitLimit;
    let value;
    for (;;) {
        value = await read();
        if (JSON.stringify(value) === JSON.stringify(expected) || Date.now() > end)
            break;
        await new Promise((resolve) => setTimeout(resolve, 25));
    }
    assert.deepEqual(value, expected, what);
}

// Opens index.html of the served site with the seed's series, and waits until
// the core is ready (trevane:start). Every trevane:* event is kept in
// window.trevaneEvents for the tests.
// With firstSystem, the page's start hook (trevaneBeforeStart) resumes the
// series there, as a learning platform does: the first "Nouveau système" then
// shows that system of the series.
export async function openPage(browser, siteUrl, { seed, count, level, firstSystem, viewport, contextOptions = {} } = {}) {
    const context = await browser.newContext({ viewport: viewport ?? { width: 1280, height: 800 },
        locale: 'fr-FR', ...contextOptions });
    const page = await context.newPage();
    await recordEvents(page);
    if (firstSystem !== undefined)
        await page.addInitScript((firstSystem) => {
            globalThis.trevaneBeforeStart = async (series) => {
                window.trevaneStartAsked = series;
                return { firstSystem };
            };
        }, firstSystem);
    await gotoSeries(page, siteUrl, { seed, count, level });
    return { context, page };
}

export async function recordEvents(page) {
    await page.addInitScript(() => {
        window.trevaneEvents = [];
        for (const type of ['start', 'system', 'line', 'solved', 'finished'])
            document.addEventListener(`trevane:${type}`, (event) => {
                window.trevaneEvents.push({ type, detail: JSON.parse(JSON.stringify(event.detail ?? null)) });
            });
    });
}

export async function gotoSeries(page, siteUrl, { seed, count, level } = {}) {
    const query = new URLSearchParams();
    if (seed !== undefined)
        query.set('serie', String(seed));
    if (count !== undefined)
        query.set('nombre', String(count));
    if (level !== undefined)
        query.set('niveau', String(level));
    const url = new URL('index.html', siteUrl);
    url.search = query.toString();
    await page.goto(url.href);
    await page.waitForFunction(() => window.trevaneEvents?.some((event) => event.type === 'start'));
}

export function events(page, type) {
    return page.evaluate((type) => window.trevaneEvents.filter((event) => event.type === type)
        .map((event) => event.detail), type);
}

export function text(page, id) {
    return page.locator(`#${id}`).textContent().then((value) => value.trim());
}

// Whether the element is shown: present, rendered, not hidden.
export function shown(page, id) {
    return page.locator(`#${id}`).isVisible();
}

export function focusedId(page) {
    return page.evaluate(() => document.activeElement?.id ?? '');
}

export async function expectFocus(page, id) {
    await eventually(() => focusedId(page), id, `the focus should be on #${id}`);
}

// "Nouveau système": the next system of the series under its brace.
export async function newSystem(page, how = 'mouse') {
    const before = (await events(page, 'system')).length;
    if (how === 'mouse')
        await page.getByRole('button', { name: 'Nouveau système' }).click();
    else
        await pressOn(page, 'Button1', 'Enter');
    await page.waitForFunction((before) => window.trevaneEvents.filter((e) => e.type === 'system').length > before,
        before);
    return { eq1: await text(page, 'eq1'), eq2: await text(page, 'eq2') };
}

// Gives the control the focus with Tab presses alone (at most 60), then
// presses key on it.
export async function pressOn(page, id, key) {
    await tabTo(page, id);
    await page.keyboard.press(key);
}

export async function tabTo(page, id) {
    for (let k = 0; k < 60 && (await focusedId(page)) !== id; ++k)
        await page.keyboard.press('Tab');
    assert.equal(await focusedId(page), id, `Tab never reached #${id}`);
}

// The message now shown, as the window's message box would show it.
export async function message(page) {
    const box = page.locator('#message');
    await box.waitFor({ state: 'visible', timeout: waitLimit });
    return (await box.textContent()).trim();
}

export async function expectMessage(page, expected) {
    await eventually(async () => (await page.locator('#message').isVisible())
        ? (await page.locator('#message').textContent()).trim() : null, expected, 'the message shown');
}

export async function expectNoMessage(page) {
    assert.equal(await page.locator('#message').isVisible(), false,
        `unexpected message: ${await page.locator('#message').textContent().catch(() => '')}`);
}

// Closes the message with its OK button, by mouse or with Enter on the button,
// which must hold the focus while the message is open.
export async function closeMessage(page, how = 'mouse') {
    if (how === 'mouse') {
        await page.locator('#message-ok').click();
    } else {
        await expectFocus(page, 'message-ok');
        await page.keyboard.press('Enter');
    }
    await page.locator('#message').waitFor({ state: 'hidden', timeout: waitLimit });
}

// Picks an item of choix1 (group 1) or choix2 (group 2), as a person does:
// a click on its label, or from the item with the focus, Space on the first
// item or the arrow down to the second.
export async function choose(page, group, item, how = 'mouse') {
    const id = `choix${group}-${item}`;
    if (how === 'mouse') {
        const name = (group === 1 ? unknownItems : equationItems)[item];
        await page.getByRole('radio', { name, exact: true }).click();
    } else if (item === 0) {
        await expectFocus(page, `choix${group}-0`);
        await page.keyboard.press('Space');
    } else {
        const focused = await focusedId(page);
        assert.match(focused, new RegExp(`^choix${group}-[01]$`), 'the focus should be in the group');
        await page.keyboard.press(focused.endsWith('-0') ? 'ArrowDown' : 'Space');
    }
    await eventually(() => page.locator(`#${id}`).isChecked(), true, `#${id} checked`);
}

// Writes the expression into rep and presses "Valider".
export async function writeExpression(page, expression, how = 'mouse') {
    if (how === 'mouse') {
        await page.locator('#rep').click();
        await page.locator('#rep').fill(expression);
        await page.getByRole('button', { name: 'Valider', exact: true }).click();
    } else {
        await expectFocus(page, 'rep');
        await page.keyboard.type(expression);
        await page.keyboard.press('Tab');
        await expectFocus(page, 'Button4');
        await page.keyboard.press('Enter');
    }
}

// Writes one line's fields ({id, text}) and presses "valider" beside it. By
// keyboard the focus must already be on the line's first field and go on to
// the next field, then to "valider", with Tab.
export async function playLine(page, fields, how = 'mouse') {
    if (how === 'mouse') {
        for (const { id, text } of fields) {
            await page.locator(`#${id}`).click();
            await page.locator(`#${id}`).fill(text);
        }
        await page.getByRole('button', { name: 'valider', exact: true }).click();
    } else {
        for (const { id, text } of fields) {
            await expectFocus(page, id);
            await page.keyboard.press('ControlOrMeta+A');
            await page.keyboard.type(text);
            await page.keyboard.press('Tab');
        }
        await expectFocus(page, 'Button5');
        await page.keyboard.press('Enter');
    }
}

// Plays the system shown from the choices to "Bravo !": the exercise gives
// unknown, equation, expression and lines (as native.mjs reads them).
export async function solve(page, exercise, how = 'mouse') {
    if (how === 'keyboard')
        await tabTo(page, 'choix1-0');
    await choose(page, 1, exercise.unknown, how);
    await choose(page, 2, exercise.equation, how);
    await writeExpression(page, exercise.expression, how);
    for (const [k, line] of exercise.lines.entries()) {
        await playLine(page, line.fields, how);
        if (k < exercise.lines.length - 1)
            await expectFocus(page, exercise.lines[k + 1].fields[0].id);
    }
    await expectMessage(page, 'Bravo !');
}

// Presses "Nouveau système" until the index-th system of the series is shown
// (from 1), and returns its equations.
export async function showSystem(page, index, how = 'mouse') {
    let shownSystem;
    const last = async () => (await events(page, 'system')).at(-1)?.index ?? 0;
    while ((await last()) < index)
        shownSystem = await newSystem(page, how);
    assert.equal(await last(), index, `system ${index} skipped`);
    return shownSystem;
}

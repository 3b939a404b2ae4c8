// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The scenarios every engine plays, through one driver (engines.mjs): a
// whole exercise by keyboard, one by taps on a phone with its hints, a phone
// with its keyboard up, the board in large type, the calculator, offline
// reload, and a series in an LMS under scorm-again. tests/web/engines-NAME.test.mjs runs them in one
// engine each; TREVANE_ENGINES=firefox,webkit runs only the engines named.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { unzipSync } from 'fflate';
import { repositoryRoot, serveSite, siteDirectory } from './site.mjs';
import { engineMissing, engineNames, launchEngine, viewerPage, viewerPath } from './engines.mjs';
import { nativeExercise, workedOnPage, xFromFirstPlace } from './exercises.mjs';
import { nativeSeries } from './native.mjs';
import { unwiseChoice } from './pupil.mjs';

const require = createRequire(import.meta.url);
const chosen = process.env.TREVANE_ENGINES?.split(',') ?? engineNames;
// Where the pictures of a phone with its keyboard up are kept, one an engine
// (TREVANE_SCREENS=docs/screens for the documentation's).
const screensFolder = process.env.TREVANE_SCREENS ?? path.join(repositoryRoot, 'build-web', 'screens');

// ---- what a pupil does, in any engine --------------------------------------

// Opens the series (query: the address's other parameters) and waits for
// the core; from then on every trevane:* event is kept in window.trevaneEvents.
export async function openSeries(engine, url, { seed, count, grand, query = {}, ...size } = {}) {
    const page = await engine.newPage(size);
    const address = new URL('index.html', url);
    address.search = new URLSearchParams({ serie: String(seed), ...(count ? { nombre: String(count) } : {}),
        ...(grand ? { grand: '1' } : {}), ...query });
    await page.goto(address.href);
    await whenReady(page);
    return page;
}

export async function whenReady(page) {
    await page.waitFor(() => {
        const button = document.getElementById('Button1');
        return button && !button.disabled && button.textContent.trim() !== '';
    }, [], 'the core ready');
    await page.evaluate(() => {
        window.trevaneEvents = [];
        for (const type of ['system', 'line', 'solved', 'finished'])
            document.addEventListener(`trevane:${type}`, (event) => {
                window.trevaneEvents.push({ type, detail: JSON.parse(JSON.stringify(event.detail ?? null)) });
            });
    });
}

export const events = (page, type) => page.evaluate((type) => window.trevaneEvents.filter((e) => e.type === type)
    .map((e) => e.detail), type);
const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');
const value = (page, id) => page.evaluate((id) => document.getElementById(id).value, id);
export const textOf = (page, id) => page.evaluate((id) => document.getElementById(id).textContent.trim(), id);
const visible = (page, id) => page.evaluate((id) => {
    const node = document.getElementById(id);
    return !!node && node.getClientRects().length > 0 && getComputedStyle(node).visibility !== 'hidden';
}, id);

export async function expectFocus(page, id) {
    await page.waitFor((id) => document.activeElement?.id === id, [id], `the focus on #${id}`)
        .catch(async (error) => { throw new Error(`${error.message}; it is on #${await focused(page)}`); });
}

export async function expectMessage(page, expected) {
    await page.waitFor(() => document.getElementById('message-box').open, [], 'a message');
    assert.equal(await textOf(page, 'message'), expected);
}

export async function closeMessage(page, how) {
    if (how === 'keyboard') {
        await expectFocus(page, 'message-ok');
        await page.press('Enter');
    } else {
        await page[how]('#message-ok');
    }
    await page.waitFor(() => !document.getElementById('message-box').open, [], 'the message closed');
}

async function noMessage(page) {
    assert.equal(await page.evaluate(() => document.getElementById('message-box').open), false,
        `unexpected message: ${await textOf(page, 'message')}`);
}

// "Nouveau système" (by the pointer given, or Enter on the button) until the
// index-th system of the series is shown.
// The systems before it are drawn by the page's own button pressed from a
// script, in one go, as a learning platform's resume skips them; the pupil
// presses for the last one.
export async function showSystem(page, index, how) {
    const last = async () => (await events(page, 'system')).at(-1)?.index ?? 0;
    await page.evaluate((index) => {
        const shown = () => window.trevaneEvents.filter((e) => e.type === 'system').length;
        while (shown() < index - 1)
            document.getElementById('Button1').click();
    }, index);
    while (await last() < index) {
        const before = await last();
        if (how === 'keyboard')
            await page.press('Enter');
        else
            await page[how]('#Button1');
        await page.waitFor((before) => (window.trevaneEvents.filter((e) => e.type === 'system').at(-1)?.detail.index ?? 0)
            > before, [before], 'the next system');
    }
    assert.equal(await last(), index);
}

export async function tabTo(page, id) {
    for (let k = 0; k < 60 && (await focused(page)) !== id; ++k)
        await page.press('Tab');
    assert.equal(await focused(page), id, `Tab never reached #${id}`);
}

// Plays the system shown by clicks (or taps) and typing, from the choices to
// "Bravo !", refused items first where the exercise has them.
export async function solveBy(page, exercise, how) {
    await page[how](`label:has(#choix1-${exercise.unknown})`);
    await page[how](`label:has(#choix2-${exercise.equation})`);
    await expectFocus(page, 'rep');
    await page.type(exercise.expression);
    await page[how]('#Button4');
    for (const line of exercise.lines) {
        for (const { id, text } of line.fields) {
            await page[how](`#${id}`);
            await page.fill(`#${id}`, text);
        }
        await page[how]('#Button5');
        if (line !== exercise.lines.at(-1))
            await expectFocus(page, exercise.lines[exercise.lines.indexOf(line) + 1].fields[0].id);
    }
    await expectMessage(page, 'Bravo !');
}

// Every element reaching past the screen's sides.
export const sidewaysFaults = (page) => page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const faults = [];
    if (document.documentElement.scrollWidth > width)
        faults.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
    for (const node of document.body.querySelectorAll('*')) {
        const box = node.getBoundingClientRect();
        if (node.getClientRects().length === 0 || (box.width <= 1 && box.height <= 1))
            continue;
        if (box.left < -0.5 || box.right > width + 0.5)
            faults.push(`${node.id || node.className || node.tagName} spans ${box.left.toFixed(0)}..${box.right.toFixed(0)}`);
    }
    return faults;
});

// The brace not spanning the two equations: its box must reach from the
// first's top to the second's bottom.
const braceFaults = (page) => page.evaluate(() => {
    const [brace, eq1, eq2] = ['acco1', 'eq1', 'eq2'].map((id) => document.getElementById(id).getBoundingClientRect());
    return brace.top <= eq1.top + 0.5 && brace.bottom >= eq2.bottom - 0.5 ? []
        : [`the brace at ${brace.top.toFixed(1)}..${brace.bottom.toFixed(1)}, the equations ${eq1.top.toFixed(1)}..${eq2.bottom.toFixed(1)}`];
});

// Each of the elements out of the screen or under something else.
const hiddenFaults = (page, ids) => page.evaluate((ids) => {
    const faults = [];
    for (const each of ids) {
        const node = document.getElementById(each);
        const box = node.getBoundingClientRect();
        if (box.top < -0.5 || box.bottom > innerHeight + 0.5) {
            faults.push(`#${each} at ${box.top.toFixed(0)}..${box.bottom.toFixed(0)}, the screen 0..${innerHeight}`);
            continue;
        }
        const top = document.elementFromPoint(box.left + Math.min(box.width / 2, 20), box.top + box.height / 2);
        if (!top || !(top === node || node.contains(top)))
            faults.push(`#${each} under ${top ? top.id || top.className || top.tagName : 'nothing'}`);
    }
    return faults;
}, ids);

// What keeps a pupil who types #id on a short screen from seeing what the
// line needs: the calculator not folded to one line, the system or the field
// or the help under it out of sight or under the calculator.
const keyboardUpFaults = (page, id) => page.evaluate((id) => {
    const faults = [];
    const calculator = document.getElementById('GroupBox1').getBoundingClientRect();
    if (calculator.height > 64)
        faults.push(`the calculator is ${calculator.height.toFixed(0)} px high`);
    const opener = document.getElementById('calc-open');
    if (opener.getClientRects().length === 0 || opener.getBoundingClientRect().height < 24)
        faults.push('no button opens the calculator');
    if (document.activeElement?.id !== id)
        faults.push(`the focus is on #${document.activeElement?.id}, not #${id}`);
    const hint = document.getElementById(`${id}-hint`);
    const needed = ['eq1', 'eq2', id, ...(hint && hint.textContent.trim() ? [`${id}-hint`] : [])];
    for (const each of needed) {
        const box = document.getElementById(each).getBoundingClientRect();
        if (box.top < -0.5 || box.bottom > Math.min(innerHeight, calculator.top) + 0.5) {
            faults.push(`#${each} at ${box.top.toFixed(0)}..${box.bottom.toFixed(0)}, the screen 0..${innerHeight}, the calculator from ${calculator.top.toFixed(0)}`);
            continue;
        }
        const top = document.elementFromPoint(box.left + Math.min(box.width / 2, 20), box.top + box.height / 2);
        if (!top || !(top === document.getElementById(each) || document.getElementById(each).contains(top)))
            faults.push(`#${each} under ${top ? top.id || top.className || top.tagName : 'nothing'}`);
    }
    return faults;
}, id);

// Once the service worker controls the page, the site's server cuts every
// connection and the page is reloaded, from the worker alone; false, and
// the test skipped, where the engine offers no service worker.
export async function reloadOffline(page, site, t, name) {
    const supported = await page.evaluate(() => 'serviceWorker' in navigator && window.isSecureContext);
    if (!supported) {
        t.skip(`${name} offers no service worker on ${site.url}`);
        return false;
    }
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
            await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
    });
    site.setOffline(true);
    await page.reload();
    // The page given again: a document without the old one's record.
    await page.waitFor(() => !window.trevaneEvents, [], 'the reload');
    await whenReady(page);
    return true;
}

// ---- the scenarios -----------------------------------------------------------

// One engine's tests, skipped where it is not among TREVANE_ENGINES or not
// installed: the site served and the engine launched around them, which
// the tests find in held.site and held.engine.
export function describeEngine(name, tests) {
    assert.ok(engineNames.includes(name), name);
    const missing = engineMissing(name);
    // In CI every engine is installed by scripts/web-test: one missing fails there.
    const skip = !chosen.includes(name) ? 'not among TREVANE_ENGINES' : process.env.CI ? null : missing;
    describe(name, { skip: skip ?? false }, () => {
        const held = {};
        before(async () => {
            held.site = await serveSite(siteDirectory(), { pages: { [viewerPath]: viewerPage } });
            held.engine = await launchEngine(name);
        });
        after(async () => {
            await held.engine?.close();
            await held.site?.close();
        });
        tests(held);
    });
}

export function engineScenarios(name) {
    describeEngine(name, (held) => {

        // First, on a browser that has shown no page yet: in WebKitGTK the
        // same reload after a few pages of the site did not end in 30 s.
        test('offline after one visit: reloaded from the service worker and played', async (t) => {
            const seed = 2026;
            const [first] = await nativeSeries(seed, 1);
            const page = await openSeries(held.engine, held.site.url, { seed });
            try {
                if (!(await reloadOffline(page, held.site, t, name)))
                    return;
                assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);
                await showSystem(page, 1, 'click');
                assert.deepEqual([await textOf(page, 'eq1'), await textOf(page, 'eq2')], [first.eq1, first.eq2]);
                await solveBy(page, first, 'click');
            } finally {
                held.site.setOffline(false);
                await page.close();
            }
        });

        test('a whole exercise by keyboard, a wrong line and its message', async () => {
            const exercise = await workedOnPage('yFromFirst');
            const page = await openSeries(held.engine, held.site.url, { seed: exercise.place.seed });
            try {
                await tabTo(page, 'Button1');
                await showSystem(page, exercise.place.index, 'keyboard');
                await expectFocus(page, 'Button1');
                assert.deepEqual([await textOf(page, 'eq1'), await textOf(page, 'eq2')], [exercise.eq1, exercise.eq2]);
                assert.deepEqual(await braceFaults(page), [], 'at 1280 px');

                // One key from « Nouveau système » to the first choice, at every system.
                await page.press('Tab');
                await expectFocus(page, 'choix1-0');
                for (const group of [1, 2]) {
                    const item = group === 1 ? exercise.unknown : exercise.equation;
                    await expectFocus(page, `choix${group}-0`);
                    await page.press('Space');
                    if (item === 1) {
                        await expectMessage(page, unwiseChoice);
                        await closeMessage(page, 'keyboard');
                        await expectFocus(page, `choix${group}-0`);
                        await page.press('ArrowDown');
                    }
                    await page.waitFor((id) => document.getElementById(id).checked, [`choix${group}-${item}`]);
                }
                await expectFocus(page, 'rep');
                await page.type(exercise.expression);
                await page.press('Tab');
                await expectFocus(page, 'Button4');
                await page.press('Enter');

                const first = exercise.lines[0].fields[0].id;
                await expectFocus(page, first);
                await page.type('faux');
                await page.press('Tab');
                await expectFocus(page, 'Button5');
                await page.press('Enter');
                await expectMessage(page, exercise.lines[0].wrongMessage);
                await closeMessage(page, 'keyboard');
                await expectFocus(page, first);
                assert.equal(await value(page, first), 'faux', 'the wrong line kept');
                for (let k = 0; k < 4; ++k)
                    await page.press('Backspace');

                for (const [k, line] of exercise.lines.entries()) {
                    for (const { id, text } of line.fields) {
                        await expectFocus(page, id);
                        await page.type(text);
                        await page.press('Tab');
                    }
                    await expectFocus(page, 'Button5');
                    await page.press('Enter');
                    if (k < exercise.lines.length - 1)
                        await noMessage(page);
                }
                await expectMessage(page, 'Bravo !');
                await closeMessage(page, 'keyboard');
                assert.equal(await textOf(page, 'L3'), exercise.substitutionSentence);
                assert.deepEqual(await events(page, 'solved'), [{ system: exercise.place.index }]);
            } finally {
                await page.close();
            }
        });

        test('a whole exercise by taps on a 360x640 phone, with every hint of a line', async () => {
            const exercise = await workedOnPage('xFromSecond');
            const page = await openSeries(held.engine, held.site.url, { seed: exercise.place.seed, width: 360, height: 640, touch: true });
            try {
                assert.deepEqual(await sidewaysFaults(page), [], 'at the start');
                // A word for a finger: nothing to click on a phone.
                assert.match(await textOf(page, 'invitation'), /^Appuyez sur «\u00a0Nouveau système\u00a0»/);
                await showSystem(page, exercise.place.index, 'tap');
                assert.equal(await textOf(page, 'eq1'), exercise.eq1);
                assert.deepEqual(await braceFaults(page), [], 'at 360 px');

                // The refused first equation, then the right one.
                await page.tap(`label:has(#choix1-${exercise.unknown})`);
                await page.tap('label:has(#choix2-0)');
                await expectMessage(page, unwiseChoice);
                await closeMessage(page, 'tap');
                await page.tap(`label:has(#choix2-${exercise.equation})`);
                await expectFocus(page, 'rep');
                await page.type(exercise.expression);
                await page.tap('#Button4');
                assert.deepEqual(await sidewaysFaults(page), [], 'with the first line');

                // The first line pressed empty twice: its message, then
                // hints one at a time, the last one showing the line.
                const [firstLine, ...others] = exercise.lines;
                await page.tap('#Button5');
                await expectMessage(page, firstLine.wrongMessage);
                await closeMessage(page, 'tap');
                await page.tap('#Button5');
                await expectMessage(page, firstLine.wrongMessage);
                const hints = [];
                while (await visible(page, 'message-hint')) {
                    await page.tap('#message-hint');
                    await page.waitFor((n) => document.getElementById('message-box').open
                        && document.getElementById('message').textContent.includes(`Indice ${n} sur`),
                    [hints.length + 1], `hint ${hints.length + 1}`);
                    hints.push(await textOf(page, 'message'));
                    assert.ok(hints.length <= 10, 'the hints end');
                }
                assert.ok(hints.length >= 1, 'at least one hint');
                assert.match(hints.at(-1), new RegExp(`Indice ${hints.length} sur ${hints.length}`));
                assert.deepEqual(await sidewaysFaults(page), [], 'with a hint open');
                await closeMessage(page, 'tap');

                for (const line of [firstLine, ...others]) {
                    for (const { id, text } of line.fields) {
                        await page.tap(`#${id}`);
                        await page.fill(`#${id}`, text);
                    }
                    await page.tap('#Button5');
                    if (line !== exercise.lines.at(-1))
                        await noMessage(page);
                }
                await expectMessage(page, 'Bravo !');
                // The next system offered with « Bravo ! », far down the
                // page: one tap, and the pupil is back at the top with it.
                assert.equal(await visible(page, 'message-next'), true, '« Système suivant » offered');
                assert.equal(await textOf(page, 'message-next'), 'Système suivant');
                await page.tap('#message-next');
                await page.waitFor(() => !document.getElementById('message-box').open, [], 'the message closed');
                await page.waitFor((index) => window.trevaneEvents.filter((e) => e.type === 'system').at(-1)?.detail.index
                    === index, [exercise.place.index + 1], 'the next system');
                assert.deepEqual(await hiddenFaults(page, ['eq1', 'eq2', 'choix1']), [], 'the next system in sight');
                const lines = await events(page, 'line');
                assert.deepEqual(lines.filter((l) => l.line === firstLine.fields[0].id)
                    .map((l) => [l.correct, l.lastHintShown]), [[false, false], [false, false], [true, true]]);
                assert.deepEqual(await sidewaysFaults(page), [], 'solved');
            } finally {
                await page.close();
            }
        });

        // 360 by 420: a phone's screen with its on-screen keyboard up.
        test('a phone with its keyboard up: the system in sight, the calculator folded', async () => {
            const exercise = await nativeExercise(xFromFirstPlace);
            const page = await openSeries(held.engine, held.site.url, { seed: xFromFirstPlace.seed, width: 360, height: 420, touch: true });
            try {
                await showSystem(page, xFromFirstPlace.index, 'tap');
                assert.equal(await visible(page, 'Edit1'), true, 'the calculator open before any typing');
                assert.equal(await visible(page, 'calc-open'), false);
                await page.tap(`label:has(#choix1-${exercise.unknown})`);
                await page.tap(`label:has(#choix2-${exercise.equation})`);
                await expectFocus(page, 'rep');
                const typed = [{ id: 'rep', text: exercise.expression }, ...exercise.lines.flatMap((line) => line.fields)];
                for (const [k, { id, text }] of typed.entries()) {
                    if (k > 0)
                        await page.tap(`#${id}`);
                    assert.deepEqual(await keyboardUpFaults(page, id), [], `typing #${id}`);
                    if (id === 'fe1') {
                        mkdirSync(screensFolder, { recursive: true });
                        await page.screenshot(path.join(screensFolder, `web-phone-keyboard-up-${name}.png`));
                        // One tap opens the calculator, with the focus in it;
                        // back in the line, it folds again.
                        await page.tap('#calc-open');
                        await expectFocus(page, 'Edit1');
                        assert.equal(await visible(page, 'calc-open'), false);
                        assert.equal(await visible(page, 'Button7'), true);
                        await page.tap('#fe1');
                        assert.deepEqual(await keyboardUpFaults(page, id), [], 'back in #fe1');
                    }
                    await page.fill(`#${id}`, text);
                    if (id === 'fe1') {
                        assert.deepEqual(await braceFaults(page), [], 'the system kept small at the top');
                        // A line written, « Mon bilan » opens at the first tap:
                        // the calculator does not unfold from under the finger.
                        await page.tap('#bilan-bouton');
                        await page.waitFor(() => document.getElementById('bilan')?.open, [], 'the report open');
                        await page.tap('#bilan-fermer');
                        await page.waitFor(() => !document.getElementById('bilan').open, [], 'the report closed');
                        await page.tap('#fe1');
                    }
                    const line = exercise.lines.find((l) => l.fields.at(-1).id === id);
                    if (id === 'rep')
                        await page.tap('#Button4');
                    else if (line)
                        await page.tap('#Button5');
                }
                await expectMessage(page, 'Bravo !');
                await closeMessage(page, 'tap');
            } finally {
                await page.close();
            }
        });

        // The page projected in large type: the system stays in sight above
        // every line the pupil writes, as on a phone.
        test('the board: large type at 1280x720, the system in sight at every line', async () => {
            const exercise = await workedOnPage('yFromFirst');
            const page = await openSeries(held.engine, held.site.url, { seed: exercise.place.seed, grand: true, width: 1280, height: 720 });
            try {
                await showSystem(page, exercise.place.index, 'click');
                assert.deepEqual(await braceFaults(page), [], 'in large type');
                await page.click(`label:has(#choix1-${exercise.unknown})`);
                await page.click(`label:has(#choix2-${exercise.equation})`);
                await expectFocus(page, 'rep');
                await page.type(exercise.expression);
                await page.click('#Button4');
                for (const line of exercise.lines) {
                    const [{ id: first }] = line.fields;
                    await expectFocus(page, first);
                    // The line's sentence too, where it has one.
                    const sentence = { fe1: 'L3', fe9: 'L4', couple: 'conclusion' }[first];
                    assert.deepEqual(await hiddenFaults(page, ['eq1', 'eq2', ...(sentence ? [sentence] : []), first]), [],
                        `#${first} opened`);
                    if (first === 'fe9') {
                        mkdirSync(screensFolder, { recursive: true });
                        await page.screenshot(path.join(screensFolder, `web-board-1280x720-${name}.png`));
                    }
                    for (const { id, text } of line.fields)
                        await page.fill(`#${id}`, text);
                    await page.click('#Button5');
                }
                await expectMessage(page, 'Bravo !');
            } finally {
                await page.close();
            }
        });

        test('the calculator, case by case', async () => {
            const page = await openSeries(held.engine, held.site.url, { seed: 1 });
            const pastTheLimits = 'Le résultat dépasse les limites de la calculette (de -32768 à 32767).';
            const cases = [
                ['16', 'Button8', '35', { result: '51' }],
                ['-7', 'Button11', '2', { result: '-3' }],
                ['300', 'Button10', '300', { message: pastTheLimits }],
                ['7', 'Button11', '0', { message: 'Division par zéro.' }],
                ['abc', 'Button9', '1', { message: '«\u00A0abc\u00A0» n\'est pas un nombre entier.' }],
            ];
            try {
                for (const [first, operator, second, expected] of cases) {
                    await page.click('#Edit1');
                    await page.fill('#Edit1', first);
                    await page.click(`#${operator}`);
                    await page.click('#Edit2');
                    await page.fill('#Edit2', second);
                    await page.click('#Button7');
                    if (expected.message) {
                        await expectMessage(page, expected.message);
                        await closeMessage(page, 'click');
                    }
                    // A refused operation leaves no earlier result beside its operands.
                    assert.equal(await value(page, 'Edit3'), expected.result ?? '', `${first} ${operator} ${second}`);
                }
            } finally {
                await page.close();
            }
        });

        test('a series of two in an LMS under scorm-again, closed and resumed', async () => {
            const count = 2;
            const seed = 20261216;
            const folder = mkdtempSync(path.join(tmpdir(), 'trevane-lms-'));
            let lms;
            try {
                const zipPath = path.join(folder, 'package.zip');
                execFileSync(path.join(repositoryRoot, 'scripts', 'web'),
                    ['--scorm', zipPath, '--seed', String(seed), '--count', String(count)],
                    { stdio: ['ignore', 'ignore', 'inherit'] });
                for (const [file, bytes] of Object.entries(unzipSync(new Uint8Array(readFileSync(zipPath))))) {
                    mkdirSync(path.dirname(path.join(folder, 'sco', file)), { recursive: true });
                    writeFileSync(path.join(folder, 'sco', file), bytes);
                }
                copyFileSync(path.join(repositoryRoot, 'tests', 'web', 'scorm-host.html'), path.join(folder, 'host.html'));
                copyFileSync(require.resolve('scorm-again/scorm12'), path.join(folder, 'scorm12.js'));
                lms = await serveSite(folder, { pages: { [viewerPath]: viewerPage } });
                const series = await nativeSeries(seed, count);

                const launch = async (saved) => {
                    const host = await held.engine.newPage();
                    const address = new URL('host.html', lms.url);
                    address.search = new URLSearchParams({ package: 'sco/', ...(saved ? { saved: JSON.stringify(saved) } : {}) });
                    await host.goto(address.href);
                    const frame = await host.frame('#sco');
                    await whenReady(frame);
                    return { host, frame };
                };
                const lmsState = (host) => host.evaluate(() => ({
                    cmi: JSON.parse(JSON.stringify(window.API.cmi.toJSON())),
                    calls: window.lms.calls.map((call) => call[0]),
                    refused: window.lms.refused,
                }));

                let { host, frame } = await launch();
                await showSystem(frame, 1, 'click');
                await solveBy(frame, series[0], 'click');
                await closeMessage(frame, 'click');
                await showSystem(frame, 2, 'click');
                // The tab closed: the frame leaves the page.
                await host.evaluate(() => { document.getElementById('sco').src = 'about:blank'; });
                await host.waitFor(() => window.lms.calls.some((call) => call[0] === 'LMSFinish'), [], 'LMSFinish');
                let state = await lmsState(host);
                assert.equal(state.cmi.core.lesson_status, 'incomplete');
                assert.equal(state.cmi.core.score.raw, '50');
                assert.equal(state.cmi.core.exit, 'suspend');
                assert.equal(Object.keys(state.cmi.interactions).length, series[0].lines.length + 1);
                assert.deepEqual(state.refused, []);
                await host.close();

                ({ host, frame } = await launch({
                    suspend_data: state.cmi.suspend_data,
                    interactions: state.cmi.interactions,
                    core: { lesson_status: state.cmi.core.lesson_status, entry: 'resume', score: state.cmi.core.score },
                }));
                await showSystem(frame, 2, 'click');
                assert.equal(await textOf(frame, 'eq1'), series[1].eq1);
                await solveBy(frame, series[1], 'click');
                await host.waitFor(() => window.lms.calls.some((call) => call[0] === 'LMSFinish'), [], 'LMSFinish');
                state = await lmsState(host);
                assert.equal(state.cmi.core.lesson_status, 'completed');
                assert.equal(state.cmi.core.score.raw, '100');
                assert.equal(Object.keys(state.cmi.interactions).length,
                    series[0].lines.length + series[1].lines.length + 2);
                assert.deepEqual(state.refused, []);
                await host.close();
            } finally {
                await lms?.close();
                rmSync(folder, { recursive: true, force: true });
            }
        });
    });
}

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// axe-core with the WCAG 2.2 A and AA rules finds nothing, at every stage of
// an exercise and with a message open, light and dark, wide and narrow.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { startSession } from './support/site.mjs';
import { workedOnPage } from './support/exercises.mjs';
import {
    choose, closeMessage, expectMessage, openPage, playLine, showSystem, text, writeExpression,
} from './support/pupil.mjs';

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const wcag22 = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'];

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

// The violations axe finds on the page as it is, one line each.
async function violations(page) {
    if (!(await page.evaluate(() => 'axe' in window)))
        await page.addScriptTag({ path: axeSource });
    const found = await page.evaluate((tags) => window.axe.run(document, {
        runOnly: { type: 'tag', values: tags },
        resultTypes: ['violations'],
    }).then((results) => results.violations.map((violation) =>
        `${violation.id} (${violation.impact}): ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`)),
    wcag22);
    return found;
}

const settings = [
    { name: 'light, 1280 wide', viewport: { width: 1280, height: 800 }, colorScheme: 'light' },
    { name: 'dark, 1280 wide', viewport: { width: 1280, height: 800 }, colorScheme: 'dark' },
    { name: 'light, a 360x640 phone', viewport: { width: 360, height: 640 }, colorScheme: 'light', touch: true },
    { name: 'dark, a 360x640 phone', viewport: { width: 360, height: 640 }, colorScheme: 'dark', touch: true },
];

for (const setting of settings) {
    test(`no WCAG 2.2 A or AA violation, ${setting.name}`, async () => {
        const exercise = await workedOnPage('yFromFirst');
        const contextOptions = { colorScheme: setting.colorScheme };
        if (setting.touch)
            Object.assign(contextOptions, { isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
        const { context, page } = await openPage(session.browser, session.site.url,
            { seed: exercise.place.seed, firstSystem: exercise.place.index, viewport: setting.viewport, contextOptions });
        const found = {};
        const check = async (stage) => {
            const stageViolations = await violations(page);
            if (stageViolations.length)
                found[stage] = stageViolations;
        };
        try {
            await check('before the first system');
            await showSystem(page, exercise.place.index);
            await check('the system and the first choice');
            await choose(page, 1, 0);
            await expectMessage(page, 'Ce n\'est pas un choix judicieux. Regardez bien les coefficients.');
            await check('a refused choice\'s message open');
            await closeMessage(page);
            await choose(page, 1, exercise.unknown);
            await choose(page, 2, exercise.equation);
            await check('the expression to write');
            await writeExpression(page, exercise.expression);
            await check('the substitution line');
            await playLine(page, [{ id: exercise.lines[0].fields[0].id, text: 'faux' }]);
            await expectMessage(page, exercise.lines[0].wrongMessage);
            await check('a line\'s message open');
            if (await page.locator('#message-hint').isVisible()) {
                await page.locator('#message-hint').click();
                await check('the hint asked for');
            }
            await closeMessage(page);
            for (const line of exercise.lines.slice(0, 5))
                await playLine(page, line.fields);
            await check('half the lines done');
            for (const line of exercise.lines.slice(5))
                await playLine(page, line.fields);
            await expectMessage(page, 'Bravo !');
            await check('"Bravo !" open');
            await closeMessage(page);
            await check('the exercise solved');
            // The calculator's error box. On a phone the calculator is
            // folded while a line has the focus: « Ouvrir » opens it.
            if (await page.locator('#calc-open').isVisible())
                await page.locator('#calc-open').click();
            await page.locator('#Edit1').fill('7');
            await page.locator('#Button11').click();
            await page.locator('#Edit2').fill('0');
            await page.locator('#Button7').click();
            await expectMessage(page, 'Division par zéro.');
            await check('a calculator error open');
            await closeMessage(page);
            assert.equal(await text(page, 'Label1'), ':');
        } finally {
            await context.close();
        }
        assert.deepEqual(found, {});
    });
}

// The free mode, chosen by the pupil: its field, a refused line with its
// explanation, the lines kept with their « Modifier », a line being changed,
// the hints, and the solved system with its drawing open.
for (const setting of [settings[0], settings[3]]) {
    test(`no WCAG 2.2 A or AA violation in the free mode, ${setting.name}`, async () => {
        const contextOptions = { colorScheme: setting.colorScheme };
        if (setting.touch)
            Object.assign(contextOptions, { isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
        const { context, page } = await openPage(session.browser, session.site.url,
            { seed: 7, level: 1, viewport: setting.viewport, contextOptions });
        const found = {};
        const check = async (stage) => {
            const stageViolations = await violations(page);
            if (stageViolations.length)
                found[stage] = stageViolations;
        };
        const line = async (text) => {
            const count = await page.locator('#libre-lignes > li').count();
            await page.locator('#libre-ligne').fill(text);
            await page.locator('#libre-valider').click();
            await page.waitForFunction((count) => document.querySelectorAll('#libre-lignes > li').length > count
                || !document.getElementById('libre-message').hidden, count);
        };
        try {
            await page.locator('label:has(#mode-libre)').click();
            await showSystem(page, 1);
            await page.locator('#libre-ligne').waitFor();
            await check('the free mode\'s first line');
            await line('x=-1-8y');
            await line('8(-1-8y)+5y=50');
            await check('a refused line\'s explanation');
            await line('8(-1-8y)+5y=50');
            if (await page.locator('#libre-indice').isVisible()) {
                await page.locator('#libre-indice').click();
                await page.locator('#libre-indices li').waitFor();
                await check('a hint taken');
            }
            for (const text of ['8(-1-8y)+5y=51', '-8-64y+5y=51', '-59y=59', 'y=-1', 'x=-1+8'])
                await line(text);
            await check('lines kept, one with a computation left');
            await page.locator('#libre-lignes > li:first-child .libre-modifier').click();
            await page.locator('#libre-modif').fill('x=1-8y');
            await page.locator('#libre-modif-valider').click();
            await page.locator('#libre-modif-message').waitFor();
            await check('a line being changed, its change refused');
            await page.locator('#libre-modif-annuler').click();
            await line('x=7');
            await line('(7;-1)');
            await page.locator('#libre-droites').click();
            await page.locator('#libre-dessin svg').waitFor();
            await check('solved, the drawing open');
        } finally {
            await context.close();
        }
        assert.deepEqual(found, {});
    });
}

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode's seam with an LMS's side (globalThis.trevaneLmsFree, which
// scorm.js fills inside a learning platform), in Chromium: the lines it kept
// of a system are put back and judged again when that system is shown, and
// every line checked or changed is handed to it once, with its place, its
// text as typed, the verdict's id and the slip's ASCII name, as
// trevane --verifier names them.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support/site.mjs';
import { nativeSeries, nativeVerdicts } from './support/native.mjs';
import { openPage } from './support/pupil.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('the lines an LMS kept are put back, and every line checked or changed is handed to it', async () => {
    const [system] = await nativeSeries(7, 1, 1);
    const kept = ['x=-1-8y', '8(-1-8y)+5y=50', '8(-1-8y)+5y=51'];
    const { context, page } = await openPage(session.browser, session.site.url, { seed: 7, level: 1 });
    try {
        await page.evaluate((kept) => {
            window.lmsRecords = [];
            window.lmsAsked = [];
            globalThis.trevaneLmsFree = {
                freeLine: (record) => window.lmsRecords.push(record),
                freeLines: (system) => {
                    window.lmsAsked.push(system);
                    return system === 1 ? kept : [];
                },
            };
        }, kept);
        await page.click('label:has(#mode-libre)');
        await page.click('#Button1');
        await page.locator('#libre-lignes > li').nth(1).waitFor();
        const restored = (await nativeVerdicts(system.eq1, system.eq2, kept)).filter((line) => line.verdict !== 'faux');
        const shown = () => page.evaluate(() => [...document.querySelectorAll('#libre-lignes > li')]
            .map((item) => [item.querySelector('.libre-texte').textContent, item.dataset.verdict]));
        assert.deepEqual(await shown(), restored.map((line) => [line.text, line.verdict]), 'the refused line dropped');
        assert.deepEqual(await page.evaluate(() => window.lmsAsked), [1]);
        assert.equal(await page.textContent('#libre-ligne-label'), `Ligne ${restored.length + 1}`);

        const lines = restored.map((line) => line.text);
        const check = async (text) => {
            await page.fill('#libre-ligne', text);
            await page.press('#libre-ligne', 'Enter');
        };
        await check('-8-64y+5y=50');
        await check('-8-64y+5y=51');
        await page.click('#libre-lignes > li:first-child .libre-modifier');
        await page.fill('#libre-modif', 'x=-8y-1');
        await page.press('#libre-modif', 'Enter');
        await page.waitForFunction(() => window.lmsRecords.length === 3);

        const [wrong] = (await nativeVerdicts(system.eq1, system.eq2, [...lines, '-8-64y+5y=50'])).slice(-1);
        const [right] = (await nativeVerdicts(system.eq1, system.eq2, [...lines, '-8-64y+5y=51'])).slice(-1);
        const [changed] = await nativeVerdicts(system.eq1, system.eq2, ['x=-8y-1']);
        assert.equal(wrong.verdict, 'faux');
        // Each named by the page's core as the LMS keeps it (scorm-free.test.mjs holds the names).
        const records = await page.evaluate(() => window.lmsRecords);
        assert.deepEqual(records.map((record) => [record.id, record.result]), [
            [`s1-l3-${wrong.mistake}`, wrong.mistake === 'inconnu' ? 'unanticipated' : 'wrong'],
            ['s1-l3', 'correct'], ['s1-l1', 'correct'],
        ]);
        assert.deepEqual(records.map(({ id, result, ...record }) => record), [
            { system: 1, line: 3, text: '-8-64y+5y=50', verdict: 'faux', mistake: wrong.mistake, changed: false,
                solved: false },
            { system: 1, line: 3, text: '-8-64y+5y=51', verdict: right.verdict, mistake: '', changed: false,
                solved: false },
            { system: 1, line: 1, text: 'x=-8y-1', verdict: changed.verdict, mistake: '', changed: true,
                solved: false },
        ]);

        // The last line of the solution is handed over with the system solved.
        for (const text of ['-59y=59', 'y=-1', 'x=-1+8', 'x=7', '(7;-1)'])
            await check(text);
        await page.waitForFunction(() => window.lmsRecords.length === 8);
        assert.deepEqual(await page.evaluate(() => window.lmsRecords.map((record) => record.solved)),
            [false, false, false, false, false, false, false, true]);

        // The next system: nothing kept of it, a new session.
        await page.click('#Button1');
        await page.waitForFunction(() => window.lmsAsked.length === 2);
        assert.deepEqual(await page.evaluate(() => window.lmsAsked), [1, 2]);
        assert.deepEqual(await shown(), []);
    } finally {
        await context.close();
    }
});

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode's scenarios, which every engine plays through one driver
// (engines.mjs): a solution by substitution by keyboard, with a refused line
// corrected, a hint, lines changed and the drawing; one by combination by
// taps on a 360 px phone with the keys above the field; and the free mode
// offline, its module from the service worker's cache. Every verdict the
// page shows is compared with the desktop checker's (trevane --verifier) for
// the same lines, and each is said once. tests/web/free-NAME.test.mjs runs
// them in one engine each.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { repositoryRoot } from './site.mjs';
import { nativeSeries, nativeVerdicts } from './native.mjs';
import {
    describeEngine, expectFocus, openSeries, reloadOffline, showSystem, sidewaysFaults, tabTo, textOf,
} from './scenarios.mjs';

const screensFolder = process.env.TREVANE_SCREENS ?? path.join(repositoryRoot, 'build-web', 'screens');

// Two systems of the gentler level's series 7: x+8y=-1 and 8x+5y=51, then
// -9x+y=-74 and -4x-3y=-26 (checked against the native series at each run).
const seed = 7;
const level = 1;

// The keys above the field.
const keyed = new Set(['-', '(', ')', '=', ';', ':', '×', 'x', 'y']);
const refusedVerdicts = ['faux', 'illisible'];

// What the page shows of the lines kept and of a refused line.
const shownLines = (page) => page.evaluate(() => [...document.querySelectorAll('#libre-lignes > li')]
    .map((item) => ({ text: item.querySelector('.libre-texte')?.textContent ?? '', verdict: item.dataset.verdict,
        mistake: item.dataset.mistake ?? '' })));
const shownRefusal = (page) => page.evaluate(() => {
    const message = document.getElementById('libre-message');
    return message.hidden ? null : { verdict: message.dataset.verdict, mistake: message.dataset.mistake ?? '',
        text: message.textContent.trim() };
});
const value = (page, id) => page.evaluate((id) => document.getElementById(id).value, id);
const shown = (page, id) => page.evaluate((id) => {
    const node = document.getElementById(id);
    return !!node && node.getClientRects().length > 0 && !node.closest('[hidden]');
}, id);
// What the live region said of the lines and hints, in order (recorded from
// the page's start); a new system's equations are said there too.
const said = (page) => page.evaluate(() => window.freeSaid.filter((text) => /^(Ligne|Indice) \d+ /.test(text)));
const saidMore = (page, before, what) => page.waitFor((before) => window.freeSaid
    .filter((text) => /^(Ligne|Indice) \d+ /.test(text)).length > before, [before], what);

// The checker's verdicts, as the page's data attributes carry them.
const asShown = (verdicts) => verdicts.map(({ text, verdict, mistake }) => ({ text, verdict, mistake: mistake ?? '' }));

async function openFree(engine, url, size) {
    const page = await openSeries(engine, url, { seed, query: { niveau: String(level), mode: 'libre' }, ...size });
    await recordSaid(page);
    return page;
}

async function recordSaid(page) {
    await page.evaluate(() => {
        window.freeSaid = [];
        const region = document.getElementById('announce');
        new MutationObserver(() => {
            if (region.textContent) window.freeSaid.push(region.textContent);
        }).observe(region, { childList: true, characterData: true, subtree: true });
    });
}

// The system of the series at index, shown, and the free mode ready for its first line.
async function freeSystem(page, index, how) {
    const [system] = (await nativeSeries(seed, index, level)).slice(index - 1);
    await showSystem(page, index, how);
    await page.waitFor(() => !document.getElementById('libre').hidden
        && document.getElementById('libre-ligne').getClientRects().length > 0, [], 'the free mode');
    assert.deepEqual([await textOf(page, 'eq1'), await textOf(page, 'eq2')], [system.eq1, system.eq2]);
    // None of the drill's choices or lines in the free mode.
    assert.equal(await shown(page, 'choix1'), false, 'the drill\'s first choice hidden');
    return system;
}

// Types text into the focused field: by keys where the field's keys have
// the character, by the keyboard otherwise.
async function typeText(page, text, how) {
    for (const character of text) {
        if (how === 'tap' && keyed.has(character)) {
            await page.tap(`#libre-touches [data-key="${character}"]`);
        } else {
            await page.type(character);
        }
    }
}

// A line written into the field and checked (Return, or a tap on « Vérifier
// la ligne »); what the page shows then is the checker's verdict for the
// lines kept and this one, said once.
async function checkLine(page, system, kept, text, how) {
    const before = (await said(page)).length;
    if (how === 'tap') {
        await page.tap('#libre-ligne');
        await typeText(page, text, how);
        assert.equal(await value(page, 'libre-ligne'), text, 'the keys wrote at the caret');
        await expectFocus(page, 'libre-ligne');
        await page.tap('#libre-valider');
    } else {
        await expectFocus(page, 'libre-ligne');
        await typeText(page, text, how);
        await page.press('Enter');
    }
    const expected = (await nativeVerdicts(system.eq1, system.eq2, [...kept, text])).at(-1);
    const number = kept.length + 1;
    await saidMore(page, before, `line ${number} said`);
    const announcement = (await said(page)).slice(before);
    assert.equal(announcement.length, 1, `one announcement: ${JSON.stringify(announcement)}`);
    assert.ok(announcement[0].startsWith(`Ligne ${number} : `), announcement[0]);
    if (refusedVerdicts.includes(expected.verdict)) {
        const refusal = await shownRefusal(page);
        assert.deepEqual(refusal && { verdict: refusal.verdict, mistake: refusal.mistake },
            { verdict: expected.verdict, mistake: expected.mistake ?? '' }, text);
        assert.ok(refusal.text.endsWith(expected.explanation), refusal.text);
        assert.equal(await value(page, 'libre-ligne'), text, 'the refused line stays in the field, as typed');
        assert.deepEqual((await shownLines(page)).map((line) => line.text), kept, 'the list unchanged');
        return false;
    }
    kept.push(text);
    assert.deepEqual(await shownLines(page), asShown(await nativeVerdicts(system.eq1, system.eq2, kept)), text);
    assert.equal(await shownRefusal(page), null);
    assert.equal(await value(page, 'libre-ligne'), '', 'the field emptied for the next line');
    return true;
}

// Empties the field of a refused line, as the pupil does to write it again.
async function clearField(page, how) {
    if (how === 'tap')
        await page.tap('#libre-ligne');
    await page.fill('#libre-ligne', '');
}

// « Un indice », offered from the second refusal: the first hint listed under the field and said.
async function takeHint(page, how) {
    assert.equal(await shown(page, 'libre-indice'), true, '« Un indice » offered from the second refusal');
    const before = (await said(page)).length;
    if (how === 'tap') {
        await page.tap('#libre-indice');
    } else {
        await page.focus('#libre-indice');
        await page.press('Enter');
    }
    await page.waitFor(() => document.querySelectorAll('#libre-indices li').length === 1, [], 'the hint listed');
    const hint = await textOf(page, 'libre-indices');
    assert.match(hint, /^Indice 1 sur \d+ : ./);
    await saidMore(page, before, 'the hint said');
    assert.match((await said(page)).at(-1), /^Indice 1 sur \d+ : ./);
}

// The conclusion and, once solved, the drawing of the two lines, its point
// at the pair the pupil wrote and its words.
async function expectSolved(page, pair, how) {
    assert.equal(await textOf(page, 'libre-conclusion'), 'Bravo !');
    // The field goes once the focus is on « Voir les droites ».
    await expectFocus(page, 'libre-droites');
    await page.waitFor(() => document.getElementById('libre-ligne').getClientRects().length === 0, [],
        'no field once solved');
    if (how === 'tap') {
        await page.tap('#libre-droites');
    } else {
        await page.focus('#libre-droites');
        await page.press('Enter');
    }
    await page.waitFor(() => !!document.querySelector('#libre-dessin svg'), [], 'the drawing');
    const drawing = await page.evaluate(() => ({
        expanded: document.getElementById('libre-droites').getAttribute('aria-expanded'),
        role: document.querySelector('#libre-dessin svg').getAttribute('role'),
        texts: [...document.querySelectorAll('#libre-dessin svg text')].map((node) => node.textContent),
        words: document.querySelector('#libre-dessin figcaption').textContent,
    }));
    assert.equal(drawing.expanded, 'true');
    assert.equal(drawing.role, 'img');
    assert.ok(drawing.texts.includes(pair), `${pair} on the drawing: ${drawing.texts.join(' | ')}`);
    assert.ok(drawing.words.includes(pair), drawing.words);
}

export function freeScenarios(name) {
    describeEngine(name, (held) => {

        // First, on a browser that has shown no page yet (WebKitGTK's reload, scenarios.mjs).
        test('offline after one visit: the free mode chosen, its module from the cache', async (t) => {
            const page = await openSeries(held.engine, held.site.url, { seed, query: { niveau: String(level) } });
            try {
                if (!(await reloadOffline(page, held.site, t, name)))
                    return;
                await recordSaid(page);
                // The guided drill until the pupil chooses « Libre »: nothing of the free mode fetched.
                assert.equal(await page.evaluate(() => performance.getEntriesByType('resource')
                    .some((entry) => entry.name.endsWith('/trevane-free.wasm'))), false);
                await page.click('label:has(#mode-libre)');
                const system = await freeSystem(page, 1, 'click');
                await page.focus('#libre-ligne');
                assert.equal(await checkLine(page, system, [], 'x=-1-8y', 'keyboard'), true);
            } finally {
                held.site.setOffline(false);
                await page.close();
            }
        });

        test('a solution by substitution by keyboard: a line refused twice, a hint, the line corrected, lines changed', async () => {
            const page = await openFree(held.engine, held.site.url);
            try {
                await tabTo(page, 'Button1');
                const system = await freeSystem(page, 1, 'keyboard');
                await tabTo(page, 'libre-ligne');
                const kept = [];
                assert.equal(await checkLine(page, system, kept, 'x=-1-8y', 'keyboard'), true);
                // A slip of the sum, then an unreadable line, each left in the field.
                assert.equal(await checkLine(page, system, kept, '8(-1-8y)+5y=50', 'keyboard'), false);
                await clearField(page, 'keyboard');
                assert.equal(await shown(page, 'libre-indice'), false, 'no hint at the first refusal');
                assert.equal(await checkLine(page, system, kept, '8(-1-8y+5y=51', 'keyboard'), false);
                await takeHint(page, 'keyboard');
                await page.focus('#libre-ligne');
                await clearField(page, 'keyboard');
                for (const line of ['8(-1-8y)+5y=51', '-8-64y+5y=51', '-59y=59', 'y=-1', 'x=-1-8*(-1)'])
                    assert.equal(await checkLine(page, system, kept, line, 'keyboard'), true, line);
                assert.equal(await shown(page, 'libre-conclusion'), false);
                assert.equal(await checkLine(page, system, kept, 'x=7', 'keyboard'), true);
                assert.equal(await textOf(page, 'libre-conclusion'), 'Il reste à écrire le couple solution.');
                assert.equal(await checkLine(page, system, kept, '(7;-1)', 'keyboard'), true);
                await expectSolved(page, '(7 ; -1)', 'keyboard');

                // A line changed: refused first (the list as it was), then accepted, the lines after it judged again.
                const change = async (k, text) => {
                    const before = (await said(page)).length;
                    await page.focus(`#libre-lignes > li:nth-child(${k + 1}) .libre-modifier`);
                    await page.press('Enter');
                    await expectFocus(page, 'libre-modif');
                    assert.equal(await value(page, 'libre-modif'), kept[k]);
                    await page.fill('#libre-modif', text);
                    await page.press('Enter');
                    await saidMore(page, before, 'the change said');
                    assert.ok((await said(page)).at(-1).startsWith(`Ligne ${k + 1} : `));
                    return (await nativeVerdicts(system.eq1, system.eq2, [...kept.slice(0, k), text])).at(-1);
                };
                const wrong = await change(0, 'x=1-8y');
                assert.ok(refusedVerdicts.includes(wrong.verdict), JSON.stringify(wrong));
                assert.deepEqual(await page.evaluate(() => {
                    const message = document.getElementById('libre-modif-message');
                    return { verdict: message.dataset.verdict, mistake: message.dataset.mistake ?? '' };
                }), { verdict: wrong.verdict, mistake: wrong.mistake ?? '' });
                await page.press('Escape');
                await page.waitFor(() => document.activeElement?.getAttribute('aria-label') === 'Modifier la ligne 1',
                    [], 'the focus back on the line\'s « Modifier »');
                assert.deepEqual(await shownLines(page), asShown(await nativeVerdicts(system.eq1, system.eq2, kept)),
                    'the list as it was');
                const right = await change(5, 'x=-1+8');
                assert.equal(right.verdict, 'juste-pas-finie');
                kept[5] = 'x=-1+8';
                assert.deepEqual(await shownLines(page), asShown(await nativeVerdicts(system.eq1, system.eq2, kept)),
                    'the changed line and those after it, judged again');
                assert.equal(await textOf(page, 'libre-conclusion'), 'Bravo !');
                // Every verdict said once: one announcement a line checked or changed, one a hint.
                const lines = (await said(page)).filter((text) => text.startsWith('Ligne '));
                assert.equal(lines.length, kept.length + 2 + 2, lines.join('\n'));
            } finally {
                await page.close();
            }
        });

        test('a solution by combination by taps on a 360x640 phone, the symbols from the keys above the field', async () => {
            const page = await openFree(held.engine, held.site.url, { width: 360, height: 640, touch: true });
            try {
                assert.deepEqual(await sidewaysFaults(page), [], 'at the start');
                const system = await freeSystem(page, 2, 'tap');
                // The keys stand above the field, in sight.
                const [keys, field] = await page.evaluate(() => ['libre-touches', 'libre-ligne']
                    .map((id) => document.getElementById(id).getBoundingClientRect().top));
                assert.ok(keys < field, `the keys at ${keys}, the field at ${field}`);
                const kept = [];
                // The combination's sign slipped, refused twice, the hint, then the right line.
                assert.equal(await checkLine(page, system, kept, '3L1+L2 : -31x=-196', 'tap'), false);
                mkdirSync(screensFolder, { recursive: true });
                await page.screenshot(path.join(screensFolder, `web-free-360-${name}.png`));
                await clearField(page, 'tap');
                assert.equal(await checkLine(page, system, kept, '3L1+L2 : -31x=-196', 'tap'), false);
                await takeHint(page, 'tap');
                await clearField(page, 'tap');
                for (const line of ['3L1+L2 : -31x=-248', 'x=8', '-9×8+y=-74', 'y=-2'])
                    assert.equal(await checkLine(page, system, kept, line, 'tap'), true, line);
                assert.equal(await textOf(page, 'libre-conclusion'), 'Il reste à écrire le couple solution.');
                assert.equal(await checkLine(page, system, kept, '(8;-2)', 'tap'), true);
                await expectSolved(page, '(8 ; -2)', 'tap');
                assert.deepEqual(await sidewaysFaults(page), [], 'solved, the drawing open');
            } finally {
                await page.close();
            }
        });

        test('the free mode at 1280 px, a refused line with its explanation under the field', async () => {
            const page = await openFree(held.engine, held.site.url, { width: 1280, height: 800 });
            try {
                const system = await freeSystem(page, 1, 'click');
                await page.click('#libre-ligne');
                const kept = [];
                for (const line of ['x=-1-8y', '8(-1-8y)+5y=51'])
                    assert.equal(await checkLine(page, system, kept, line, 'keyboard'), true, line);
                assert.equal(await checkLine(page, system, kept, '-8-64y+5y=59', 'keyboard'), false);
                // The keys are a phone's: not on a wide screen with a mouse.
                assert.equal(await shown(page, 'libre-touches'), false);
                mkdirSync(screensFolder, { recursive: true });
                await page.screenshot(path.join(screensFolder, `web-free-1280-${name}.png`));
            } finally {
                await page.close();
            }
        });
    });
}

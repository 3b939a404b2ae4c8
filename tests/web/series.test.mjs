// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The same seed gives the same systems on the page as on the worksheet of the
// native program (which are the window's): index.html?serie=N, system after
// system; and &nombre=K ends the series after K systems.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support/site.mjs';
import { nativeSeries } from './support/native.mjs';
import {
    closeMessage, events, expectMessage, newSystem, openPage, solve, text,
} from './support/pupil.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

const systemsCompared = 6;

// The ends of the seed's range, and seeds the worksheets' tests use.
for (const seed of [0, 1, 42, 2026, 4294967295]) {
    test(`serie=${seed}: the first ${systemsCompared} systems are the worksheet's`, async () => {
        const native = await nativeSeries(seed, systemsCompared);
        const { context, page } = await openPage(session.browser, session.site.url, { seed });
        try {
            const [start] = await events(page, 'start');
            assert.equal(start.seed, seed);
            assert.equal(start.count, null);
            const onPage = [];
            for (let k = 0; k < systemsCompared; ++k)
                onPage.push(await newSystem(page));
            assert.deepEqual(onPage, native.map(({ eq1, eq2 }) => ({ eq1, eq2 })));
            assert.deepEqual(await events(page, 'system'),
                Array.from({ length: systemsCompared }, (_, k) => ({ index: k + 1 })));
        } finally {
            await context.close();
        }
    });
}

test('a drawn seed when the address has none, its series the worksheet\'s', async () => {
    const { context, page } = await openPage(session.browser, session.site.url);
    try {
        const [{ seed }] = await events(page, 'start');
        assert.ok(Number.isInteger(seed) && seed >= 0 && seed <= 4294967295, `seed ${seed}`);
        // The first screen says what to do, and keeps the drawn number to itself.
        assert.match(await text(page, 'invitation'), /^Appuyez sur «\u00a0Nouveau système\u00a0»/);
        assert.equal(await text(page, 'status'), '');
        const [first] = await nativeSeries(seed, 1);
        assert.deepEqual(await newSystem(page), { eq1: first.eq1, eq2: first.eq2 });
        assert.equal(await text(page, 'status'), 'Système 1');
        assert.equal(await page.locator('#invitation').isHidden(), true);
        assert.ok(!(await page.locator('header').innerText()).includes(String(seed)));
    } finally {
        await context.close();
    }
});

test('nombre=2: two systems solved, then the series is over', async () => {
    const seed = 42;
    const native = await nativeSeries(seed, 2);
    const { context, page } = await openPage(session.browser, session.site.url, { seed, count: 2 });
    try {
        assert.equal((await events(page, 'start'))[0].count, 2);
        for (const [k, exercise] of native.entries()) {
            assert.deepEqual(await newSystem(page), { eq1: exercise.eq1, eq2: exercise.eq2 });
            await solve(page, exercise);
            if (k < native.length - 1)
                await closeMessage(page);
        }
        // The last "Bravo !" closed, the end of the series is said at once.
        await page.locator('#message-ok').click();
        await expectMessage(page, 'Série terminée : 2 systèmes résolus sur 2.');
        await closeMessage(page);
        assert.deepEqual(await events(page, 'finished'), [{ count: 2, solved: 2 }]);
        assert.equal(await page.locator('#Button1').isDisabled(), true);
    } finally {
        await context.close();
    }
});

test('resumed at system 4 by the start hook: the first press shows the series\' fourth', async () => {
    const seed = 42;
    const native = await nativeSeries(seed, 5);
    const { context, page } = await openPage(session.browser, session.site.url, { seed, firstSystem: 4 });
    try {
        assert.deepEqual(await page.evaluate(() => window.trevaneStartAsked), { seed, count: null, level: 2 });
        assert.equal((await events(page, 'start'))[0].firstSystem, 4);
        assert.equal(await text(page, 'status'), 'Série 42, système 4', 'the system that comes next');
        assert.deepEqual(await newSystem(page), { eq1: native[3].eq1, eq2: native[3].eq2 });
        assert.deepEqual(await newSystem(page), { eq1: native[4].eq1, eq2: native[4].eq2 });
        assert.deepEqual(await events(page, 'system'), [{ index: 4 }, { index: 5 }]);
    } finally {
        await context.close();
    }
});

// The level goes with the series: niveau=1 gives the level 1 worksheet's
// systems, and the series is named as the teacher named it.
test('serie=42&nombre=10&niveau=1: the level 1 worksheet\'s systems, named as the teacher did', async () => {
    const seed = 42;
    const native = await nativeSeries(seed, 3, 1);
    const usual = await nativeSeries(seed, 1);
    assert.notDeepEqual(native[0], usual[0]);
    const { context, page } = await openPage(session.browser, session.site.url, { seed, count: 10, level: 1 });
    try {
        const [start] = await events(page, 'start');
        assert.equal(start.level, 1);
        assert.equal(await text(page, 'status'), 'Série 42, niveau 1');
        assert.equal(await page.locator('#invitation').isVisible(), true);
        for (const [k, exercise] of native.entries()) {
            assert.deepEqual(await newSystem(page), { eq1: exercise.eq1, eq2: exercise.eq2 });
            assert.equal(await text(page, 'status'), `Série 42, niveau 1, système ${k + 1} sur 10`);
        }
        await solve(page, native[2]);
    } finally {
        await context.close();
    }
});

test('serie=42&nombre=10: the status names the series as the teacher does', async () => {
    const { context, page } = await openPage(session.browser, session.site.url, { seed: 42, count: 10 });
    try {
        assert.equal(await text(page, 'status'), 'Série 42');
        await newSystem(page);
        assert.equal(await text(page, 'status'), 'Série 42, système 1 sur 10');
    } finally {
        await context.close();
    }
});

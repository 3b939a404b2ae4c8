// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Once opened, the page works with no network: its service worker keeps the
// page, the module and the styles. Loaded once, then offline, reloaded and
// played to "Bravo !".
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSession } from './support/site.mjs';
import { nativeSeries } from './support/native.mjs';
import { closeMessage, events, gotoSeries, newSystem, openPage, solve } from './support/pupil.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session?.close(); });

test('offline after one visit: reload, a new system, solved', async () => {
    const seed = 2026;
    const [first, second] = await nativeSeries(seed, 2);
    const { context, page } = await openPage(session.browser, session.site.url, { seed });
    try {
        // The worker has installed its cache and controls the page.
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
        });
        assert.deepEqual(await newSystem(page), { eq1: first.eq1, eq2: first.eq2 });

        await context.setOffline(true);
        // Nothing reaches the network now: a file the site lacks is not found.
        assert.equal(await page.evaluate(() => fetch('https://example.invalid/').then(() => 'fetched', () => 'failed')),
            'failed');
        const answered = [];
        page.on('response', (response) => answered.push([new URL(response.url()).pathname, response.fromServiceWorker()]));
        await gotoSeries(page, session.site.url, { seed });
        assert.ok(answered.length > 0);
        assert.deepEqual(answered.filter(([, fromWorker]) => !fromWorker), [], 'every file from the worker');

        assert.deepEqual(await newSystem(page), { eq1: first.eq1, eq2: first.eq2 });
        assert.deepEqual(await newSystem(page), { eq1: second.eq1, eq2: second.eq2 });
        await solve(page, second);
        await closeMessage(page);
        assert.deepEqual(await events(page, 'solved'), [{ system: 2 }]);
    } finally {
        await context.close();
    }
});

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The site copied as it is into a folder of any static host: a school's web
// space deep in its tree, which knows no type for WebAssembly and sends the
// module as application/octet-stream. The page still plays, and still works
// offline.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, serveSite } from './support/site.mjs';
import { nativeSeries } from './support/native.mjs';
import { closeMessage, gotoSeries, newSystem, openPage, solve } from './support/pupil.mjs';

let browser;
let host;
before(async () => {
    host = await serveSite(undefined, { folder: '/college/maths/4e/trevane/', untyped: ['.wasm'] });
    browser = await launchBrowser();
});
after(async () => {
    await browser?.close();
    await host?.close();
});

test('in a folder of a host that knows no WebAssembly type, online then offline', async () => {
    const seed = 7;
    const [first] = await nativeSeries(seed, 1);
    const { context, page } = await openPage(browser, host.url, { seed });
    try {
        assert.match(page.url(), /\/college\/maths\/4e\/trevane\/index\.html\?serie=7$/);
        assert.deepEqual(await newSystem(page), { eq1: first.eq1, eq2: first.eq2 });
        await solve(page, first);
        await closeMessage(page);

        await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve));
            return registration.scope;
        }).then((scope) => assert.equal(new URL(scope).pathname, '/college/maths/4e/trevane/'));
        await context.setOffline(true);
        await gotoSeries(page, host.url, { seed });
        assert.deepEqual(await newSystem(page), { eq1: first.eq1, eq2: first.eq2 });
    } finally {
        await context.close();
    }
});

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three browser engines behind one small driver, so that one scenario
// runs in each: Chromium through playwright-core, Firefox ESR through
// puppeteer-core over WebDriver BiDi, and WebKitGTK through its W3C WebDriver
// server (WebKitWebDriver, under an Xvfb of its own) spoken to with fetch().
// All from Debian; nothing is downloaded.
//
// A page offers: goto, reload, evaluate(fn, ...args) (fn's source runs in
// the page, its arguments as JSON), click, tap, focus, press, type, fill,
// screenshot and frame(selector), the same page seen inside one of its frames.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { chromiumArguments, chromiumPath } from './site.mjs';

export const engineNames = ['chromium', 'firefox', 'webkit'];

const firefoxPath = () => process.env.FIREFOX_PATH ?? '/usr/bin/firefox-esr';
const webkitDriverPath = () => process.env.WEBKIT_DRIVER_PATH ?? '/usr/bin/WebKitWebDriver';
const miniBrowserPath = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// The program an engine needs, or why it cannot run here.
export function engineMissing(name) {
    const needed = { chromium: [chromiumPath()], firefox: [firefoxPath()],
        webkit: [webkitDriverPath(), miniBrowserPath, '/usr/bin/Xvfb'] }[name];
    const absent = needed.filter((file) => !existsSync(file));
    return absent.length ? `${absent.join(', ')} not installed` : null;
}

// The source of a call of fn with args, as an expression every engine takes.
function callSource(fn, args) {
    return `(${fn.toString()})(...${JSON.stringify(args)})`;
}

// Long enough for a shared machine under load; only a failure waits it out.
const waitLimit = 30_000;

// Polls the page until fn(...args) gives something true, and returns it.
// A page being replaced (a reload, a navigation) may refuse a script for a
// moment: that counts as not yet.
async function waitFor(target, fn, args, what) {
    const end = Date.now() + waitLimit;
    for (;;) {
        let value;
        let refused;
        try {
            value = await target.evaluate(fn, ...args);
        } catch (error) {
            refused = error;
        }
        if (value)
            return value;
        if (Date.now() > end)
            assert.fail(`waited ${waitLimit / 1000} s for ${what ?? fn.toString()}${refused ? `: ${refused.message}` : ''}`);
        await new Promise((resolve) => setTimeout(resolve, 40));
    }
}

// What every page has on top of its engine's few commands.
function withCommon(target) {
    target.waitFor = (fn, args = [], what) => waitFor(target, fn, args, what);
    // A pointer reaches only what is shown: waited for first, as a person
    // waits for the page to show the control, then scrolled to, out from
    // under what the page keeps at the screen's edges (its scroll-padding).
    for (const name of ['click', 'tap']) {
        const act = target[name];
        target[name] = async (selector) => {
            await target.waitFor((selector) => {
                const node = document.querySelector(selector);
                const shown = !!node && node.getClientRects().length > 0 && !node.closest('[hidden]');
                if (shown)
                    node.scrollIntoView({ block: 'nearest' });
                return shown;
            }, [selector], `${selector} shown`);
            await act(selector);
        };
    }
    // Focuses the field, selects what it holds, and types text over it, as
    // a pupil who selects all and types.
    target.fill = async (selector, text) => {
        await target.focus(selector);
        await target.evaluate((selector) => document.querySelector(selector).select(), selector);
        if (text === '')
            await target.press('Backspace');
        else
            await target.type(text);
    };
    return target;
}

// ---- Chromium (playwright-core) and Firefox (puppeteer-core) -------------

// A page or frame of playwright or puppeteer, whose commands are alike.
function scriptedTarget(page, frame, { keyboard, screenshot }) {
    const target = {
        evaluate: (fn, ...args) => frame.evaluate(callSource(fn, args)),
        click: (selector) => frame.click(selector),
        tap: (selector) => frame.tap(selector),
        focus: (selector) => frame.focus(selector),
        press: (key) => keyboard.press(key === 'Space' ? ' ' : key),
        type: (text) => keyboard.type(text),
        screenshot,
        async frame(selector) {
            const handle = await frame.waitForSelector(selector);
            return scriptedTarget(page, await handle.contentFrame(), { keyboard, screenshot });
        },
    };
    return withCommon(target);
}

async function chromiumEngine() {
    const browser = await chromium.launch({ executablePath: chromiumPath(), args: chromiumArguments, headless: true });
    return {
        name: 'chromium',
        async newPage({ width = 1280, height = 800, touch = false } = {}) {
            const context = await browser.newContext({ viewport: { width, height }, locale: 'fr-FR',
                hasTouch: touch, isMobile: touch, deviceScaleFactor: touch ? 2 : 1 });
            return pageTarget(await context.newPage(), context);
        },
        close: () => browser.close(),
    };
}

// A page of Playwright's or of Puppeteer's, which drive it alike, in its
// own context, closed with it.
function pageTarget(page, context) {
    const target = scriptedTarget(page, page.mainFrame(), {
        keyboard: page.keyboard,
        screenshot: (path) => page.screenshot({ path }),
    });
    target.goto = (url) => page.goto(url);
    target.reload = () => page.reload();
    target.close = () => context.close();
    return target;
}

async function firefoxEngine() {
    const browser = await puppeteer.launch({
        browser: 'firefox', executablePath: firefoxPath(), headless: true,
        extraPrefsFirefox: { 'intl.accept_languages': 'fr-FR', 'intl.locale.requested': 'fr-FR' },
    });
    return {
        name: 'firefox',
        async newPage({ width = 1280, height = 800, touch = false } = {}) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            await page.setViewport({ width, height, hasTouch: touch, isMobile: touch, deviceScaleFactor: touch ? 2 : 1 });
            return pageTarget(page, context);
        },
        close: () => browser.close(),
    };
}

// ---- WebKitGTK (WebKitWebDriver) ------------------------------------------

// Xvfb and the WebDriver server, with the browser it starts, end with the
// tests, even when the test runner stops them at a timeout (SIGTERM).
const children = new Set();
function spawnOwned(command, args, options) {
    const child = spawn(command, args, { ...options, detached: true });
    children.add(child);
    child.once('exit', () => children.delete(child));
    return child;
}
function stopOwned(child) {
    try {
        process.kill(-child.pid, 'SIGTERM');
    } catch {
        // Gone already.
    }
}
process.once('exit', () => children.forEach(stopOwned));
for (const [signal, code] of [['SIGTERM', 143], ['SIGINT', 130]])
    process.once(signal, () => process.exit(code));

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// An X server for MiniBrowser's window: TREVANE_TEST_DISPLAY's number when
// set, otherwise the first free one, which Xvfb reports itself.
async function startXvfb() {
    const fixed = process.env.TREVANE_TEST_DISPLAY;
    const args = ['-screen', '0', '1600x1200x24', '-nolisten', 'tcp'];
    const child = spawnOwned('Xvfb', fixed ? [`:${fixed.replace(/^:/, '')}`, ...args] : ['-displayfd', '1', ...args],
        { stdio: ['ignore', 'pipe', 'ignore'] });
    const display = fixed ? `:${fixed.replace(/^:/, '')}` : await new Promise((resolve, reject) => {
        let out = '';
        child.stdout.on('data', (chunk) => {
            out += chunk;
            if (out.includes('\n'))
                resolve(`:${out.trim()}`);
        });
        child.once('exit', () => reject(new Error('Xvfb did not start')));
    });
    if (fixed)
        await new Promise((resolve) => setTimeout(resolve, 500));
    return { display, stop: () => stopOwned(child) };
}

const webDriverKeys = {
    Tab: '\uE004', Enter: '\uE007', Space: ' ', Backspace: '\uE003', Escape: '\uE00C',
    ArrowDown: '\uE015', ArrowUp: '\uE013', ArrowLeft: '\uE012', ArrowRight: '\uE014',
};

const elementKey = 'element-6066-11e4-a52e-4f735466cecf';

async function webkitEngine() {
    const xvfb = await startXvfb();
    const port = await freePort();
    const driver = spawnOwned(webkitDriverPath(), [`--port=${port}`],
        { stdio: 'ignore', env: { ...process.env, DISPLAY: xvfb.display } });
    const base = `http://127.0.0.1:${port}`;
    async function call(method, path, body) {
        for (let attempt = 0; ; ++attempt) {
            try {
                const response = await fetch(base + path, {
                    method, headers: { 'Content-Type': 'application/json' },
                    body: body === undefined ? undefined : JSON.stringify(body),
                });
                const { value } = await response.json();
                if (!response.ok)
                    throw Object.assign(new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`),
                        { webdriver: true });
                return value;
            } catch (error) {
                // Only the driver still starting is waited for.
                if (error.webdriver || attempt > 50)
                    throw error;
                await new Promise((resolve) => setTimeout(resolve, 100));
            }
        }
    }
    // WebKitWebDriver serves one session at a time: one for the engine, and
    // each new page starts it over on a blank document.
    const { sessionId } = await call('POST', '/session', { capabilities: { alwaysMatch: {
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowserPath, args: ['--automation'] },
    } } });
    const session = `/session/${sessionId}`;
    await call('POST', `${session}/window/rect`, { x: 0, y: 0, width: 1280, height: 900 });

    // The frame chain commands go to (selectors from the top); switched to
    // again only when another target speaks.
    let current = null;
    async function enter(chain) {
        const key = JSON.stringify(chain);
        if (current === key)
            return;
        await call('POST', `${session}/frame`, { id: null });
        for (const selector of chain)
            await call('POST', `${session}/frame`, { id: await find(selector) });
        current = key;
    }
    async function find(selector) {
        return call('POST', `${session}/element`, { using: 'css selector', value: selector });
    }
    const keyActions = (keys) => call('POST', `${session}/actions`, { actions: [{ type: 'key', id: 'keyboard',
        actions: keys.flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]) }] });

    // The size of the page's frame in the viewer, set by newPage.
    let size = null;

    function target(chain) {
        const run = async (fn, args) => {
            await enter(chain);
            const result = await call('POST', `${session}/execute/async`, {
                script: `const done = arguments[arguments.length - 1];
                    Promise.resolve().then(() => ${callSource(fn, args)})
                        .then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));`,
                args: [],
            });
            if (result?.error)
                throw new Error(`in WebKit: ${result.error}`);
            return result?.value;
        };
        const element = async (selector) => {
            await enter(chain);
            return find(selector);
        };
        const page = {
            evaluate: (fn, ...args) => run(fn, args),
            async click(selector) {
                // WebKit reveals a newly focused element at its next frame,
                // not at once: a click whose point WebKitWebDriver measured
                // before that scroll lands on whatever the scroll brought
                // there (after a box closes and gives the focus back, say).
                // The page's pending scrolls are let happen, then the element
                // is brought into view, as a pupil's eyes would follow it.
                await run(async (selector) => {
                    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
                    await frame();
                    await frame();
                    document.querySelector(selector).scrollIntoView({ block: 'center' });
                    await frame();
                    await frame();
                }, [selector]);
                const el = await element(selector);
                await call('POST', `${session}/element/${el[elementKey]}/click`, {});
            },
            async tap(selector) {
                const el = await element(selector);
                await call('POST', `${session}/actions`, { actions: [{ type: 'pointer', id: 'finger',
                    parameters: { pointerType: 'touch' }, actions: [
                        { type: 'pointerMove', origin: el, x: 0, y: 0 },
                        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] });
                await call('DELETE', `${session}/actions`);
            },
            focus: (selector) => run((selector) => document.querySelector(selector).focus(), [selector]),
            press: (key) => keyActions([webDriverKeys[key] ?? key]),
            type: (text) => keyActions([...text]),
            // The whole window, taken from inside the page's frame (a shot
            // of the frame element alone comes out blank); cut down to the
            // frame where ImageMagick is at hand.
            async screenshot(path) {
                await enter(chain);
                writeFileSync(path, Buffer.from(await call('GET', `${session}/screenshot`), 'base64'));
                if (chain.length === 1 && size && existsSync('/usr/bin/convert'))
                    execFileSync('convert', [path, '-crop', `${size.width}x${size.height}+0+0`, '+repage', path]);
            },
            frame: async (selector) => {
                await page.waitFor((selector) => !!document.querySelector(selector), [selector], selector);
                return target([...chain, selector]);
            },
        };
        return withCommon(page);
    }

    return {
        name: 'webkit',
        // MiniBrowser's window cannot be narrower than its toolbar: the page
        // is shown at the size asked in a frame of the viewer page the site
        // serves (viewerPath), and driven inside it. The frame is the
        // page's viewport, as a phone's screen is.
        async newPage({ width = 1280, height = 800 } = {}) {
            size = { width, height };
            await enter([]);
            await call('POST', `${session}/url`, { url: 'about:blank' });
            let inner = target([]);
            const page = {
                async goto(url) {
                    // A page opened as a file has the viewer beside it, a file too.
                    const view = new URL(url.startsWith('file:') ? viewerFile : viewerPath, url);
                    view.search = new URLSearchParams({ width, height, src: url }).toString();
                    await enter([]);
                    await call('POST', `${session}/url`, { url: view.href });
                    inner = await target([]).frame('#view');
                    await inner.waitFor(() => document.readyState === 'complete');
                },
                reload: () => inner.evaluate(() => { setTimeout(() => location.reload()); }),
                close: async () => {
                    await enter([]);
                    await call('POST', `${session}/url`, { url: 'about:blank' });
                },
            };
            for (const name of ['evaluate', 'click', 'tap', 'focus', 'press', 'type', 'fill', 'screenshot', 'frame', 'waitFor'])
                page[name] = (...args) => inner[name](...args);
            return page;
        },
        async close() {
            await call('DELETE', session).catch(() => {});
            stopOwned(driver);
            xvfb.stop();
        },
    };
}

// The viewer page a WebKit page of a given size is shown in: one frame of
// exactly that size, loading the address given.
export const viewerPath = '/engine-viewer.html';
export const viewerFile = 'engine-viewer.html';
export const viewerPage = `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>viewer</title>
<style>html, body { margin: 0; } iframe { border: 0; display: block; }</style></head>
<body><iframe id="view" title="page"></iframe>
<script>
const query = new URLSearchParams(location.search);
const frame = document.getElementById('view');
frame.style.width = query.get('width') + 'px';
frame.style.height = query.get('height') + 'px';
frame.src = query.get('src');
</script></body></html>`;

const launchers = { chromium: chromiumEngine, firefox: firefoxEngine, webkit: webkitEngine };

export async function launchEngine(name) {
    return launchers[name]();
}

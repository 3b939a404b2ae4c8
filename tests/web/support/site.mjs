// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built site served on a free loopback port, and Debian's Chromium driven
// by playwright-core: what every browser test starts from.
import { createServer } from 'node:http';
import { gzipSync } from 'node:zlib';
import { readFile, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const repositoryRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

// scripts/web --build writes the site here; TREVANE_WEB_SITE points elsewhere.
export function siteDirectory() {
    const dir = process.env.TREVANE_WEB_SITE ?? path.join(repositoryRoot, 'build-web', 'site');
    if (!existsSync(path.join(dir, 'index.html')))
        throw new Error(`no site in ${dir}: run scripts/web --build first`);
    return dir;
}

const contentTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.wasm': 'application/wasm',
    '.svg': 'image/svg+xml',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
    '.txt': 'text/plain; charset=utf-8',
    '.woff2': 'font/woff2',
};

const compressed = ['.html', '.js', '.mjs', '.css', '.json', '.webmanifest', '.svg', '.wasm', '.txt'];

// Serves dir as a plain static host would (no caching headers of its own, so
// the service worker is what keeps the page offline). Options: pages, a map
// of a path to an HTML text served besides the site's files; folder, where
// the site lies on the host ('/' by default, '/classe/maths/' say); and
// untyped, the extensions the host has no type for and sends as
// application/octet-stream (an older host's '.wasm', say); headers, sent with
// every file of the site (a host's Content-Security-Policy, say); held, a map
// of a path to { text, at }: a page sent up to the first `at` in its text,
// the rest once release(path) is called, as a slow network sends a long page;
// validators, Last-Modified (the file's time) and ETag sent with each file and
// a 304 to a request that has them, as Apache and nginx do by default.
// Text and the module go gzipped to a browser that takes it, as hosts
// usually send them.
export async function serveSite(dir = siteDirectory(), { pages = {}, folder = '/', untyped = [], headers: extra = {}, held = {}, validators = false } = {}) {
    const root = path.resolve(dir);
    let offline = false;
    const waiting = new Map();
    const server = createServer(async (request, response) => {
        if (offline) {
            request.socket.destroy();
            return;
        }
        const url = new URL(request.url, 'http://127.0.0.1');
        let pathname = decodeURIComponent(url.pathname);
        if (pathname in pages) {
            response.writeHead(200, { 'Content-Type': contentTypes['.html'] });
            response.end(pages[pathname]);
            return;
        }
        if (pathname in held) {
            const { text, at } = held[pathname];
            const cut = text.indexOf(at);
            if (cut < 0)
                throw new Error(`${pathname}: no ${at} to hold the page at`);
            response.writeHead(200, { 'Content-Type': contentTypes['.html'] });
            response.write(text.slice(0, cut));
            new Promise((resolve) => waiting.set(pathname, resolve)).then(() => response.end(text.slice(cut)));
            return;
        }
        try {
            if (!pathname.startsWith(folder))
                throw new Error('outside the site');
            pathname = '/' + pathname.slice(folder.length);
            if (pathname.endsWith('/'))
                pathname += 'index.html';
            const file = path.resolve(root, '.' + pathname);
            const info = file.startsWith(root + path.sep) ? await stat(file) : null;
            if (!info?.isFile())
                throw new Error('not a file');
            let body = await readFile(file);
            const extension = path.extname(file);
            const type = untyped.includes(extension) ? 'application/octet-stream'
                : contentTypes[extension] ?? 'application/octet-stream';
            const headers = { 'Content-Type': type, ...extra };
            if (validators) {
                const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
                const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
                headers['Last-Modified'] = modified.toUTCString();
                headers.ETag = tag;
                const since = request.headers['if-modified-since'];
                if (request.headers['if-none-match'] === tag
                    || (!request.headers['if-none-match'] && since && new Date(since) >= modified)) {
                    response.writeHead(304, headers);
                    response.end();
                    return;
                }
            }
            if (compressed.includes(extension) && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
                body = gzipSync(body);
                headers['Content-Encoding'] = 'gzip';
                headers.Vary = 'Accept-Encoding';
            }
            headers['Content-Length'] = body.length;
            response.writeHead(200, headers);
            response.end(request.method === 'HEAD' ? undefined : body);
        } catch {
            response.writeHead(404, { 'Content-Type': contentTypes['.txt'] });
            response.end('not found\n');
        }
    });
    await new Promise((resolve, reject) => {
        server.once('error', reject);
        server.listen(0, '127.0.0.1', resolve);
    });
    const { port } = server.address();
    return {
        url: `http://127.0.0.1:${port}${folder}`,
        // The host gone, as a pupil's network is: every request cut off,
        // in whatever browser asks.
        setOffline(value) {
            offline = value;
            if (value)
                server.closeAllConnections();
        },
        // The rest of a held page, sent.
        release(pathname) {
            waiting.get(pathname)?.();
            waiting.delete(pathname);
        },
        close: () => new Promise((resolve) => {
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}

// Without the background-networking flags Chromium keeps knocking on hosts
// that this machine's closed network refuses.
export const chromiumArguments = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
];

export function chromiumPath() {
    return process.env.CHROME_PATH ?? '/usr/bin/chromium';
}

export function launchBrowser() {
    return chromium.launch({ executablePath: chromiumPath(), args: chromiumArguments, headless: true });
}

// One served site and one browser for a test file, closed in its after().
export async function startSession() {
    const site = await serveSite();
    const browser = await launchBrowser();
    return {
        site,
        browser,
        async close() {
            await browser.close();
            await site.close();
        },
    };
}

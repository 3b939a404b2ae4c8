// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The panel's QR code, read back by zbarimg (Debian's zbar-tools) as a phone
// would read it: each version at its fullest, a series' link, a text too
// long, and the code the panel shows, from a screenshot of the page.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { MAX_VERSION, capacity, qrModules } from '../../web/site/qr.js';
import { launchBrowser, serveSite } from './support/site.mjs';

// In CI zbar-tools is installed by scripts/web-test: missing, it fails there.
const noZbar = !existsZbar() && !process.env.CI && 'zbarimg not installed';

// What zbarimg reads in an image: the text of its one QR code.
function readQr(file) {
    return execFileSync('zbarimg', ['--raw', '-q', '-Sdisable', '-Sqrcode.enable', file],
        { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).replace(/\n$/, '');
}

// The symbol as a grey image, 4 pixels a module, with its quiet zone.
function pgm(modules) {
    const scale = 4;
    const side = (modules.length + 8) * scale;
    const pixels = Buffer.alloc(side * side, 255);
    modules.forEach((row, y) => row.forEach((dark, x) => {
        if (!dark)
            return;
        for (let dy = 0; dy < scale; ++dy)
            pixels.fill(0, ((y + 4) * scale + dy) * side + (x + 4) * scale, ((y + 4) * scale + dy) * side + (x + 5) * scale);
    }));
    return Buffer.concat([Buffer.from(`P5 ${side} ${side} 255\n`), pixels]);
}

const link = 'https://college.example/maths/trevane/index.html?serie=4294967295&nombre=60&niveau=1';
const texts = [link, ...Array.from({ length: MAX_VERSION }, (_, k) =>
    `https://example.org/${'serie=42&nombre=10&'.repeat(12)}`.slice(0, capacity(k + 1)))];

test('every version at its fullest, and a series\' link, read back by zbarimg', { skip: noZbar }, () => {
    const folder = mkdtempSync(path.join(tmpdir(), 'trevane-qr-'));
    try {
        for (const [k, text] of texts.entries()) {
            const modules = qrModules(text);
            const file = path.join(folder, `${k}.pgm`);
            writeFileSync(file, pgm(modules));
            assert.equal(readQr(file), text, `${text.length} bytes`);
            // The smallest version that holds it: 21 modules a side for version 1, 4 more each.
            const version = (modules.length - 17) / 4;
            assert.ok(capacity(version) >= text.length && (version === 1 || capacity(version - 1) < text.length),
                `${text.length} bytes in version ${version}`);
        }
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});

test('a text longer than version 10 holds has no code', () => {
    assert.equal(capacity(MAX_VERSION), 213);
    assert.equal(qrModules('x'.repeat(214)), null);
    assert.equal(qrModules('x'.repeat(213)).length, 57);
});

test('the panel shows the link of the series as a code a phone reads', { skip: noZbar }, async () => {
    const site = await serveSite();
    const browser = await launchBrowser();
    const folder = mkdtempSync(path.join(tmpdir(), 'trevane-qr-'));
    try {
        const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
        await page.goto(`${site.url}index.html?serie=4294967295&nombre=60&niveau=1`);
        await page.locator('#enseignant-lien').click();
        await page.locator('#enseignant[open]').waitFor();
        const link = await page.locator('#enseignant-url').inputValue();
        assert.match(link, /\/index\.html\?serie=4294967295&nombre=60&niveau=1$/);
        const code = page.getByRole('img', { name: 'Code QR à scanner pour ouvrir la série' });
        const shot = path.join(folder, 'panel.png');
        await code.screenshot({ path: shot });
        assert.equal(readQr(shot), link);
        // Another series, another code.
        await page.locator('#enseignant-serie').fill('42');
        await code.screenshot({ path: shot });
        assert.equal(readQr(shot), link.replace('4294967295', '42'));
    } finally {
        rmSync(folder, { recursive: true, force: true });
        await browser.close();
        await site.close();
    }
});

function existsZbar() {
    try {
        execFileSync('zbarimg', ['--version'], { stdio: 'ignore' });
        return true;
    } catch {
        return false;
    }
}

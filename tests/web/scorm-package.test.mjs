// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORM package made in node: its manifest read back, its files, its
// bytes the same in every time zone, and the series it refuses.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { unzipSync, strFromU8 } from 'fflate';

import { prepareSite, packSite } from '../../web/scorm.mjs';
import {
    checkSeries, makeManifest, launchHref, packageFileName, worksheetCommand, seriesQuery,
} from '../../web/site/scorm-package.js';

const cli = fileURLToPath(new URL('../../web/scorm.mjs', import.meta.url));

// A small site as the build leaves it: a page, a module, a file in a folder.
function smallSite() {
    const site = mkdtempSync(join(tmpdir(), 'trevane-site-'));
    writeFileSync(join(site, 'index.html'), '<!doctype html><title>Trevane</title>');
    writeFileSync(join(site, 'trevane.wasm'), new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]));
    mkdirSync(join(site, 'icons'));
    writeFileSync(join(site, 'icons', 'icon-192.png'), 'png');
    prepareSite(site);
    return site;
}

// The manifest's parts this package relies on, read with patterns: the
// browser test reads the same with a real XML parser.
function readManifest(xml) {
    const attributes = (tag) => Object.fromEntries(
        [...tag.matchAll(/([\w:]+)="([^"]*)"/g)].map((m) => [m[1], m[2].replace(/&amp;/g, '&')]));
    const resources = [...xml.matchAll(/<resource\s[^>]*>/g)].map((m) => attributes(m[0]));
    return {
        schema: xml.match(/<schema>(.*)<\/schema>/)[1],
        schemaversion: xml.match(/<schemaversion>(.*)<\/schemaversion>/)[1],
        resources,
        files: [...xml.matchAll(/<file href="([^"]*)"\/>/g)].map((m) => m[1]),
        item: attributes(xml.match(/<item\s[^>]*>/)[0]),
        organizations: attributes(xml.match(/<organizations\s[^>]*>/)[0]),
    };
}

test('the package of a series: manifest at the root, every file of the site', async () => {
    const site = smallSite();
    try {
        const entries = unzipSync(await packSite(site, 42, 2));
        const names = Object.keys(entries);
        assert.equal(names[0], 'imsmanifest.xml');
        const manifest = readManifest(strFromU8(entries['imsmanifest.xml']));
        assert.equal(manifest.schema, 'ADL SCORM');
        assert.equal(manifest.schemaversion, '1.2');
        assert.equal(manifest.resources.length, 1);
        const [sco] = manifest.resources;
        assert.equal(sco['adlcp:scormtype'], 'sco');
        assert.equal(sco.href, 'index.html?serie=42&nombre=2');
        assert.equal(manifest.item.identifierref, sco.identifier);
        assert.equal(manifest.organizations.default, 'trevane');
        assert.ok(names.includes(sco.href.split('?')[0]), 'the launch file is in the zip');
        const siteFiles = ['icons/icon-192.png', 'index.html', 'scorm-files.txt',
            'trevane.wasm', 'vendor/fflate.js'];
        assert.deepEqual(manifest.files, siteFiles);
        assert.deepEqual(names.slice(1), siteFiles);
        assert.deepEqual([...entries['trevane.wasm']], [0, 97, 115, 109, 1, 0, 0, 0]);
        assert.equal(strFromU8(entries['vendor/fflate.js']),
            readFileSync(join(site, 'vendor', 'fflate.js'), 'utf8'));
    } finally {
        rmSync(site, { recursive: true });
    }
});

test('the same series gives the same bytes, in any time zone', async () => {
    const site = smallSite();
    try {
        const here = await packSite(site, 4294967295, 60);
        const out = join(site, '..', `${site.split('/').pop()}.zip`);
        for (const zone of ['UTC', 'Pacific/Auckland', 'America/Los_Angeles']) {
            execFileSync('node', [cli, 'pack', site, out, '4294967295', '60'],
                { env: { ...process.env, TZ: zone } });
            assert.deepEqual(new Uint8Array(readFileSync(out)), here, zone);
        }
        rmSync(out);
        assert.notDeepEqual(await packSite(site, 4294967295, 59), here);
    } finally {
        rmSync(site, { recursive: true });
    }
});

test('a site changed after it was prepared is refused', async () => {
    const site = smallSite();
    try {
        writeFileSync(join(site, 'late.js'), '');
        await assert.rejects(packSite(site, 1, 1), /does not list the site's files/);
    } finally {
        rmSync(site, { recursive: true });
    }
});

test('series out of range are refused, by the module and by the command', () => {
    const site = smallSite();
    try {
        const cases = [
            [-1, 10, /La série/], [4294967296, 10, /La série/], [1.5, 10, /La série/],
            [1, 0, /Le nombre de systèmes/], [1, 61, /Le nombre de systèmes/],
            [1, 10, /Le niveau/, 0], [1, 10, /Le niveau/, 3],
            [1, 10, /Le mode/, 2, 'libres'], [1, 10, /Le mode/, 2, ''],
        ];
        for (const [seed, count, message, level, mode] of cases) {
            assert.throws(() => checkSeries(seed, count, level, mode), message);
            const run = spawnSync('node', [cli, 'pack', site, join(site, 'x.zip'), String(seed),
                String(count), ...(level === undefined ? [] : [String(level)]),
                ...(mode === undefined ? [] : [mode])],
            { encoding: 'utf8' });
            assert.equal(run.status, 1, `${seed} ${count} ${level} ${mode}`);
        }
        assert.doesNotThrow(() => checkSeries(0, 1));
        assert.doesNotThrow(() => checkSeries(4294967295, 60));
    } finally {
        rmSync(site, { recursive: true });
    }
});

test('scripts/web refuses a series out of range before building anything', () => {
    const script = fileURLToPath(new URL('../../scripts/web', import.meta.url));
    const cases = [
        [['--scorm'], '--scorm needs a value'],
        [['--scorm', 'x.zip', '--count', '0'], '--count wants a number from 1 to 60'],
        [['--scorm', 'x.zip', '--count', '61'], '--count wants a number from 1 to 60'],
        [['--scorm', 'x.zip', '--count', 'dix'], '--count wants a number from 1 to 60'],
        [['--scorm', 'x.zip', '--seed', '4294967296'], '--seed wants a number from 0 to 4294967295'],
        [['--scorm', 'x.zip', '--seed', '-1'], '--seed wants a number from 0 to 4294967295'],
        [['--scorm', 'x.zip', '--level', '3'], '--level wants 1 or 2'],
        [['--scorm', 'x.zip', '--mode', 'guidé'], '--mode wants guide or libre'],
        [['--seed', '3'], '--seed, --count, --level and --mode go with --scorm'],
        [['--level', '1'], '--seed, --count, --level and --mode go with --scorm'],
        [['--mode', 'libre'], '--seed, --count, --level and --mode go with --scorm'],
    ];
    for (const [args, message] of cases) {
        const run = spawnSync(script, args, { encoding: 'utf8' });
        assert.equal(run.status, 2, args.join(' '));
        assert.equal(run.stderr.trim(), `scripts/web: ${message}`);
    }
});

test('the texts that name a series agree', () => {
    assert.equal(seriesQuery(42, 10), 'serie=42&nombre=10');
    assert.equal(launchHref(42, 10), 'index.html?serie=42&nombre=10');
    assert.equal(worksheetCommand(42, 10), 'trevane --worksheet fiche.pdf --seed 42 --count 10');
    // The organization and its item each with a title of its own, as
    // Moodle's table of contents shows them one under the other.
    for (const [count, organization, item] of [
        [1, 'Trevane : série 42, niveau 2, 1 système', 'Résoudre 1 système par substitution'],
        [10, 'Trevane : série 42, niveau 2, 10 systèmes', 'Résoudre 10 systèmes par substitution'],
    ]) {
        const titles = [...makeManifest(42, count, ['index.html']).matchAll(/<title>([^<]*)<\/title>/g)]
            .map((m) => m[1]);
        assert.deepEqual(titles, [organization, item]);
    }
    assert.equal(packageFileName(42, 10), 'trevane-serie-42-10.zip');
    // Level 1 goes into every name of the series; level 2, the usual one, is
    // what a name without a level means.
    assert.equal(seriesQuery(42, 10, 1), 'serie=42&nombre=10&niveau=1');
    assert.equal(launchHref(42, 10, 1), 'index.html?serie=42&nombre=10&niveau=1');
    assert.equal(worksheetCommand(42, 10, 1),
        'trevane --worksheet fiche.pdf --seed 42 --count 10 --niveau 1');
    assert.equal(packageFileName(42, 10, 1), 'trevane-serie-42-10-niveau-1.zip');
    const gentle = readManifest(makeManifest(42, 3, ['index.html'], 1));
    assert.equal(gentle.resources[0].href, 'index.html?serie=42&nombre=3&niveau=1');
    assert.match(makeManifest(42, 3, ['index.html'], 1),
        /<title>Trevane : série 42, niveau 1, 3 systèmes<\/title>/);
    assert.match(makeManifest(42, 3, ['index.html'], 1), /identifier="trevane-serie-42-3-niveau-1"/);
    assert.throws(() => makeManifest(42, 1, ['page.html']), /no index.html/);
});

test('the package of a level 1 series launches the page at level 1', async () => {
    const site = smallSite();
    try {
        // Beside the site, which must hold only what it lists.
        const out = `${site}-niveau1.zip`;
        execFileSync('node', [cli, 'pack', site, out, '42', '2', '1']);
        const entries = unzipSync(new Uint8Array(readFileSync(out)));
        const manifest = readManifest(strFromU8(entries['imsmanifest.xml']));
        assert.equal(manifest.resources[0].href, 'index.html?serie=42&nombre=2&niveau=1');
        assert.deepEqual(unzipSync(await packSite(site, 42, 2, 1)), entries);
        rmSync(out);
    } finally {
        rmSync(site, { recursive: true });
    }
});

test('the package in the free mode launches the page in the free mode', async () => {
    const site = smallSite();
    try {
        const out = `${site}-libre.zip`;
        execFileSync('node', [cli, 'pack', site, out, '42', '2', '1', 'libre']);
        const entries = unzipSync(new Uint8Array(readFileSync(out)));
        const xml = strFromU8(entries['imsmanifest.xml']);
        const manifest = readManifest(xml);
        assert.equal(manifest.resources[0].href, 'index.html?serie=42&nombre=2&niveau=1&mode=libre');
        assert.match(xml, /identifier="trevane-serie-42-2-niveau-1-libre"/);
        assert.deepEqual([...xml.matchAll(/<title>([^<]*)<\/title>/g)].map((m) => m[1]),
            ['Trevane : série 42, niveau 1, 2 systèmes, mode libre', 'Résoudre 2 systèmes, en écrivant chaque ligne']);
        assert.deepEqual(unzipSync(await packSite(site, 42, 2, 1, 'libre')), entries);
        rmSync(out);
        // The guided drill, the default, is the package made before there was a free mode.
        assert.deepEqual(unzipSync(await packSite(site, 42, 2, 2, 'guide')), unzipSync(await packSite(site, 42, 2)));
    } finally {
        rmSync(site, { recursive: true });
    }
    assert.equal(seriesQuery(42, 10, 2, 'libre'), 'serie=42&nombre=10&mode=libre');
    assert.equal(launchHref(42, 10, 2, 'guide'), 'index.html?serie=42&nombre=10');
    assert.equal(packageFileName(42, 10, 2, 'libre'), 'trevane-serie-42-10-libre.zip');
    assert.equal(packageFileName(42, 10, 1, 'libre'), 'trevane-serie-42-10-niveau-1-libre.zip');
});

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// scripts/release: the folder a teacher downloads, each file checked as its
// user would take it (the sums, the single page, the site unzipped, the
// SCORM package's manifest, the .deb's version), and a folder it must not empty.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { strFromU8, unzipSync } from 'fflate';
import { repositoryRoot, siteDirectory } from './support/site.mjs';

const release = path.join(repositoryRoot, 'scripts', 'release');
const version = /^ {4}VERSION ([0-9.]+)$/m.exec(readFileSync(path.join(repositoryRoot, 'CMakeLists.txt'), 'utf8'))[1];
// The .deb from the build tree of the program the web tests run, as the
// packaging test does, rather than a Release build of its own.
const program = process.env.TREVANE_PROGRAM;
const buildTree = program && path.dirname(path.dirname(program));
const noTree = !buildTree || !existsSync(path.join(buildTree, 'CPackConfig.cmake'))
    ? 'no build tree with CPackConfig.cmake (TREVANE_PROGRAM)' : false;

function filesUnder(dir) {
    return readdirSync(dir, { recursive: true, withFileTypes: true }).filter((entry) => entry.isFile())
        .map((entry) => path.relative(dir, path.join(entry.parentPath ?? entry.path, entry.name)).split(path.sep).join('/'))
        .sort();
}

test('scripts/release makes the folder: trevane.html, the site, a SCORM package, the .deb and their sums', { skip: noTree }, () => {
    const folder = mkdtempSync(path.join(tmpdir(), 'trevane-release-'));
    try {
        const out = path.join(folder, `trevane-${version}`);
        execFileSync(release, ['--out', out, '--build', buildTree], { stdio: ['ignore', 'ignore', 'inherit'] });
        const names = readdirSync(out).sort();
        const deb = names.find((name) => name.startsWith(`trevane_${version}_`) && name.endsWith('.deb'));
        assert.ok(deb, names.join(' '));
        assert.deepEqual(names, ['SHA256SUMS', deb, `trevane-serie-42-10.zip`, `trevane-site-${version}.zip`, 'trevane.html'].sort());

        // The sums, as a teacher checks a download.
        const checked = execFileSync('sha256sum', ['--check', '--strict', 'SHA256SUMS'], { cwd: out, encoding: 'utf8' });
        assert.equal(checked.trim().split('\n').length, 4, checked);

        const site = siteDirectory();
        assert.ok(readFileSync(path.join(out, 'trevane.html')).equals(readFileSync(path.join(site, '..', 'trevane.html'))));

        // The site's zip: one folder, trevane/, with every file of the built site, byte for byte.
        const entries = unzipSync(new Uint8Array(readFileSync(path.join(out, `trevane-site-${version}.zip`))));
        const files = filesUnder(site);
        assert.ok(files.includes('index.html') && files.includes('sw.js'), files.join(' '));
        assert.deepEqual(Object.keys(entries).sort(), files.map((file) => `trevane/${file}`));
        for (const file of files)
            assert.ok(Buffer.from(entries[`trevane/${file}`]).equals(readFileSync(path.join(site, file))), file);

        const scorm = unzipSync(new Uint8Array(readFileSync(path.join(out, 'trevane-serie-42-10.zip'))));
        assert.match(strFromU8(scorm['imsmanifest.xml']), /adlcp:scormtype="sco" href="index\.html\?serie=42&amp;nombre=10"/);
        assert.ok(Buffer.from(scorm['index.html']).equals(readFileSync(path.join(site, 'index.html'))));

        const field = (name) => execFileSync('dpkg-deb', ['-f', path.join(out, deb), name], { encoding: 'utf8' }).trim();
        assert.deepEqual([field('Package'), field('Version')], ['trevane', version]);
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});

test('scripts/release refuses to empty a folder that is not a release', () => {
    const folder = mkdtempSync(path.join(tmpdir(), 'trevane-release-'));
    try {
        mkdirSync(path.join(folder, 'cours'));
        writeFileSync(path.join(folder, 'cours', 'fiche.pdf'), 'a teacher\'s file');
        const run = spawnSync(release, ['--out', path.join(folder, 'cours')], { encoding: 'utf8' });
        assert.equal(run.status, 1, run.stderr);
        assert.match(run.stderr, /holds files and no SHA256SUMS/);
        assert.equal(readFileSync(path.join(folder, 'cours', 'fiche.pdf'), 'utf8'), 'a teacher\'s file');
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
});

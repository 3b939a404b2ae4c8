// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORM package from the command line: `prepare SITE` readies a built site
// for the teacher's panel, `pack SITE FILE.zip SEED COUNT [LEVEL [MODE]]` writes the package.

import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import {
    FILE_LIST, LEVEL_DEFAULT, MODE_DEFAULT, checkSeries, makePackage, parseFileList,
} from './site/scorm-package.js';

const root = dirname(dirname(fileURLToPath(import.meta.url)));

// The site's vendor/fflate.js: fflate's zipSync, for the panel's package,
// and its unzipSync, for the class view's spreadsheets (ODS, XLSX), bundled
// and minified by esbuild into one file, as they share most of their code
// (fflate whole would be twice the size, for streaming neither does). The
// page imports it and so does pack, so that both zips come from the same code.
export const FFLATE_IN_SITE = 'vendor/fflate.js';

function bundleFflate(out, names) {
    const banner = `/*! fflate (${names.join(', ')} only), MIT License, Copyright (c) Arjun Barrett */`;
    execFileSync('esbuild', ['--bundle', '--minify', '--format=esm', '--platform=browser',
        '--log-level=warning', `--banner:js=${banner}`, `--outfile=${out}`],
    { cwd: root, input: `export { ${names.join(', ')} } from 'fflate';\n`, stdio: ['pipe', 'inherit', 'inherit'] });
}

function filesUnder(dir) {
    const found = [];
    for (const entry of readdirSync(dir, { withFileTypes: true, recursive: true })) {
        if (entry.isFile()) {
            found.push(relative(dir, join(entry.parentPath ?? entry.path, entry.name))
                .split(sep).join('/'));
        }
    }
    return found.sort();
}

// Puts fflate into the site and lists every file of the site, the list
// included, for the page to fetch.
export function prepareSite(site) {
    mkdirSync(join(site, dirname(FFLATE_IN_SITE)), { recursive: true });
    bundleFflate(join(site, FFLATE_IN_SITE), ['zipSync', 'unzipSync']);
    const paths = new Set(filesUnder(site));
    paths.add(FILE_LIST);
    writeFileSync(join(site, FILE_LIST), [...paths].sort().join('\n') + '\n');
}

// The package's bytes, from the files the site lists; a site whose folder
// and list differ was not prepared after its last build, and is refused.
export async function packSite(site, seed, count, level = LEVEL_DEFAULT, mode = MODE_DEFAULT) {
    const listed = parseFileList(readFileSync(join(site, FILE_LIST), 'utf8'));
    const present = filesUnder(site);
    if (JSON.stringify([...listed].sort()) !== JSON.stringify(present)) {
        throw new Error(`${site}/${FILE_LIST} does not list the site's files: prepare it again.`);
    }
    const files = {};
    for (const path of listed) {
        files[path] = new Uint8Array(readFileSync(join(site, path)));
    }
    const { zipSync } = await import(pathToFileURL(join(site, FFLATE_IN_SITE)).href);
    return makePackage(zipSync, seed, count, files, level, mode);
}

function integerArgument(text, what) {
    if (!/^[0-9]+$/.test(text)) {
        throw new RangeError(`${what}: not a whole number: ${text}`);
    }
    return Number(text);
}

async function main(argv) {
    const [command, ...rest] = argv;
    if (command === 'prepare' && rest.length === 1) {
        prepareSite(rest[0]);
        return;
    }
    if (command === 'pack' && rest.length >= 4 && rest.length <= 6) {
        const [site, out, seedText, countText, levelText, mode = MODE_DEFAULT] = rest;
        const seed = integerArgument(seedText, 'seed');
        const count = integerArgument(countText, 'count');
        const level = levelText === undefined ? LEVEL_DEFAULT : integerArgument(levelText, 'level');
        checkSeries(seed, count, level, mode);
        writeFileSync(out, await packSite(site, seed, count, level, mode));
        return;
    }
    throw new Error('usage: node web/scorm.mjs prepare SITE | pack SITE FILE.zip SEED COUNT [LEVEL [MODE]]');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    try {
        await main(process.argv.slice(2));
    } catch (error) {
        console.error(error.message);
        process.exit(1);
    }
}

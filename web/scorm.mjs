// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORM package from the command line: `prepare SITE` readies a built site
// for the teacher's panel, `pack SITE FILE.zip SEED COUNT` writes the package.

import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

import {
    FILE_LIST, checkSeries, makePackage, parseFileList,
} from './site/scorm-package.js';

const root = dirname(dirname(fileURLToPath(import.meta.url)));

// The very file the page loads as vendor/fflate.js: fflate's minified UMD
// build, which node runs too, so that both zips come from the same code.
const FFLATE_BUILD = join(root, 'node_modules', 'fflate', 'umd', 'index.js');
export const FFLATE_IN_SITE = 'vendor/fflate.js';

// Runs a UMD build as CommonJS, whatever the package.json above it says.
function loadFflate(path) {
    const module = { exports: {} };
    new Function('module', 'exports', readFileSync(path, 'utf8'))(module, module.exports);
    return module.exports;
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

// Copies fflate into the site and lists every file of the site, the list
// included, for the page to fetch.
export function prepareSite(site) {
    mkdirSync(join(site, dirname(FFLATE_IN_SITE)), { recursive: true });
    copyFileSync(FFLATE_BUILD, join(site, FFLATE_IN_SITE));
    const paths = new Set(filesUnder(site));
    paths.add(FILE_LIST);
    writeFileSync(join(site, FILE_LIST), [...paths].sort().join('\n') + '\n');
}

// The package's bytes, from the files the site lists; a site whose folder
// and list differ was not prepared after its last build, and is refused.
export function packSite(site, seed, count) {
    const listed = parseFileList(readFileSync(join(site, FILE_LIST), 'utf8'));
    const present = filesUnder(site);
    if (JSON.stringify([...listed].sort()) !== JSON.stringify(present)) {
        throw new Error(`${site}/${FILE_LIST} does not list the site's files: prepare it again.`);
    }
    const files = {};
    for (const path of listed) {
        files[path] = new Uint8Array(readFileSync(join(site, path)));
    }
    return makePackage(loadFflate(join(site, FFLATE_IN_SITE)).zipSync, seed, count, files);
}

function integerArgument(text, what) {
    if (!/^[0-9]+$/.test(text)) {
        throw new RangeError(`${what}: not a whole number: ${text}`);
    }
    return Number(text);
}

function main(argv) {
    const [command, ...rest] = argv;
    if (command === 'prepare' && rest.length === 1) {
        prepareSite(rest[0]);
        return;
    }
    if (command === 'pack' && rest.length === 4) {
        const [site, out, seedText, countText] = rest;
        const seed = integerArgument(seedText, 'seed');
        const count = integerArgument(countText, 'count');
        checkSeries(seed, count);
        writeFileSync(out, packSite(site, seed, count));
        return;
    }
    throw new Error('usage: node web/scorm.mjs prepare SITE | pack SITE FILE.zip SEED COUNT');
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    try {
        main(process.argv.slice(2));
    } catch (error) {
        console.error(error.message);
        process.exit(1);
    }
}

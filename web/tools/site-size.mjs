// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The site's weight as a host sends it: every file gzipped at level 9, and
// the total against the goal of 130 kB. The build prints it, a web test
// holds it and bench/web.mjs reports it file by file.

import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { gzipSync } from 'node:zlib';

export const SITE_BUDGET = 130 * 1000;
// The goal is missed since the free mode's module came: it repeats the line
// reader and the slips' catalogue that the drill's core holds too
// (bench/README.md). Until one module holds both, the test holds the site
// to the weight it has now, so that it grows no further.
export const SITE_CEILING = 262 * 1000;

/** @param {string} folder @returns {string[]} */
export function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

/**
 * @param {string} site
 * @returns {{files: {path: string, raw: number, gzipped: number}[], raw: number, gzipped: number}}
 */
export function siteSize(site) {
  const files = filesUnder(site).sort().map((path) => {
    const body = readFileSync(path);
    return { path: relative(site, path).split('\\').join('/'), raw: body.length,
      gzipped: gzipSync(body, { level: 9 }).length };
  });
  return {
    files,
    raw: files.reduce((sum, file) => sum + file.raw, 0),
    gzipped: files.reduce((sum, file) => sum + file.gzipped, 0),
  };
}

/** @param {{files: {path: string, raw: number, gzipped: number}[], raw: number, gzipped: number}} size */
export function sizeTable(size) {
  const row = (/** @type {string} */ name, /** @type {number} */ raw, /** @type {number} */ gzipped) =>
    `${name.padEnd(32)} ${String(raw).padStart(8)} B ${String(gzipped).padStart(8)} B gzipped`;
  return [
    ...size.files.map((file) => row(file.path, file.raw, file.gzipped)),
    `${row('total', size.raw, size.gzipped)} = ${(size.gzipped / 1024).toFixed(1)} KiB;`
      + ` goal <= 130 kB (${SITE_BUDGET} B): ${size.gzipped <= SITE_BUDGET ? 'met' : 'MISSED'};`
      + ` ceiling ${SITE_CEILING} B: ${size.gzipped <= SITE_CEILING ? 'held' : 'PASSED'}`,
  ].join('\n');
}

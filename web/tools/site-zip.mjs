// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The built site as a zip for any web host: every file of the folder under
// one top folder, trevane/, with one date for every entry so that the same
// site gives the same bytes. scripts/release writes it.
//
// node web/tools/site-zip.mjs SITE OUT.zip

import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { zipSync } from 'fflate';
// The SCORM package's one date, for the same reason.
import { ENTRY_DATE } from '../site/scorm-package.js';

/** @param {string} site @returns {Uint8Array} */
export function siteZip(site) {
  /** @type {Record<string, [Uint8Array, {mtime: Date}]>} */
  const entries = {};
  const paths = readdirSync(site, { recursive: true, withFileTypes: true })
    .filter((entry) => entry.isFile())
    .map((entry) => relative(site, join(entry.parentPath ?? entry.path, entry.name)).split(sep).join('/'))
    .sort();
  for (const path of paths) entries[`trevane/${path}`] = [new Uint8Array(readFileSync(join(site, path))), { mtime: ENTRY_DATE }];
  return zipSync(entries, { level: 9 });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, out] = process.argv.slice(2);
  if (!site || !out) {
    console.error('usage: site-zip.mjs SITE OUT.zip');
    process.exit(2);
  }
  writeFileSync(out, siteZip(site));
}

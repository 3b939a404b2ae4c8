// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes into a built site's service worker the build's version and each
// file's SHA-256, which its install checks every fetched file against.

import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';

const versionLine = /^const VERSION = '[^']*';$/m;
const filesLine = /^const FILES = .*;$/m;

/** @param {string} folder @returns {string[]} */
function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

/** @param {Buffer} bytes */
function sha256(bytes) {
  return createHash('sha256').update(bytes).digest('hex');
}

/**
 * Stamps out/sw.js, written as in the sources or stamped before (a site
 * changed after its build is stamped again the same way), and returns the
 * files it keeps besides itself and the version.
 * @param {string} out
 */
export function stampWorker(out) {
  const worker = join(out, 'sw.js');
  const stamped = readFileSync(worker, 'utf8');
  if (!versionLine.test(stamped) || !filesLine.test(stamped)) throw new Error('sw.js: the version and file list markers are missing');
  const template = stamped.replace(versionLine, "const VERSION = 'dev';").replace(filesLine, "const FILES = { './': '' };");
  const files = filesUnder(out)
    .filter((path) => path !== worker)
    .map((path) => relative(out, path).split('\\').join('/'))
    .sort();
  const hash = createHash('sha256');
  /** @type {Record<string, string>} */
  const hashes = {};
  for (const name of files) {
    const bytes = readFileSync(join(out, name));
    hash.update(name).update(bytes);
    hashes[name] = sha256(bytes);
  }
  hash.update(template);
  const version = hash.digest('hex').slice(0, 12);
  // The folder's own address is the page; the worker keeps itself too, so
  // that the teacher's panel zips the whole site offline.
  const list = { './': hashes['index.html'], ...hashes, 'sw.js': '' };
  writeFileSync(worker, template
    .replace(versionLine, () => `const VERSION = '${version}';`)
    .replace(filesLine, () => `const FILES = ${JSON.stringify(list)};`));
  return { files, version };
}

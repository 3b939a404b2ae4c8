// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Puts the site together: the page's sources, the core's module and the
// program's icons in one folder of static files, and the service worker
// given the list of those files and a version drawn from their contents.
//
// node web/tools/build-site.mjs SOURCES CORE ICONS OUT

import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { prepareSite } from '../scorm.mjs';

const [sources, core, icons, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: build-site.mjs SOURCES CORE ICONS OUT');
  process.exit(2);
}

const iconFiles = ['trevane.svg', 'trevane-128.png', 'trevane-256.png', 'trevane-512.png'];
const coreFiles = ['trevane-core.js', 'trevane-core.wasm'];

rmSync(out, { recursive: true, force: true });
mkdirSync(join(out, 'icons'), { recursive: true });

/** @param {string} from @param {string} to */
function copyTree(from, to) {
  for (const name of readdirSync(from)) {
    // The module's type declaration serves the type check only.
    if (name.endsWith('.d.ts')) continue;
    const source = join(from, name);
    if (statSync(source).isDirectory()) {
      mkdirSync(join(to, name), { recursive: true });
      copyTree(source, join(to, name));
    } else {
      copyFileSync(source, join(to, name));
    }
  }
}

copyTree(sources, out);
// The page's styles go into the page itself: one request less before the
// first paint, and the module scripts no longer wait for a stylesheet.
const page = join(out, 'index.html');
const styles = join(out, 'styles.css');
const link = '<link rel="stylesheet" href="styles.css">';
const html = readFileSync(page, 'utf8');
if (!html.includes(link)) throw new Error('index.html: the link to styles.css is missing');
const css = readFileSync(styles, 'utf8').replace(/^(\/\*[^\n]*\*\/\n)+\n*/, '');
writeFileSync(page, html.replace(link, () => `<style>\n${css}</style>`));
rmSync(styles);
for (const name of coreFiles) copyFileSync(join(core, name), join(out, name));
for (const name of iconFiles) copyFileSync(join(icons, name), join(out, 'icons', name));
// The teacher's panel zips the site from the page: fflate and the list of files.
prepareSite(out);

/** @param {string} folder @returns {string[]} */
function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}

const worker = join(out, 'sw.js');
const files = filesUnder(out)
  .filter((path) => path !== worker)
  .map((path) => relative(out, path).split('\\').join('/'))
  .sort();
const hash = createHash('sha256');
for (const name of files) hash.update(name).update(readFileSync(join(out, name)));
hash.update(readFileSync(worker));
const version = hash.digest('hex').slice(0, 12);

const template = readFileSync(worker, 'utf8');
const built = template
  .replace("const VERSION = 'dev';", `const VERSION = '${version}';`)
  // The worker keeps itself too, so that the teacher's panel zips the whole site offline.
  .replace("const FILES = ['./'];", `const FILES = ${JSON.stringify(['./', ...files, 'sw.js'])};`);
if (built === template) throw new Error('sw.js: the version and file list markers are missing');
writeFileSync(worker, built);
console.log(`site: ${files.length + 1} files in ${out}, cache trevane-${version}`);

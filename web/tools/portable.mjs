// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The portable edition, trevane.html: the whole site in one file that a
// teacher opens by a double click, offline, from a USB key or a download
// folder. The page is the site's index.html; its one module holds, besides
// the page's script, every part the site loads later (the panel, the sheet,
// « Mon bilan », the class's results, the SCORM side, fflate, the free mode
// with its module), bundled by esbuild so that nothing is fetched, their styles, the teacher's guide, and the page's own source
// less its scripts and styles, from which the panel makes a SCORM package of
// this one file. No manifest and no service worker: neither works from a file.

import { copyFileSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { esbuild, scriptString, withLiteral } from './bundle.mjs';
import { byteString } from './byte-string.mjs';
import { guideHtml } from './guide-page.mjs';

// The page's own styles are in it already; the guide has a page of its own
// on the site. Every other stylesheet is a part's.
const pageStyles = ['styles.css', 'guide.css'];
// Where an inline script's or style's text stands in the page's source
// that the module carries: no HTML holds a NUL.
const marker = (/** @type {number} */ k) => `\u0000${k}\u0000`;

/**
 * @param {string} html the site's index.html, its styles and first script
 *   written in, its module script still the marker the sources have
 * @param {{sources: string, site: string, wasm: Uint8Array, freeWasm: Uint8Array, guide: string, out: string}} where
 *   the page's sources, the built site (for fflate), the core's module and
 *   its lazy one, the guide's Markdown and the file to write
 * @returns {string} the page written
 */
export function writePortable(html, { sources, site, wasm, freeWasm, guide, out }) {
  const svg = readFileSync(join(site, 'icons', 'trevane.svg'));
  let page = html
    .replace('<link rel="manifest" href="manifest.json">\n', '')
    .replace(/<link rel="apple-touch-icon"[^>]*>\n/, '')
    .replace('href="icons/trevane.svg"', () => `href="data:image/svg+xml;base64,${svg.toString('base64')}"`);
  if (/(href|src)="(?!data:|#|guide-enseignant\.html)[^"]*"/.test(page.replace('src="app.js"', '')))
    throw new Error('trevane.html: the page still names a file of the site');

  const { body: guideBody } = guideHtml(readFileSync(guide, 'utf8'));
  const partStyles = readdirSync(sources).filter((name) => name.endsWith('.css') && !pageStyles.includes(name));
  const styles = Object.fromEntries(partStyles.map((name) => [name,
    esbuild(['--loader=css', '--minify'], readFileSync(join(sources, name), 'utf8')).trim()]));
  const stage = mkdtempSync(join(tmpdir(), 'trevane-portable-'));
  const shellPlaceholder = 'the page without its scripts and styles';
  const wasmPlaceholder = 'trevane-core.wasm as a byte string';
  const freePlaceholder = 'trevane-free.wasm as a byte string';
  let script;
  try {
    // Every script of the page and its parts, and the libraries the build put into the site.
    for (const name of readdirSync(sources).filter((name) => name.endsWith('.js')))
      copyFileSync(join(sources, name), join(stage, name));
    mkdirSync(join(stage, 'vendor'));
    for (const name of readdirSync(join(site, 'vendor')))
      copyFileSync(join(site, 'vendor', name), join(stage, 'vendor', name));
    writeFileSync(join(stage, 'trevane-core-wasm.js'), `export default '${wasmPlaceholder}';\n`);
    // Set before the page's script runs: the parts read it to find their
    // styles, the guide and the page's source.
    writeFileSync(join(stage, 'edition.js'), `globalThis.trevanePortable = { shell: '${shellPlaceholder}',`
      + ` freeWasm: '${freePlaceholder}',`
      + ` guide: ${scriptString(guideBody)}, styles: ${JSON.stringify(styles).replace(/</g, "\\u003c")} };\n`);
    writeFileSync(join(stage, 'portable.js'), "import './edition.js';\nimport './app.js';\n");
    script = esbuild([join(stage, 'portable.js'), '--bundle', '--minify', '--format=esm', '--platform=browser']).trim();
  } finally {
    rmSync(stage, { recursive: true, force: true });
  }
  script = withLiteral(withLiteral(script, wasmPlaceholder, byteString(wasm)), freePlaceholder, byteString(freeWasm));

  // The page with a marker for each inline script and style, each numbered
  // in the page: the module puts their texts back in to rebuild the file.
  let count = 0;
  const numbered = page.replace('<script type="module" src="app.js"></script>', '<script type="module"></script>')
    .replace(/<(script|style)\b([^>]*)>([\s\S]*?)<\/\1>/g, (_, tag, attributes, text) =>
      `<${tag}${attributes} data-portable="${count++}">${marker(count - 1)}${text}</${tag}>`);
  const shell = numbered.replace(/\u0000(\d+)\u0000[\s\S]*?<\/(script|style)>/g,
    (_, k, tag) => `${marker(Number(k))}</${tag}>`);
  const written = numbered.replace(/\u0000(\d+)\u0000([\s\S]*?)<\/(script|style)>/g, (_, k, text, tag) =>
    `${text === '' ? withLiteral(script, shellPlaceholder, scriptString(shell)) : text}</${tag}>`);
  if (written.includes('\u0000') || count !== 3) throw new Error('trevane.html: the page\'s scripts and styles are not the three expected');
  writeFileSync(out, written);
  return written;
}

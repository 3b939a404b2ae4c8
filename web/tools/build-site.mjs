// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Puts the site together: the page's sources, the core's module and the
// program's icons in one folder of static files, and the service worker
// given the list of those files and a version drawn from their contents.
// The page is one file: its styles, its header's icon, the form's texts and
// its two scripts are written into index.html: first.js with the small
// module that shows the first systems (trevane-first.wasm), then app.js and
// core.js, bundled by esbuild, with the whole core (trevane-core.wasm). The
// SCORM side, the teacher's panel and the free mode (free.js and its module,
// trevane-free.wasm) stay files of their own, loaded only where and when they
// are needed. Beside the site
// (OUT/../trevane.html), the portable edition: all of it in one file.
//
// node --no-experimental-fetch web/tools/build-site.mjs SOURCES CORE ICONS OUT

import { execFileSync } from 'node:child_process';
import {
  copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { prepareSite } from '../scorm.mjs';
import { contentSecurityPolicy, inlineHashes } from './csp.mjs';
import { byteString } from './byte-string.mjs';
import { esbuild, withLiteral } from './bundle.mjs';
import { fillForm } from './fill-form.mjs';
import { siteSize, SITE_BUDGET } from './site-size.mjs';
import { writeGuidePage } from './guide-page.mjs';
import { stampWorker } from './worker-stamp.mjs';
import { writePortable } from './portable.mjs';

const [sources, core, icons, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: build-site.mjs SOURCES CORE ICONS OUT');
  process.exit(2);
}

// The drawing scales to every size a browser asks for; one PNG stands for
// the home screens that want a bitmap (iOS scales it down).
const iconFiles = ['trevane.svg', 'trevane-512.png'];
// Bundled into the page, not files of the site.
const bundled = ['app.js', 'core.js', 'first.js'];
// Loaded by the page when needed: minified, each a file of its own.
const loadedLater = ['scorm.js', 'teacher.js', 'scorm-package.js', 'sheet.js', 'report.js', 'class.js', 'lines.js',
  'free-core.js', 'free.js'];
// Bundled into those of them that import it, not a file of the site.
// core.js is bundled into the page too, and into free-core.js for the lazy module.
const sharedLater = ['stylesheet.js', 'class-file.js', 'qr.js', 'core.js'];
// REUSE-IgnoreStart: the lines below are put into the files the build writes.
const licence = '// SPDX-FileCopyrightText: 2026 The Trevane developers\n'
  + '// SPDX-License-Identifier: GPL-3.0-or-later';
// REUSE-IgnoreEnd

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
// The teacher's guide, from its one source beside the other documents.
writeGuidePage(join(sources, '..', '..', 'docs', 'guide-enseignant.md'), join(out, 'guide-enseignant.html'));
for (const name of bundled.filter((file) => !sharedLater.includes(file))) rmSync(join(out, name));

// What only the portable edition does (web/tools/portable.mjs) is left out
// of the site's scripts.
const siteOnly = '--define:globalThis.trevanePortable=undefined';

/**
 * @param {string} html
 * @param {string} marker
 * @param {string} replacement
 */
function replaceMarker(html, marker, replacement) {
  if (!html.includes(marker)) throw new Error(`index.html: ${marker} is missing`);
  return html.replace(marker, () => replacement);
}

const page = join(out, 'index.html');
let html = readFileSync(page, 'utf8');

// The styles: no stylesheet to wait for before the first paint.
const styles = join(out, 'styles.css');
// Minified: they travel in every page, before its first script.
const css = esbuild(['--loader=css', '--minify'], readFileSync(styles, 'utf8')).trim();
html = replaceMarker(html, '<link rel="stylesheet" href="styles.css">', `<style>${css}</style>`);
rmSync(styles);

// The header's icon, drawn where it stands; the file stays for the tab and the manifest.
const svg = readFileSync(join(icons, 'trevane.svg'), 'utf8')
  .replace(/<\?xml[^>]*\?>/, '').replace(/<!--[\s\S]*?-->/g, '')
  .replace(/>\s+</g, '><').replace(/\s+/g, ' ').trim()
  .replace(/<svg\b([^>]*?)\swidth="\d+" height="\d+"/, '<svg$1 width="28" height="28" aria-hidden="true" focusable="false"');
if (!svg.includes('width="28"')) throw new Error('trevane.svg: no width and height to set');
html = replaceMarker(html, '<img src="icons/trevane.svg" alt="" width="28" height="28">', svg);

// The form's texts, from the core itself, run here in node.
const { loadCore } = await import(pathToFileURL(resolve(sources, 'core.js')).href);
const wasm = readFileSync(join(core, 'trevane-core.wasm'));
html = fillForm(html, (await loadCore(wasm)).form());

/**
 * The script with the module's bytes in place of the quoted placeholder.
 * @param {string} script @param {string} placeholder @param {Uint8Array} bytes
 */
function withModule(script, placeholder, bytes) {
  return withLiteral(script, placeholder, byteString(bytes));
}

// The first script, minified, with its small module.
const first = esbuild(['--minify', '--loader=js'], readFileSync(join(sources, 'first.js'), 'utf8')).trim();
html = replaceMarker(html, '<script src="first.js"></script>', `<script>${withModule(first,
  'trevane-first.wasm as a byte string', readFileSync(join(core, 'trevane-first.wasm')))}</script>`);

// The script: app.js with core.js, in one module written at the end of the
// page, with the whole core's bytes put in its place once minified.
const stage = mkdtempSync(join(tmpdir(), 'trevane-page-'));
const placeholder = 'trevane-core.wasm as a byte string';
let script;
try {
  for (const name of bundled) copyFileSync(join(sources, name), join(stage, name));
  writeFileSync(join(stage, 'trevane-core-wasm.js'), `export default '${placeholder}';\n`);
  script = esbuild([join(stage, 'app.js'), '--bundle', '--minify', '--format=esm', '--platform=browser', siteOnly,
    ...loadedLater.map((name) => `--external:./${name}`)]).trim();
} finally {
  rmSync(stage, { recursive: true, force: true });
}
// The portable edition starts from the page as it is here, beside the site.
const pageBeforeScript = html;
html = replaceMarker(html, '<script type="module" src="app.js"></script>',
  `<script type="module">${withModule(script, placeholder, wasm)}</script>`);
writeFileSync(page, html);

for (const name of loadedLater) {
  const file = join(out, name);
  const others = [...loadedLater.filter((other) => other !== name), 'vendor/*'].map((other) => `--external:./${other}`);
  writeFileSync(file, `${licence}\n${esbuild([file, '--bundle', '--minify', '--format=esm', '--platform=browser', siteOnly, ...others])}`);
}
for (const name of sharedLater) rmSync(join(out, name));
// The core's lazy module, fetched by free-core.js beyond the guided drill.
copyFileSync(join(core, 'trevane-free.wasm'), join(out, 'trevane-free.wasm'));
// The parts' stylesheets and the worker as a host sends them, without the
// sources' comments and indentation: a tenth of the site is theirs. The
// worker loses only its comment lines, so that its version line stays the
// one the stamp writes and the worker reads.
const cssLicence = licence.replace(/^\/\/ (.*)$/gm, '/* $1 */');
for (const name of readdirSync(out).filter((file) => file.endsWith('.css'))) {
  const file = join(out, name);
  writeFileSync(file, `${cssLicence}\n${esbuild(['--loader=css', '--minify'], readFileSync(file, 'utf8')).trim()}\n`);
}
const worker = join(out, 'sw.js');
writeFileSync(worker, `${licence}\n${readFileSync(worker, 'utf8').split('\n')
  .filter((line) => line.trim() !== '' && !line.trim().startsWith('//')).join('\n')}\n`);
// The PNG icons, for the manifest and the home screens, in a palette with
// their transparency (pngquant): flat colours and round edges need few
// entries, so quality 60-85 shows no change (47 dB against 80-100 on the
// 512 px icon) for a third of the bytes. The program's own icons stay as they are.
for (const name of iconFiles) {
  const to = join(out, 'icons', name);
  if (name.endsWith('.png')) {
    execFileSync('pngquant', ['--quality=60-85', '--speed=1', '--strip', '--force', '--output', to, join(icons, name)]);
  } else {
    copyFileSync(join(icons, name), to);
  }
}
// The teacher's panel zips the site from the page: fflate and the list of files.
prepareSite(out);

const { files, version } = stampWorker(out);
console.log(`site: ${files.length + 1} files in ${out}, cache trevane-${version}`);

// A host that sends a content-security policy must allow the page's inline
// script and styles by their hashes, which change with every build (docs/web.md).
const hashes = inlineHashes(html);
console.log(`site: index.html's inline script ${hashes.script.join(' ')}, styles ${hashes.style.join(' ')}`);
console.log(`site: the strictest policy it works under: ${contentSecurityPolicy(html)}`);
const portable = join(dirname(resolve(out)), 'trevane.html');
const portableSize = gzipSync(writePortable(pageBeforeScript, {
  sources, site: out, wasm, freeWasm: readFileSync(join(core, 'trevane-free.wasm')), guide: join(sources, '..', '..', 'docs', 'guide-enseignant.md'), out: portable,
}), { level: 9 }).length;
console.log(`site: the portable edition ${portable}, ${portableSize} B gzipped`);
const size = siteSize(out);
console.log(`site: ${size.gzipped} B gzipped (goal <= ${SITE_BUDGET} B: ${size.gzipped <= SITE_BUDGET ? 'met' : 'MISSED'});`
  + ` index.html ${size.files.find((file) => file.path === 'index.html')?.gzipped} B of it`);

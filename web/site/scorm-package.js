// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORM 1.2 package of one series, its manifest and its zip, made alike by
// scripts/web --scorm in node and by the teacher's panel in the browser.

// The zip library is handed in (fflate's zipSync, from the same file in both
// places): this module imports nothing and runs anywhere.

export const SEED_MAX = 4294967295;
export const COUNT_MIN = 1;
export const COUNT_MAX = 60;
export const COUNT_DEFAULT = 10;
// Level 1, smaller numbers; level 2, the usual systems, which every link and
// package made before there were levels holds.
export const LEVELS = [1, 2];
export const LEVEL_DEFAULT = 2;
// The guided drill, the default, and the free mode, where the pupil writes
// each line of their own solution; the address says `mode=libre` for it.
export const MODES = ['guide', 'libre'];
export const MODE_DEFAULT = 'guide';

// The name of the file that lists the site's files, one path a line; the
// build writes it, the script and the page both read it, so both packages
// hold the same files.
export const FILE_LIST = 'scorm-files.txt';

// Every entry gets this date, so that the same series gives the same bytes
// wherever and whenever it is packed. fflate writes local DOS time: a date
// made of local fields reads back the same in every time zone.
export const ENTRY_DATE = new Date(2026, 0, 1, 0, 0, 0);

// Throws a RangeError naming what is wrong, in French since the panel shows it.
export function checkSeries(seed, count, level = LEVEL_DEFAULT, mode = MODE_DEFAULT) {
    if (!Number.isInteger(seed) || seed < 0 || seed > SEED_MAX) {
        throw new RangeError(`La série doit être un entier de 0 à ${SEED_MAX}.`);
    }
    if (!Number.isInteger(count) || count < COUNT_MIN || count > COUNT_MAX) {
        throw new RangeError(
            `Le nombre de systèmes doit être un entier de ${COUNT_MIN} à ${COUNT_MAX}.`);
    }
    if (!LEVELS.includes(level)) {
        throw new RangeError('Le niveau doit être 1 ou 2.');
    }
    if (!MODES.includes(mode)) {
        throw new RangeError('Le mode doit être « guide » ou « libre ».');
    }
}

// What a level other than the usual one adds to a name: the usual level's
// links, files and commands stay those made before there were levels.
function levelSuffix(level, form) {
    return level === LEVEL_DEFAULT ? '' : form(level);
}

// The same for the mode: the guided drill's names are those made before
// there was a free mode.
function modeSuffix(mode, form) {
    return mode === MODE_DEFAULT ? '' : form(mode);
}

// A uniform seed in 0..SEED_MAX.
export function drawSeed(getRandomValues = (a) => globalThis.crypto.getRandomValues(a)) {
    return getRandomValues(new Uint32Array(1))[0];
}

export function seriesQuery(seed, count, level = LEVEL_DEFAULT, mode = MODE_DEFAULT) {
    return `serie=${seed}&nombre=${count}${levelSuffix(level, (n) => `&niveau=${n}`)}`
        + modeSuffix(mode, (m) => `&mode=${m}`);
}

// own, where given, is the teacher's system in place of the series:
// { text, free }, its text as the core writes it on one line and whether it
// opens in the free mode (the drill cannot guide it).
function ownQuery(own) {
    return `systeme=${encodeURIComponent(own.text)}${own.free ? '&mode=libre' : ''}`;
}

export function launchHref(seed, count, level = LEVEL_DEFAULT, mode = MODE_DEFAULT, own = null) {
    return `index.html?${own ? ownQuery(own) : seriesQuery(seed, count, level, mode)}`;
}

// The package's name and its manifest's identifier, e.g. trevane-serie-42-10-niveau-1-libre.
function packageName(seed, count, level, mode) {
    return `trevane-serie-${seed}-${count}${levelSuffix(level, (n) => `-niveau-${n}`)}`
        + modeSuffix(mode, (m) => `-${m}`);
}

export function packageFileName(seed, count, level = LEVEL_DEFAULT, mode = MODE_DEFAULT, own = null) {
    return own ? 'trevane-systeme.zip' : `${packageName(seed, count, level, mode)}.zip`;
}

export function worksheetCommand(seed, count, level = LEVEL_DEFAULT) {
    return `trevane --worksheet fiche.pdf --seed ${seed} --count ${count}`
        + levelSuffix(level, (n) => ` --niveau ${n}`);
}

function xmlEscape(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
        .replace(/"/g, '&quot;');
}

function systemsWord(count) {
    return count === 1 ? '1 système' : `${count} systèmes`;
}

// The paths of a file list: one a line, blank lines ignored.
export function parseFileList(text) {
    return text.split('\n').map((line) => line.trim()).filter((line) => line !== '');
}

// imsmanifest.xml for the series: one organization, one item, one SCO whose
// launch file is the page with the series in its query; every file listed.
// The organization is named after the series, its level and its mode, its item after the task.
export function makeManifest(seed, count, paths, level = LEVEL_DEFAULT, mode = MODE_DEFAULT, own = null) {
    checkSeries(seed, count, level, mode);
    if (!paths.includes('index.html')) {
        throw new Error('The site has no index.html to launch.');
    }
    const title = own ? `Trevane : le système ${own.text.replace(';', ' ; ')}`
        : `Trevane : série ${seed}, niveau ${level}, ${systemsWord(count)}` + modeSuffix(mode, () => ', mode libre');
    // The item's own title: Moodle's table of contents shows both. In the
    // free mode the pupil may solve by combination too.
    const itemTitle = own ? `Résoudre le système ${own.free ? 'en écrivant chaque ligne' : 'par substitution'}`
        : mode === 'libre' ? `Résoudre ${systemsWord(count)}, en écrivant chaque ligne`
            : `Résoudre ${systemsWord(count)} par substitution`;
    const identifier = own ? 'trevane-systeme' : packageName(seed, count, level, mode);
    const files = [...paths].sort()
        .map((path) => `      <file href="${xmlEscape(path)}"/>`).join('\n');
    return `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="${identifier}" version="1.0"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="trevane">
    <organization identifier="trevane">
      <title>${xmlEscape(title)}</title>
      <item identifier="serie" identifierref="sco" isvisible="true">
        <title>${xmlEscape(itemTitle)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="sco" type="webcontent" adlcp:scormtype="sco" href="${xmlEscape(launchHref(seed, count, level, mode, own))}">
${files}
    </resource>
  </resources>
</manifest>
`;
}

// The zip of the package: the manifest first, then the site's files in the
// order of their paths. files maps each path to its bytes (Uint8Array).
export function makePackage(zipSync, seed, count, files, level = LEVEL_DEFAULT, mode = MODE_DEFAULT, own = null) {
    const paths = Object.keys(files);
    const manifest = new TextEncoder().encode(makeManifest(seed, count, paths, level, mode, own));
    const entries = { 'imsmanifest.xml': [manifest, { mtime: ENTRY_DATE }] };
    for (const path of [...paths].sort()) {
        if (path === 'imsmanifest.xml') {
            throw new Error('The site must not have its own imsmanifest.xml.');
        }
        entries[path] = [files[path], { mtime: ENTRY_DATE }];
    }
    return zipSync(entries, { level: 9 });
}

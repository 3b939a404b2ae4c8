// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's series against the native program's: for each seed, the
// module's systems and the whole correction of each (every line's expected
// text) must be the native build's, byte for byte.
//
// node --no-experimental-fetch web/tests/series.mjs NATIVE CORE [SEED...]
//   NATIVE: build-web/native/trevane_series_text; CORE: build-web/core, where
//   emscripten writes the module (the site carries it inside its page)
// Exits 0 when every seed agrees, 1 otherwise. Also importable:
// moduleSeries(core, seed, count) gives the module's text for one seed.

import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

/** The module as emscripten built it, loaded in node. @param {string} folder */
export async function loadCore(folder) {
  // The page's side of the core, from the sources.
  const { loadCore: fromBytes } = await import(new URL('../site/core.js', import.meta.url).href);
  return fromBytes(readFileSync(join(folder, 'trevane-core.wasm')));
}

/** The free mode's module (trevane-free.wasm), loaded in node. @param {string} folder */
export async function loadFreeCore(folder) {
  const { loadCore: fromBytes } = await import(new URL('../site/core.js', import.meta.url).href);
  return fromBytes(readFileSync(join(folder, 'trevane-free.wasm')));
}

/**
 * @param {string} native
 * @param {number} seed
 * @param {number} count
 */
export function nativeSeries(native, seed, count) {
  return execFileSync(native, [String(seed), String(count)], { encoding: 'utf8' });
}

const defaultSeeds = [0, 1, 42, 2026, 123456789, 4294967295];
const systemsPerSeed = 60;

async function main() {
  const [native, folder, ...seedTexts] = process.argv.slice(2);
  if (!native || !folder) {
    console.error('usage: series.mjs NATIVE CORE [SEED...]');
    process.exit(2);
  }
  const seeds = seedTexts.length > 0 ? seedTexts.map(Number) : defaultSeeds;
  const core = await loadCore(folder);
  let failures = 0;
  for (const seed of seeds) {
    const page = core.series(seed, systemsPerSeed);
    const program = nativeSeries(native, seed, systemsPerSeed);
    const lines = page.split('\n').length - 1;
    if (page === program && lines > systemsPerSeed * 3) {
      console.log(`seed ${seed}: ${systemsPerSeed} systems, ${lines} lines, the same`);
      continue;
    }
    failures += 1;
    const pageLines = page.split('\n');
    const programLines = program.split('\n');
    const at = pageLines.findIndex((line, i) => line !== programLines[i]);
    console.log(`seed ${seed}: differs at line ${at + 1}: module "${pageLines[at]}", native "${programLines[at]}"`);
  }
  console.log(failures === 0 ? `all ${seeds.length} seeds agree` : `${failures} of ${seeds.length} seeds differ`);
  process.exit(failures === 0 ? 0 : 1);
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) await main();

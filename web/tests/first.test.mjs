// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's first script shows the status and the first systems with a
// small module of its own before the whole core has arrived; the whole core
// then takes over at the same place. What the small module shows must be
// what the whole core's view shows, text for text, in every kind of series.
//
// CORE=build-web/core node --no-experimental-fetch --test web/tests/

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { loadCore } from './series.mjs';

const folder = process.env.CORE ?? 'build-web/core';
const core = await loadCore(folder);

// As first.js instantiates and reads it.
const { instance } = await WebAssembly.instantiate(readFileSync(join(folder, 'trevane-first.wasm')), {
  wasi_snapshot_preview1: { proc_exit() { throw new Error('the first systems stopped'); } },
});
const small = /** @type {Record<string, any>} */ (instance.exports);
small._initialize();
const decoder = new TextDecoder();

/** @param {number} seed @param {number|null} count @param {number} level @param {boolean} named @param {number} systems */
function firstView(seed, count, level, named, systems) {
  const heap = new Uint8Array(small.memory.buffer);
  const at = small.trevane_first(seed, count ?? 0, level, named ? 1 : 0, systems);
  return JSON.parse(decoder.decode(heap.subarray(at, heap.indexOf(0, at))));
}

/** @param {{status: string, invitation: string, system: object|null}} view */
const shown = ({ status, invitation, system }) => ({ status, invitation, system });

const series = [
  { seed: 42, count: null, level: 2, named: true },
  { seed: 0, count: 3, level: 2, named: true },
  { seed: 4294967295, count: null, level: 1, named: true },
  { seed: 2026, count: 2, level: 1, named: false },
  { seed: 123456789, count: null, level: 2, named: false },
];

test('the small module shows what the whole core shows, before and after each "Nouveau système"', () => {
  for (const { seed, count, level, named } of series) {
    let view = core.start(seed, count ?? 0, 1, level, named);
    // Five presses: past the end of a series of two or three.
    for (let systems = 0; systems <= 5; ++systems) {
      if (count !== null && systems > count) {
        // The end of a series is the whole core's: the small module keeps the last system.
        assert.deepEqual(shown(firstView(seed, count, level, named, systems)),
          shown(firstView(seed, count, level, named, count)), `seed ${seed}, press ${systems}`);
        continue;
      }
      assert.deepEqual(shown(firstView(seed, count, level, named, systems)), shown(view),
        `seed ${seed}, level ${level}, ${named ? 'named' : 'drawn'}, after ${systems} presses`);
      if (systems > 0) assert.ok(view.system?.eq1, 'a system is shown');
      view = core.newSystem();
    }
  }
});

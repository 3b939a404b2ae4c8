// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The free mode's module as the page drives it: every system the drill
// draws is one it judges, and a solution resumed (the lines an LMS kept) is
// the session those lines give when checked one by one, refused ones dropped,
// its conclusion included.
//
// CORE=build-web/core node --no-experimental-fetch --test web/tests/

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { loadCore } from '../site/core.js';

const folder = process.env.CORE ?? 'build-web/core';
const whole = await loadCore(readFileSync(join(folder, 'trevane-core.wasm')));
const free = await loadCore(readFileSync(join(folder, 'trevane-free.wasm')));

test('every system the drill draws, at both levels, is one the free mode judges', () => {
  for (const [seed, level] of [[0, 2], [7, 1], [4294967295, 2], [20261216, 1]]) {
    whole.start(seed, 0, 1, level, true);
    for (let k = 0; k < 20; ++k) {
      const { system } = whole.newSystem();
      assert.ok(system);
      const started = free.freeStart(system.eq1, system.eq2);
      assert.ok(!('message' in started), `${system.eq1} ; ${system.eq2}: ${JSON.stringify(started)}`);
      assert.deepEqual(started.lines, []);
    }
  }
});

/**
 * The state after the lines checked one by one in a new session.
 * @param {string[]} lines
 */
function checkedOneByOne(lines) {
  free.freeStart('x+8y=-1', '8x+5y=51');
  let state = null;
  for (const line of lines) state = free.freeCheck(line);
  return state;
}

for (const { name, lines } of [
  { name: 'a line refused on the way', lines: ['x=-1-8y', '8(-1-8y)+5y=50', '8(-1-8y)+5y=51'] },
  { name: 'both values, the pair not yet written', lines: ['x=-1-8y', 'y=-1', 'x=-1+8', 'x=7'] },
  { name: 'a whole solution', lines: ['8L1-L2 : 59y=-59', 'y=-1', 'x-8=-1', 'x=7', '(7;-1)'] },
  { name: 'its last line refused', lines: ['x=-1-8y', 'y=-1', 'x=9'] },
]) {
  test(`a solution resumed: ${name}`, () => {
    const checked = checkedOneByOne(lines);
    assert.ok(checked);
    free.freeStart('x+8y=-1', '8x+5y=51');
    const resumed = free.freeRestore(lines);
    const { check, refusals, hintOffered, ...kept } = checked;
    const { refusals: resumedRefusals, hintOffered: resumedHint, ...restored } = resumed;
    assert.deepEqual(restored, kept);
  });
}

test('a change of a line that is not in the list changes nothing', () => {
  const before = checkedOneByOne(['x=-1-8y', 'y=-1']);
  assert.ok(before);
  const changed = free.freeChange(2, 'x=7');
  assert.equal(changed.check, undefined);
  assert.deepEqual(changed.lines, before.lines);
});

test('a system the free mode cannot judge is said so, and leaves no session', () => {
  const refused = free.freeStart('x+y=2', '2x+2y=4');
  assert.ok('message' in refused);
  assert.match(refused.message, /une seule solution/);
});

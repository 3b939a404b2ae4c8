// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modules travel inside the page's scripts as strings of one character
// per byte. Read back as the page reads them, a string must give the very
// bytes it was made from, and hold nothing the HTML parser would change or
// end a script on.
//
// node --test web/tests/

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

import { byteString } from '../tools/byte-string.mjs';
import { moduleBytes } from '../site/core.js';

/** @param {string} literal the quoted string, as the page's script holds it */
const evaluate = (literal) => /** @type {string} */ (new Function(`return ${literal};`)());

const every = Uint8Array.from({ length: 256 }, (_, i) => i);
const cases = {
  'no byte': new Uint8Array(0),
  'every byte value': every,
  'mostly zeros': Uint8Array.from({ length: 4000 }, (_, i) => (i % 7 === 0 ? i & 0xff : 0)),
  // Pairs that read "</" or "<!" under some shift, whichever the string takes.
  'every pair that can become a slash or a bang after a "<"': Uint8Array.from({ length: 1024 },
    (_, i) => ((i >> 2) - (i % 2 ? (i % 4 === 1 ? 0x3c - 0x2f : 0x3c - 0x21) : 0)) & 0xff),
  'quotes, backslashes and line ends': Uint8Array.from('\'\\\n\r"`'.repeat(50), (c) => c.charCodeAt(0)),
};

for (const [name, bytes] of Object.entries(cases)) {
  test(`a module's string gives its bytes back: ${name}`, () => {
    const literal = byteString(bytes);
    assert.deepEqual(moduleBytes(evaluate(literal)), bytes);
    // Nothing the page's parser would replace, normalise or end the script on.
    assert.doesNotMatch(literal, /[\0\r]|<\/|<!/);
  });
}

test('the shift chosen makes the module shorter in the page than no shift', () => {
  const folder = process.env.CORE ?? 'build-web/core';
  for (const name of ['trevane-core.wasm', 'trevane-first.wasm']) {
    const bytes = new Uint8Array(readFileSync(join(folder, name)));
    const literal = byteString(bytes);
    assert.deepEqual(moduleBytes(evaluate(literal)), bytes, name);
    // The string as it was made before the shift: every zero as four
    // characters, the other escapes as two.
    const unshifted = Array.from(bytes, (b) => (b === 0 ? '\\x00' : [0x5c, 0x27, 0x0a, 0x0d].includes(b) ? '\\?' : String.fromCharCode(b))).join('');
    assert.ok(Buffer.byteLength(literal) < 0.85 * Buffer.byteLength(unshifted), `${name}: ${Buffer.byteLength(literal)} B against ${Buffer.byteLength(unshifted)} B`);
  }
});

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The systems the browser tests play, each by its seed and its place in that
// seed's series, so that the page, the worksheet and the window all draw it:
// the lines come from the native program's correction of the same seed, the
// messages from the worked exercises' table.
import assert from 'node:assert/strict';
import { nativeSeries, workedExercises } from './native.mjs';

// Where the series meet the worked exercises of worked_exercises.h: found
// once by drawing the series of every seed from 0 up, 100 systems each, with
// the model's generateSystem (3x-y=7 and 2x+5y=16 first appear as system 47
// of seed 14551654, 4x+3y=9 and x+2y=1 as system 55 of seed 4289306).
// workedOnPage checks it against the native program at every run.
export const workedPlaces = {
    yFromFirst: { seed: 14551654, index: 47 },
    xFromSecond: { seed: 4289306, index: 55 },
};

// x expressed from the first equation: the one case whose equation and
// equality messages have no final period (-x-20y=213, -4x+17y=-215).
export const xFromFirstPlace = { seed: 42, index: 2 };

const seriesCache = new Map();

// The native exercise at a place: equations, choice, expression and lines.
export async function nativeExercise({ seed, index }) {
    const key = `${seed}`;
    const known = seriesCache.get(key);
    if (!known || known.length < index)
        seriesCache.set(key, await nativeSeries(seed, Math.max(index, 5)));
    return seriesCache.get(key)[index - 1];
}

// The worked exercise named, as the page shall play it: the native program's
// system at its place, which must be the worked one, line for line, each line
// with the worked table's message.
export async function workedOnPage(name) {
    const worked = (await workedExercises())[name];
    const place = workedPlaces[name];
    const native = await nativeExercise(place);
    assert.deepEqual(
        [native.eq1, native.eq2, native.unknown, native.equation, native.expression,
            native.lines.map((line) => line.fields)],
        [worked.eq1, worked.eq2, worked.unknown, worked.equation, worked.expression,
            worked.lines.map((line) => line.fields)],
        `system ${place.index} of seed ${place.seed} is not the worked exercise ${worked.name}`);
    return {
        ...native,
        name: worked.name,
        place,
        lines: native.lines.map((line, k) => ({ ...line, wrongMessage: worked.lines[k].wrongMessage })),
    };
}

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The systems the browser tests play, each by its seed and its place in that
// seed's series, so that the page, the worksheet and the window all draw it:
// the lines come from the native program's correction of the same seed, the
// messages from the worked exercises' table.
import assert from 'node:assert/strict';
import { nativeSeries, workedExercises } from './native.mjs';

// Where the series meet the worked exercises of worked_exercises.h.
export const workedPlaces = {
    yFromFirst: { seed: 42, index: 5 },
    xFromSecond: { seed: 7, index: 8 },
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

const fieldIds = (lines) => lines.map((line) => line.fields.map((field) => field.id).join('+'));

// The worked exercise named, as the page shall play it: the native lines of
// its place, each with the message of the worked table's line. The native
// exercise must take the worked one's road: the same choice, the same lines.
export async function workedOnPage(name) {
    const worked = (await workedExercises())[name];
    const place = workedPlaces[name];
    const native = await nativeExercise(place);
    assert.deepEqual([native.unknown, native.equation, fieldIds(native.lines)],
        [worked.unknown, worked.equation, fieldIds(worked.lines)],
        `seed ${place.seed}, system ${place.index} does not take the road of ${worked.name}`);
    const exact = native.eq1 === worked.eq1 && native.eq2 === worked.eq2;
    if (exact) {
        assert.equal(native.expression, worked.expression);
        assert.deepEqual(native.lines.map((line) => line.fields), worked.lines.map((line) => line.fields));
    }
    return {
        ...native,
        name: worked.name,
        place,
        exact,
        lines: native.lines.map((line, k) => ({ ...line, wrongMessage: worked.lines[k].wrongMessage })),
    };
}

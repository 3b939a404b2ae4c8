// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The free mode's lines as the SCO records them, in node against
// scorm-again's SCORM 1.2 run-time: one interaction a line checked, named by
// the page's core; the score; the lines put back on resume; suspend_data
// within its 4096 characters, whatever the pupil typed.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { createSco, writeSuspendData } from '../../web/site/scorm.js';
import { repositoryRoot } from './support/site.mjs';
import { cmi, resumed, runtime } from './support/lms.mjs';
import { loadCore } from '../../web/tests/series.mjs';

const core = await loadCore(join(repositoryRoot, 'build-web', 'core'));


// What the page hands the SCO for a line checked: the line as the free
// session judged it, named by the core as the page names it.
function checked(system, line, text, verdict, mistake = '', solved = false) {
    return { system, line, text, solved, ...core.freeLine(system, line, verdict, mistake, solved) };
}

function interactions(api) {
    return Object.values(cmi(api).interactions).map((i) => [i.id, i.type, i.student_response, i.result]);
}

test('a free solution: one interaction a line, the slip in its id, the score by systems solved', () => {
    core.start(9, 2, 1);
    const api = runtime();
    const sco = createSco(api);
    sco.beforeStart({ seed: 9, count: 2 });
    sco.handlers['trevane:system']({ index: 1 });
    const lines = [
        checked(1, 1, 'x=1-2y', 'juste'),
        checked(1, 2, '3(1-2y)-y=4', 'faux', 'signe-transpose'),
        checked(1, 2, '3(1-2y)+y=4', 'juste'),
        checked(1, 3, '3-5y=4', 'faux', 'inconnu'),
        checked(1, 3, 'y=(', 'illisible'),
        checked(1, 3, 'y=-1/5', 'juste'),
        checked(1, 4, 'x=7/5', 'juste'),
        checked(1, 5, '(7/5;-1/5)', 'juste', '', true),
    ];
    for (const one of lines) {
        sco.freeLine(one);
    }
    assert.deepEqual(interactions(api), [
        ['s1-l1', 'fill-in', 'x=1-2y', 'correct'],
        ['s1-l2-signe-transpose', 'fill-in', '3(1-2y)-y=4', 'wrong'],
        ['s1-l2', 'fill-in', '3(1-2y)+y=4', 'correct'],
        ['s1-l3-inconnu', 'fill-in', '3-5y=4', 'unanticipated'],
        ['s1-l3-illisible', 'fill-in', 'y=(', 'unanticipated'],
        ['s1-l3', 'fill-in', 'y=-1/5', 'correct'],
        ['s1-l4', 'fill-in', 'x=7/5', 'correct'],
        ['s1-l5-resolu', 'fill-in', '(7/5;-1/5)', 'correct'],
    ]);
    let data = cmi(api);
    assert.equal(data.core.score.raw, '50');
    assert.equal(data.core.lesson_status, 'incomplete');
    // A solved system's lines are not kept: the series resumes after it.
    assert.deepEqual(JSON.parse(data.suspend_data), { serie: 9, nombre: 2, niveau: 2, resolus: [1] });

    sco.handlers['trevane:system']({ index: 2 });
    sco.freeLine(checked(2, 1, '{x=1 ; y=2}', 'juste', '', true));
    data = cmi(api);
    assert.equal(data.core.score.raw, '100');
    assert.equal(data.core.lesson_status, 'completed');
    assert.equal(api.isTerminated(), true);
});

test('the lines written are put back on resume, a changed one in its place', () => {
    core.start(9, 3, 1);
    const first = runtime();
    const sco = createSco(first);
    sco.beforeStart({ seed: 9, count: 3 });
    sco.freeLine(checked(1, 1, '(1;2)', 'juste', '', true));
    sco.handlers['trevane:system']({ index: 2 });
    sco.freeLine(checked(2, 1, 'x=4−y', 'juste'));
    sco.freeLine(checked(2, 2, '2(4-y)+y=7', 'juste'));
    sco.freeLine(checked(2, 3, 'y=1', 'faux', 'erreur-calcul'));
    // Line 1 changed: it replaces the old one, the later lines keep their places.
    sco.freeLine(checked(2, 1, 'x=4-y', 'juste'));
    sco.finish();
    const saved = cmi(first);
    assert.equal(saved.core.exit, 'suspend');
    assert.deepEqual(JSON.parse(saved.suspend_data).libre, { 2: ['x=4-y', '2(4-y)+y=7'] });

    const second = runtime(resumed(saved));
    const again = createSco(second);
    assert.deepEqual(again.beforeStart({ seed: 9, count: 3 }), { firstSystem: 2 });
    assert.deepEqual(again.freeLines(2), ['x=4-y', '2(4-y)+y=7']);
    assert.deepEqual(again.freeLines(3), []);
    again.freeLine(checked(2, 3, 'y=1', 'juste'));
    assert.equal(cmi(second).interactions[5].id, 's2-l3', 'numbered after the saved ones');
    assert.deepEqual(JSON.parse(cmi(second).suspend_data).libre, { 2: ['x=4-y', '2(4-y)+y=7', 'y=1'] });
    // Another series' data puts nothing back.
    const other = createSco(runtime({ suspend_data: saved.suspend_data, core: { entry: 'resume' } }));
    other.beforeStart({ seed: 10, count: 3 });
    assert.deepEqual(other.freeLines(2), []);
});

test('a line longer than SCORM 1.2 keeps is cut at 255 whole characters', () => {
    core.start(9, 1, 1);
    const api = runtime();
    const sco = createSco(api);
    sco.beforeStart({ seed: 9, count: 1 });
    const long = `x=${'1×'.repeat(200)}`;
    sco.freeLine(checked(1, 1, long, 'illisible'));
    const kept = cmi(api).interactions[0].student_response;
    assert.ok(long.startsWith(kept));
    assert.ok(new TextEncoder().encode(kept).length <= 255);
    assert.ok(new TextEncoder().encode(long.slice(0, kept.length + 1)).length > 255, 'no more than needed is cut');
});

// suspend_data at its limit: counted in UTF-16 and in UTF-8 bytes, it stays
// within 4096 and stays JSON; lines are left out whole, the systems furthest
// from the one in view first, then that one's last lines.
test('suspend_data never passes 4096 characters, and lines are left out whole', async (t) => {
    const line = (k, i, size) => `${k}x${i}=${'−'.repeat(size)}`;
    const lines = (k, n, size) => Array.from({ length: n }, (_, i) => line(k, i, size));
    const cases = [
        { name: 'everything fits', free: [[2, lines(2, 3, 10)], [4, lines(4, 3, 10)]], current: 2,
            kept: { 2: 3, 4: 3 } },
        { name: 'the furthest system goes first', free: [[1, lines(1, 20, 40)], [5, lines(5, 20, 40)],
            [6, lines(6, 20, 40)]], current: 6, kept: { 6: 20 } },
        { name: 'then the last lines of the one in view', free: [[3, lines(3, 60, 40)]], current: 3,
            kept: { 3: 'some' } },
        { name: 'a line too long for it alone', free: [[3, [line(3, 0, 3000)]]], current: 3, kept: {} },
    ];
    for (const c of cases) {
        await t.test(c.name, () => {
            const text = writeSuspendData(7, 10, 2, [1], new Map(c.free), c.current);
            assert.ok(text.length <= 4096 && new TextEncoder().encode(text).length <= 4096, `${text.length}`);
            const data = JSON.parse(text);
            assert.deepEqual(data.resolus, [1]);
            const kept = data.libre ?? {};
            assert.deepEqual(Object.keys(kept).sort(), Object.keys(c.kept).sort());
            for (const [k, n] of Object.entries(c.kept)) {
                const all = new Map(c.free).get(Number(k));
                // A prefix of the lines, each whole.
                assert.deepEqual(kept[k], all.slice(0, kept[k].length));
                if (n === 'some') {
                    assert.ok(kept[k].length > 0 && kept[k].length < all.length);
                    const one = JSON.stringify({ ...data, libre: { [k]: all.slice(0, kept[k].length + 1) } });
                    assert.ok(new TextEncoder().encode(one).length > 4096, 'no line left out that fits');
                } else {
                    assert.equal(kept[k].length, n);
                }
            }
        });
    }
});

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SCO side of the page in node, against scorm-again's SCORM 1.2 run-time:
// what the LMS records for a series, its resume, and the search for the API.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cmi, resumed, runtime } from './support/lms.mjs';

import {
    COMMIT_DELAY, NOT_RECORDED, createSco, findApi, holdAttempt, install, joinFields, timespan,
} from '../../web/site/scorm.js';

// A clock that moves only when told to.
function clock(start = new Date(2026, 11, 16, 10, 0, 0)) {
    let t = start.getTime();
    const now = () => new Date(t);
    now.advance = (ms) => { t += ms; };
    return now;
}


function line(system, id, texts, expected, extra = {}) {
    return {
        system, line: id, fields: texts.map((text, i) => ({ id: `f${i}`, text })),
        expected, correct: JSON.stringify(texts) === JSON.stringify(expected),
        hintsGiven: 0, lastHintShown: false, ...extra,
    };
}

test('a two-system series played to the end', () => {
    const api = runtime();
    const now = clock();
    const sco = createSco(api, now);
    assert.equal(sco.beforeStart({ seed: 42, count: 2 }), undefined);
    let data = cmi(api);
    assert.equal(data.core.lesson_status, 'incomplete');
    assert.equal(data.core.exit, 'suspend');
    assert.deepEqual(data.core.score, { raw: '0', min: '0', max: '100' });

    sco.handlers['trevane:system']({ index: 1 });
    sco.handlers['trevane:line'](line(1, 'rep', ['y=3x-7'], ['y=-7+3x']));
    sco.handlers['trevane:line'](line(1, 'rep', ['y=-7+3x'], ['y=-7+3x']));
    now.advance(5000);
    sco.handlers['trevane:line'](line(1, 'fe3', ['4', '12'], ['5x', '12'],
        { hintsGiven: 2, lastHintShown: true }));
    sco.handlers['trevane:line'](line(1, 'fe3', ['5x', '12'], ['5x', '12'],
        { hintsGiven: 2, lastHintShown: true }));
    sco.handlers['trevane:solved']({ system: 1 });
    data = cmi(api);
    assert.equal(data.core.lesson_status, 'incomplete');
    assert.equal(data.core.score.raw, '50');
    assert.equal(data.core.lesson_location, '1');
    assert.deepEqual(JSON.parse(data.suspend_data), { serie: 42, nombre: 2, niveau: 2, resolus: [1] });

    sco.handlers['trevane:system']({ index: 2 });
    sco.handlers['trevane:line'](line(2, 'couple', ['(2;-1)'], ['(2;-1)']));
    now.advance(60000);
    sco.handlers['trevane:solved']({ system: 2 });
    data = cmi(api);
    assert.equal(data.core.lesson_status, 'completed');
    assert.equal(data.core.exit, '');
    assert.equal(data.core.score.raw, '100');
    assert.equal(data.core.session_time, '00:01:05');
    assert.equal(api.isTerminated(), true, 'LMSFinish at completion');

    const interactions = Object.values(data.interactions).map((i) => [
        i.id, i.type, i.student_response, i.correct_responses[0].pattern, i.result, i.weighting,
    ]);
    assert.deepEqual(interactions, [
        ['s1-rep', 'fill-in', 'y=3x-7', 'y=-7+3x', 'wrong', '1'],
        ['s1-rep', 'fill-in', 'y=-7+3x', 'y=-7+3x', 'correct', '1'],
        ['s1-fe3-indice', 'fill-in', '4 | 12', '5x | 12', 'wrong', '0'],
        ['s1-fe3-indice', 'fill-in', '5x | 12', '5x | 12', 'correct', '0'],
        ['s2-couple', 'fill-in', '(2;-1)', '(2;-1)', 'correct', '1'],
    ]);
    assert.equal(data.interactions[0].time, '10:00:00');
    assert.equal(data.interactions[2].time, '10:00:05');

    // The page may still tell of a press or a pagehide: the session is over.
    sco.handlers['trevane:line'](line(2, 'couple', ['x'], ['(2;-1)']));
    sco.finish();
    assert.equal(Object.keys(cmi(api).interactions).length, 5);
});

test('quitting after the first system, then resuming at the second', () => {
    const first = runtime();
    const sco = createSco(first, clock());
    sco.beforeStart({ seed: 7, count: 3 });
    sco.handlers['trevane:line'](line(1, 'rep', ['x=1'], ['x=1']));
    sco.handlers['trevane:solved']({ system: 1 });
    sco.handlers['trevane:line'](line(2, 'rep', ['x='], ['x=2y']));
    sco.finish();
    const saved = cmi(first);
    assert.equal(saved.core.exit, 'suspend');
    assert.equal(saved.core.score.raw, '33.33');
    assert.equal(first.isTerminated(), true);

    // What an LMS hands back to the next launch of a suspended attempt.
    const second = runtime(resumed(saved));
    const again = createSco(second, clock());
    assert.deepEqual(again.beforeStart({ seed: 7, count: 3 }), { firstSystem: 2 });
    again.handlers['trevane:line'](line(2, 'rep', ['x=2y'], ['x=2y']));
    assert.equal(cmi(second).interactions[2].id, 's2-rep', 'numbered after the saved ones');
    again.handlers['trevane:solved']({ system: 3 });
    again.handlers['trevane:solved']({ system: 3 });
    assert.equal(cmi(second).core.score.raw, '66.67');
    assert.equal(cmi(second).core.lesson_status, 'incomplete');
});

test('where a series resumes, from the saved systems', async (t) => {
    const cases = [
        { name: 'nothing saved', saved: '', expected: undefined },
        { name: 'first solved', saved: '{"serie":5,"nombre":4,"resolus":[1]}', expected: 2 },
        { name: 'a gap', saved: '{"serie":5,"nombre":4,"resolus":[1,2,4]}', expected: 3 },
        { name: 'only a later one', saved: '{"serie":5,"nombre":4,"resolus":[3]}', expected: undefined },
        { name: 'another series', saved: '{"serie":6,"nombre":4,"resolus":[1]}', expected: undefined },
        { name: 'another count', saved: '{"serie":5,"nombre":3,"resolus":[1]}', expected: undefined },
        { name: 'not ours', saved: 'page=3', expected: undefined },
        { name: 'out of range', saved: '{"serie":5,"nombre":4,"resolus":[0,9,1]}', expected: 2 },
        // Saved before there were levels: level 2.
        { name: 'level 2 said', saved: '{"serie":5,"nombre":4,"niveau":2,"resolus":[1]}', expected: 2 },
        { name: 'level 1, same level', level: 1,
            saved: '{"serie":5,"nombre":4,"niveau":1,"resolus":[1,2]}', expected: 3 },
        { name: 'level 1, saved at level 2', level: 1,
            saved: '{"serie":5,"nombre":4,"niveau":2,"resolus":[1]}', expected: undefined },
        { name: 'level 1, saved without a level', level: 1,
            saved: '{"serie":5,"nombre":4,"resolus":[1]}', expected: undefined },
        { name: 'level 2, saved at level 1',
            saved: '{"serie":5,"nombre":4,"niveau":1,"resolus":[1]}', expected: undefined },
    ];
    for (const c of cases) {
        await t.test(c.name, () => {
            const api = runtime({ suspend_data: c.saved });
            const result = createSco(api, clock())
                .beforeStart({ seed: 5, count: 4, ...(c.level ? { level: c.level } : {}) });
            assert.deepEqual(result, c.expected === undefined ? undefined : { firstSystem: c.expected });
        });
    }
});

test('a completed attempt reopened is left as it was', () => {
    const api = runtime({
        suspend_data: '{"serie":5,"nombre":2,"resolus":[1,2]}',
        core: { lesson_status: 'completed', score: { raw: '100', min: '0', max: '100' } },
    });
    const sco = createSco(api, clock());
    assert.equal(sco.beforeStart({ seed: 5, count: 2 }), undefined);
    sco.handlers['trevane:line'](line(1, 'rep', ['x'], ['x=1']));
    sco.handlers['trevane:solved']({ system: 1 });
    sco.finish();
    const data = cmi(api);
    assert.equal(data.core.lesson_status, 'completed');
    assert.equal(data.core.score.raw, '100');
    assert.deepEqual(data.interactions, {});
    assert.equal(api.isTerminated(), true);
});

test('the series ends with systems left unsolved: suspended, finished', () => {
    const api = runtime();
    const sco = createSco(api, clock());
    sco.beforeStart({ seed: 1, count: 2 });
    sco.handlers['trevane:solved']({ system: 2 });
    sco.handlers['trevane:finished']({ count: 2 });
    const data = cmi(api);
    assert.equal(data.core.lesson_status, 'incomplete');
    assert.equal(data.core.exit, 'suspend');
    assert.equal(data.core.score.raw, '50');
    assert.equal(api.isTerminated(), true);
});

test('an LMS that refuses to initialize gets nothing more', () => {
    const calls = [];
    const api = new Proxy({}, {
        get: (target, name) => (...args) => {
            calls.push(name);
            return name === 'LMSInitialize' ? 'false' : 'true';
        },
    });
    const sco = createSco(api, clock());
    assert.equal(sco.beforeStart({ seed: 1, count: 2 }), undefined);
    sco.finish();
    assert.deepEqual(calls, ['LMSInitialize']);
});

test('session times as SCORM 1.2 writes them', () => {
    const cases = [
        [0, '0000:00:00.00'],
        [1234, '0000:00:01.23'],
        [61_005, '0000:01:01.01'],
        [3_600_000 * 27 + 59_990, '0027:00:59.99'],
    ];
    for (const [ms, text] of cases) {
        assert.equal(timespan(ms), text);
    }
});

// A window as findApi sees it: parent, opener, API; crossOrigin makes every
// read of API throw, as a frame of another origin does.
function fakeWindow({ api, parent, opener, crossOrigin } = {}) {
    const win = { opener };
    Object.defineProperty(win, 'API', {
        get() {
            if (crossOrigin) {
                throw new Error('SecurityError');
            }
            return api;
        },
    });
    win.parent = parent ?? win;
    return win;
}

test('the API is found as SCORM 1.2 content finds it', () => {
    const lms = { name: 'lms' };
    const top = fakeWindow({ api: lms });
    const foreign = fakeWindow({ parent: top, crossOrigin: true });
    assert.equal(findApi(fakeWindow({ parent: fakeWindow({ parent: top }) })), lms, 'a grandparent');
    assert.equal(findApi(fakeWindow({ parent: foreign })), lms, 'above a frame of another origin');
    assert.equal(findApi(fakeWindow({ opener: fakeWindow({ parent: top }) })), lms, 'the opener\'s parents');
    assert.equal(findApi(fakeWindow({ api: lms })), lms, 'the window itself');
    assert.equal(findApi(fakeWindow({ parent: fakeWindow() })), null, 'none');
});

test('without an LMS the page is left alone', () => {
    const listened = [];
    const win = fakeWindow();
    win.document = { addEventListener: (name) => listened.push(name) };
    win.addEventListener = (name) => listened.push(name);
    assert.equal(install(win), null);
    assert.equal('trevaneBeforeStart' in win, false);
    assert.deepEqual(listened, []);
});

test('with an LMS the page gets the start hook and is listened to', async () => {
    const listeners = {};
    const api = runtime();
    const win = fakeWindow({ parent: fakeWindow({ api }) });
    win.document = { addEventListener: (name, f) => { listeners[name] = f; } };
    win.addEventListener = (name, f) => { listeners[name] = f; };
    install(win);
    assert.deepEqual(Object.keys(listeners).sort(), [
        'pagehide', 'trevane:finished', 'trevane:hint', 'trevane:line', 'trevane:solved', 'trevane:system',
        'unload', 'visibilitychange',
    ]);
    assert.equal(await win.trevaneBeforeStart({ seed: 3, count: 1 }), undefined);
    assert.equal(api.isInitialized(), true);
    listeners['trevane:line']({ detail: line(1, 'rep', ['y=x'], ['y=x']) });
    listeners.pagehide({});
    assert.equal(api.isTerminated(), true);
    assert.equal(cmi(api).interactions[0].id, 's1-rep');
});

// Timers that run only when the test moves them on.
function manualTimers() {
    let t = 0;
    const due = new Map();
    let next = 1;
    return {
        setTimeout: (f, ms) => { due.set(next, [t + ms, f]); return next++; },
        clearTimeout: (id) => { due.delete(id); },
        advance(ms) {
            t += ms;
            for (const [id, [when, f]] of [...due]) {
                if (when <= t) {
                    due.delete(id);
                    f();
                }
            }
        },
    };
}

// A run-time that behaves as Moodle's does at a commit: the launch's first
// commit sends every element it holds, each later one what changed since,
// and a commit made while the tab closes goes as a beacon, which the browser
// refuses over 64 KiB (LMSCommit "false", error 101). Every accepted commit
// is kept as what the LMS acknowledged.
const BEACON_MAX = 65536;
function moodleLike(saved = {}) {
    const api = runtime(saved);
    const lms = { api, closing: false, commits: [], refused: [], acknowledged: null, sets: 0 };
    let sent = false;
    let changed = {};
    const setValue = api.LMSSetValue.bind(api);
    const commit = api.LMSCommit.bind(api);
    const flat = (prefix, value) => (typeof value === 'object' && value !== null
        ? Object.entries(value).flatMap(([k, v]) => flat(`${prefix}.${k}`, v)) : [[prefix, String(value)]]);
    api.LMSSetValue = (element, value) => {
        lms.sets += 1;
        changed[element] = value;
        return setValue(element, value);
    };
    api.LMSCommit = (arg) => {
        const elements = sent ? Object.entries(changed) : flat('cmi', cmi(api));
        const bytes = new URLSearchParams(elements).toString().length;
        const beacon = lms.closing;
        lms.commits.push({ bytes, beacon });
        if (beacon && bytes > BEACON_MAX) {
            lms.refused.push({ bytes, error: '101' });
            return 'false';
        }
        sent = true;
        changed = {};
        lms.acknowledged = cmi(api);
        return commit(arg);
    };
    return lms;
}

// n stored interactions of two-field lines, as a long completed series leaves them.
function storedInteractions(n) {
    const interactions = {};
    for (let k = 0; k < n; ++k) {
        interactions[k] = {
            id: `s${1 + Math.floor(k / 20)}-fe3`, type: 'fill-in', time: '10:00:00', weighting: '1',
            student_response: '-150x+25 | 180+570', result: k % 2 ? 'correct' : 'wrong',
            correct_responses: { 0: { pattern: '-150x+25 | 180+570' } },
        };
    }
    return interactions;
}

test('commits: one at the start, one a solved system, a hint or a hidden page, else one every few seconds', () => {
    const lms = moodleLike();
    const timers = manualTimers();
    const sco = createSco(lms.api, clock(), timers);
    sco.beforeStart({ seed: 42, count: 2 });
    assert.equal(lms.commits.length, 1, 'at the start');

    sco.handlers['trevane:system']({ index: 1 });
    for (let k = 0; k < 5; ++k) {
        sco.handlers['trevane:line'](line(1, 'rep', [`y=${k}`], ['y=-7+3x']));
    }
    assert.equal(lms.commits.length, 1, 'not at each press');
    timers.advance(COMMIT_DELAY - 1);
    assert.equal(lms.commits.length, 1);
    timers.advance(1);
    assert.equal(lms.commits.length, 2, 'the presses a few seconds later, all at once');
    timers.advance(10 * COMMIT_DELAY);
    assert.equal(lms.commits.length, 2, 'nothing left to commit');

    sco.handlers['trevane:line'](line(1, 'fe1', ['x'], ['3x-7']));
    sco.handlers['trevane:hint']({ system: 1, line: 'fe1', number: 1, count: 3 });
    assert.equal(lms.commits.length, 3, 'a hint taken');
    sco.handlers['trevane:line'](line(1, 'fe1', ['3x-7'], ['3x-7']));
    sco.flush();
    assert.equal(lms.commits.length, 4, 'the page hidden');
    sco.flush();
    assert.equal(lms.commits.length, 4, 'hidden with nothing waiting');
    sco.handlers['trevane:line'](line(1, 'couple', ['(2;-1)'], ['(2;-1)']));
    sco.handlers['trevane:solved']({ system: 1 });
    assert.equal(lms.commits.length, 5, 'a solved system');
    timers.advance(COMMIT_DELAY);
    assert.equal(lms.commits.length, 5, 'the delayed commit made by the solved one');
    assert.equal(Object.keys(lms.acknowledged.interactions).length, 8);
});

test('nothing acknowledged is lost on a normal close', () => {
    const lms = moodleLike();
    const timers = manualTimers();
    const now = clock();
    const sco = createSco(lms.api, now, timers);
    sco.beforeStart({ seed: 42, count: 3 });
    now.advance(90_000);
    sco.handlers['trevane:system']({ index: 1 });
    sco.handlers['trevane:line'](line(1, 'rep', ['y=3x-7'], ['y=-7+3x']));
    sco.handlers['trevane:line'](line(1, 'rep', ['y=-7+3x'], ['y=-7+3x']));
    // The tab closed before the delayed commit: the page is hidden first,
    // then its pagehide finishes the session.
    sco.flush();
    lms.closing = true;
    sco.finish();
    assert.deepEqual(lms.refused, []);
    assert.equal(lms.api.isTerminated(), true);
    assert.deepEqual(Object.values(lms.acknowledged.interactions).map((i) => [i.id, i.student_response]),
        [['s1-rep', 'y=3x-7'], ['s1-rep', 'y=-7+3x']]);
    assert.equal(lms.acknowledged.core.lesson_location, '1');
    assert.equal(lms.acknowledged.core.exit, 'suspend');
    assert.notEqual(lms.acknowledged.core.session_time, '00:00:00');
    timers.advance(COMMIT_DELAY);
    assert.equal(lms.commits.length, 3, 'no commit after the end');
});

test('a tab closed after 200 interactions: the backlog goes with the commit at the start', async (t) => {
    const cases = [
        { name: 'a completed series in review', core: { lesson_status: 'completed', lesson_mode: 'review' } },
        { name: 'a suspended series resumed', core: { lesson_status: 'incomplete', entry: 'resume' }, press: true },
    ];
    for (const c of cases) {
        await t.test(c.name, () => {
            const lms = moodleLike({ interactions: storedInteractions(200), core: c.core,
                suspend_data: '{"serie":5,"nombre":12,"resolus":[1,2,3,4,5,6,7,8,9,10]}' });
            const sco = createSco(lms.api, clock(), manualTimers());
            sco.beforeStart({ seed: 5, count: 12 });
            assert.equal(lms.commits.length, 1);
            assert.ok(lms.commits[0].bytes > BEACON_MAX,
                `the backlog (${lms.commits[0].bytes} bytes) would not go as a beacon`);
            assert.equal(lms.commits[0].beacon, false, 'sent while the page is in view');
            if (c.press) {
                sco.handlers['trevane:line'](line(11, 'rep', ['x=1'], ['x=2']));
            }
            lms.closing = true;
            sco.finish();
            assert.deepEqual(lms.refused, []);
            assert.ok(lms.commits.at(-1).beacon && lms.commits.at(-1).bytes < 4096, JSON.stringify(lms.commits));
            assert.equal(Object.keys(lms.acknowledged.interactions).length, c.press ? 201 : 200);
            assert.equal(lms.api.isTerminated(), true);
        });
    }
});

test('browse mode and review record nothing', async (t) => {
    const cases = [
        { name: 'browse, a new attempt', saved: { core: { lesson_mode: 'browse' } } },
        { name: 'browse, a suspended one', saved: { core: { lesson_mode: 'browse', lesson_status: 'incomplete' },
            suspend_data: '{"serie":5,"nombre":2,"resolus":[1]}' } },
        { name: 'review', saved: { core: { lesson_mode: 'review', lesson_status: 'incomplete' } } },
    ];
    for (const c of cases) {
        await t.test(c.name, () => {
            const lms = moodleLike(c.saved);
            // What the LMS itself writes at the start ("browsed", say).
            const bare = runtime(c.saved);
            for (const call of ['LMSInitialize', 'LMSCommit', 'LMSFinish']) {
                bare[call]('');
            }
            const timers = manualTimers();
            const sco = createSco(lms.api, clock(), timers);
            assert.equal(sco.beforeStart({ seed: 5, count: 2 }), undefined, 'the series from its start');
            assert.equal(lms.commits.length, 1, 'the commit at the start');
            sco.handlers['trevane:system']({ index: 1 });
            sco.handlers['trevane:line'](line(1, 'rep', ['x'], ['x=1']));
            sco.handlers['trevane:hint']({ system: 1, line: 'rep', number: 1, count: 2 });
            sco.handlers['trevane:solved']({ system: 1 });
            timers.advance(COMMIT_DELAY);
            sco.finish();
            assert.equal(lms.sets, 0, 'no value set');
            assert.deepEqual(cmi(lms.api).interactions, {});
            assert.deepEqual(cmi(lms.api).core, cmi(bare).core);
            assert.equal(lms.api.isTerminated(), true);
        });
    }
});

// The fields of a response, read back as a teacher's tool would: split at
// each « | » between spaces whose bar is not escaped, then \x read as x.
function splitResponse(text) {
    const fields = [''];
    for (let k = 0; k < text.length; ++k) {
        if (text[k] === '\\') {
            fields[fields.length - 1] += text[++k];
        } else if (text.startsWith(' | ', k - 1) && text[k] === '|') {
            fields[fields.length - 1] = fields.at(-1).slice(0, -1);
            fields.push('');
            ++k;
        } else {
            fields[fields.length - 1] += text[k];
        }
    }
    return fields;
}

test('a line\'s response cannot be mistaken, even with a bar the pupil typed', () => {
    const cases = [
        [['-150', '180+570'], '-150 | 180+570'],
        [['-150 | 180+570'], '-150 \\| 180+570'],
        [['-150 ', ' 180+570'], '-150  |  180+570'],
        [['a|b', 'c'], 'a\\|b | c'],
        [['a', '|', 'b'], 'a | \\| | b'],
        [['x\\', 'y'], 'x\\\\ | y'],
        [['x\\|', ''], 'x\\\\\\| | '],
        [['y=3x-7'], 'y=3x-7'],
    ];
    for (const [fields, written] of cases) {
        assert.equal(joinFields(fields), written, JSON.stringify(fields));
        assert.deepEqual(splitResponse(written), fields, written);
    }
    assert.equal(new Set(cases.map(([fields]) => joinFields(fields))).size, cases.length);
});

// An LMS that throws or refuses: the run-time above, with the calls named in
// faults made to throw (throws), or answered "false" with an error while
// refuse(name, element) says so.
function faulty(saved = {}, { throws = [], refuse = () => false, error = '101' } = {}) {
    const api = runtime(saved);
    const lms = { api, calls: [], refusals: 0 };
    let lastError = null;
    for (const name of ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit', 'LMSFinish']) {
        const call = api[name].bind(api);
        api[name] = (...args) => {
            lms.calls.push(name);
            if (throws.includes(name)) {
                throw new Error(`${name} failed`);
            }
            if (refuse(name, args[0])) {
                lms.refusals += 1;
                lastError = error;
                return name === 'LMSGetValue' ? '' : 'false';
            }
            lastError = null;
            return call(...args);
        };
    }
    const lastErrorOf = api.LMSGetLastError.bind(api);
    api.LMSGetLastError = () => lastError ?? lastErrorOf();
    return lms;
}

test('an LMS that throws at the start: the page plays as outside one, and says so', async (t) => {
    for (const name of ['LMSInitialize', 'LMSGetValue', 'LMSSetValue', 'LMSCommit']) {
        await t.test(name, () => {
            const lms = faulty({}, { throws: [name] });
            const told = [];
            const sco = createSco(lms.api, clock(), manualTimers(), (text) => told.push(text));
            assert.equal(sco.beforeStart({ seed: 3, count: 2 }), undefined, 'the series from its start');
            assert.deepEqual(told, [NOT_RECORDED]);
            const calls = lms.calls.length;
            sco.handlers['trevane:system']({ index: 1 });
            sco.handlers['trevane:line'](line(1, 'rep', ['x=1'], ['x=1']));
            sco.handlers['trevane:solved']({ system: 1 });
            sco.flush();
            sco.finish();
            assert.equal(lms.calls.length, calls, 'nothing more asked of it');
            assert.deepEqual(sco.solved(), []);
        });
    }
});

test('LMSInitialize "false": not recorded, and said', () => {
    const lms = faulty({}, { refuse: (name) => name === 'LMSInitialize' });
    const told = [];
    const sco = createSco(lms.api, clock(), manualTimers(), (text) => told.push(text));
    assert.equal(sco.beforeStart({ seed: 3, count: 2 }), undefined);
    assert.deepEqual(told, [NOT_RECORDED]);
    assert.deepEqual(lms.calls, ['LMSInitialize']);
});

test('a refused commit or value is said at once, and sent again at the next commit', async (t) => {
    const cases = [
        { name: 'LMSCommit refused (101)', error: '101', refuse: (name) => name === 'LMSCommit' },
        { name: 'suspend_data refused (405)', error: '405', refuse: (name, element) => element === 'cmi.suspend_data' },
        { name: 'an interaction refused (351)', error: '351', refuse: (name, element) => /^cmi\.interactions\.1\./.test(element ?? '') },
    ];
    for (const c of cases) {
        await t.test(c.name, () => {
            let refusing = false;
            const lms = faulty({}, { error: c.error, refuse: (name, element) => refusing && c.refuse(name, element) });
            const timers = manualTimers();
            const told = [];
            const sco = createSco(lms.api, clock(), timers, (text) => told.push(text));
            sco.beforeStart({ seed: 3, count: 2 });
            assert.deepEqual(told, []);
            refusing = true;
            sco.handlers['trevane:line'](line(1, 'rep', ['x='], ['x=1']));
            sco.handlers['trevane:line'](line(1, 'rep', ['x=1'], ['x=1']));
            sco.handlers['trevane:solved']({ system: 1 });
            assert.deepEqual(told, [NOT_RECORDED], 'said at the refused commit');
            // Still refusing: a later commit is refused too, and the notice stays.
            timers.advance(COMMIT_DELAY);
            sco.flush();
            assert.deepEqual(told, [NOT_RECORDED]);
            // The LMS answers again: the next commit sends what it refused.
            refusing = false;
            sco.handlers['trevane:hint']({ system: 2, line: 'rep', number: 1, count: 2 });
            assert.deepEqual(told, [NOT_RECORDED, ''], 'kept: the notice goes');
            const data = cmi(lms.api);
            assert.deepEqual(JSON.parse(data.suspend_data).resolus, [1]);
            assert.equal(data.core.score.raw, '50');
            assert.deepEqual(Object.values(data.interactions).map((i) => [i.id, i.student_response, i.result]),
                [['s1-rep', 'x=', 'wrong'], ['s1-rep', 'x=1', 'correct']]);
        });
    }
});

test('an LMS that keeps refusing: the series\' end says it too', () => {
    const lms = faulty({}, { refuse: (name) => name === 'LMSCommit' });
    const told = [];
    const sco = createSco(lms.api, clock(), manualTimers(), (text) => told.push(text));
    sco.beforeStart({ seed: 3, count: 1 });
    sco.handlers['trevane:solved']({ system: 1 });
    assert.equal(told.at(-1), NOT_RECORDED);
    assert.ok(lms.refusals >= 2, 'the start\'s commit and the last one');
});

test('cmi.interactions._count unreadable: no earlier visit\'s interaction is written over', async (t) => {
    const earlier = storedInteractions(3);
    const cases = [
        { name: 'a visit resumed', core: { entry: 'resume' }, expected: ['s1-fe3', 's1-fe3', 's1-fe3'] },
        { name: 'the first visit', core: { entry: 'ab-initio' }, interactions: {}, expected: ['s1-rep'] },
    ];
    for (const c of cases) {
        await t.test(c.name, () => {
            const lms = faulty({ interactions: c.interactions ?? earlier, core: c.core },
                { error: '201', refuse: (name, element) => element === 'cmi.interactions._count' });
            const sco = createSco(lms.api, clock(), manualTimers());
            sco.beforeStart({ seed: 3, count: 2 });
            sco.handlers['trevane:line'](line(1, 'rep', ['x=1'], ['x=1']));
            sco.finish();
            assert.deepEqual(Object.values(cmi(lms.api).interactions).map((i) => i.id), c.expected);
        });
    }
});

test('« valider » pressed again on the pair after « Bravo ! » is no new interaction', () => {
    const api = runtime();
    const sco = createSco(api, clock(), manualTimers());
    sco.beforeStart({ seed: 3, count: 2 });
    sco.handlers['trevane:system']({ index: 1 });
    sco.handlers['trevane:line'](line(1, 'couple', ['(2;-1)'], ['(2;-1)']));
    sco.handlers['trevane:solved']({ system: 1 });
    sco.handlers['trevane:line'](line(1, 'couple', ['(2;-1)'], ['(2;-1)']));
    sco.handlers['trevane:solved']({ system: 1 });
    sco.handlers['trevane:system']({ index: 2 });
    sco.handlers['trevane:line'](line(2, 'rep', ['x=1'], ['x=1']));
    sco.finish();
    assert.deepEqual(Object.values(cmi(api).interactions).map((i) => i.id), ['s1-couple', 's2-rep']);
});

test('every system solved while the status says incomplete: done, not played again unrecorded', () => {
    const api = runtime({
        suspend_data: '{"serie":5,"nombre":2,"resolus":[1,2]}',
        core: { lesson_status: 'incomplete', entry: 'resume' },
    });
    const sco = createSco(api, clock(), manualTimers());
    assert.equal(sco.beforeStart({ seed: 5, count: 2 }), undefined);
    const data = cmi(api);
    assert.equal(data.core.lesson_status, 'completed');
    assert.equal(data.core.score.raw, '100');
    sco.handlers['trevane:line'](line(1, 'rep', ['x'], ['x=1']));
    sco.handlers['trevane:solved']({ system: 1 });
    sco.finish();
    assert.deepEqual(cmi(api).interactions, {});
    assert.equal(cmi(api).core.lesson_status, 'completed');
});

test('a response cut at 255 never ends in half a character', () => {
    const a = 'a'.repeat(254);
    const cases = [
        // A character of two UTF-16 units (an emoji) across the limit.
        [[`${a}😀`], a],
        // One of two bytes in UTF-8: 256 bytes where the LMS counts bytes.
        [[`${a}é`], a],
        [[`${'a'.repeat(253)}é`], `${'a'.repeat(253)}é`],
        // An escaped bar or backslash across the limit: cut before its backslash.
        [[`${a}|`], a],
        [[`${'a'.repeat(253)}\\`], `${'a'.repeat(253)}\\\\`],
        [[`${a}\\`], a],
        [['x'.repeat(300)], 'x'.repeat(255)],
    ];
    for (const [fields, expected] of cases) {
        const written = joinFields(fields);
        assert.equal(written, expected, JSON.stringify(fields).slice(-20));
        assert.ok(Buffer.byteLength(written) <= 255 && written.length <= 255);
        assert.equal(written.isWellFormed(), true);
    }
});

test('the first tab of an attempt holds it; a second one of the same address does not', async () => {
    // Web Locks as a browser gives them, for one origin.
    const held = new Set();
    const locks = {
        request: async (name, options, callback) => {
            const free = !held.has(name);
            if (free) {
                held.add(name);
            }
            return callback(free ? { name } : null);
        },
    };
    const tab = (search, navigatorLocks = locks) => ({
        navigator: { locks: navigatorLocks }, location: { pathname: '/mod/scorm/7/index.html', search },
    });
    assert.equal(await holdAttempt(tab('?serie=42&nombre=10')), true, 'the first');
    assert.equal(await holdAttempt(tab('?serie=42&nombre=10')), false, 'a second of the same attempt');
    assert.equal(await holdAttempt(tab('?serie=43&nombre=10')), true, 'another package');
    const refusing = { request: () => { throw new DOMException('no locks here', 'SecurityError'); } };
    assert.equal(await holdAttempt(tab('?serie=42&nombre=10', refusing)), true, 'locks refused: played as the first');
    assert.equal(await holdAttempt({ navigator: {}, location: tab('').location }), true, 'no locks at all');
});

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A class of scripted pupils played in node: the page's core drawn through
// the series, its events handed to the package's SCO (scorm.js) over an LMS
// that only keeps what it is told, and what it kept returned as the
// interactions report's attempts. Each pupil's slips are drawn from a seed,
// so that a class is the same on every run; for the benchmark and the
// guide's picture.

import { createSco } from '../../../web/site/scorm.js';

// A small deterministic generator (mulberry32).
function generator(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6D2B79F5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// Each system's lines for its first admissible choice, as the core corrects
// them: the line ids (the division's where it is asked) and their fields.
export function correctedLines(core, seed, count, level = 2) {
    return core.series(seed, count, level).split(/^Système \d+\n/m).slice(1).map((block) => {
        const lines = block.trimEnd().split('\n').slice(2).map((line) => line.split(' | '));
        const ids = lines.length === 10
            ? ['rep', 'fe1', 'fe2', 'fe3', 'fe5', 'fe7', 'fe8', 'fe9', 'fe10', 'couple']
            : ['rep', 'fe1', 'fe2', 'fe3', 'fe5', 'fe8', 'fe9', 'fe10', 'couple'];
        return ids.map((id, i) => ({ id, fields: lines[i] }));
    });
}

const SECOND = { fe3: 'fe4', fe5: 'fe6' };

// Wrong lines a pupil writes, each from the right one.
const slips = {
    fe1: [(t) => t.replace(/[()]/g, '')],
    fe2: [(t) => t.replace(/-/, '+'), (t) => t.replace(/\+/, '-')],
    fe3: [(t) => t.replace(/-/, '+')],
    fe5: [(t) => t.replace(/[0-9](?=[^0-9]*$)/, (d) => String((Number(d) + 1) % 10))],
    fe7: [(t) => t.replace(/^(.*):(.*)$/, '$2:$1')],
    fe8: [(t) => t.replace(/=(-?)/, (m, minus) => (minus ? '=' : '=-'))],
    fe9: [(t) => t.replace(/^(-?)/, (m, minus) => (minus ? '' : '-'))],
    fe10: [(t) => t.replace(/=(-?)/, (m, minus) => (minus ? '=' : '=-'))],
    couple: [(t) => t.replace(/\((.*);(.*)\)/, '($2;$1)')],
    rep: [(t) => t.replace(/=(-?)/, (m, minus) => (minus ? '=' : '=-'))],
};

function memoryLms() {
    const values = new Map();
    return {
        values,
        LMSInitialize: () => 'true',
        LMSFinish: () => 'true',
        LMSCommit: () => 'true',
        // As an LMS answers a first launch: the interactions it holds counted.
        LMSGetValue: (name) => (name === 'cmi.interactions._count'
            ? String([...values.keys()].filter((key) => /^cmi\.interactions\.\d+\.id$/.test(key)).length)
            : values.get(name) ?? ''),
        LMSSetValue: (name, value) => {
            values.set(name, value);
            return 'true';
        },
        LMSGetLastError: () => '0',
    };
}

const noTimers = { setTimeout: () => 1, clearTimeout: () => {} };

/**
 * @param {import('../../../web/site/core.js').Core} core
 * @returns {{name: string, email: string, attempt: number, score: string,
 *   interactions: {id: string, response: string, pattern: string, result: string}[]}[]}
 */
export function syntheticClass(core, { seed, count, level = 2, pupils, classSeed = 1, names, everySystem = false,
    care = [0.55, 0.45] }) {
    const lines = correctedLines(core, seed, count, level);
    const random = generator(classSeed);
    const attempts = [];
    for (let p = 0; p < pupils; ++p) {
        const lms = memoryLms();
        const sco = createSco(lms, () => new Date(2027, 0, 4, 8, 0, 0), noTimers);
        const send = (view) => {
            for (const { type, detail } of view.events) {
                sco.handlers[type]?.(detail);
            }
            return view;
        };
        sco.beforeStart({ seed, count, level });
        send(core.start(seed, count, 1, level, true));
        const careful = care[0] + care[1] * random();
        const reached = everySystem ? count : Math.min(count, Math.max(1, Math.round(count * (0.4 + random()))));
        for (let k = 0; k < reached; ++k) {
            send(core.newSystem());
            for (const group of [1, 2]) {
                for (const item of [0, 1]) {
                    const view = send(core.choose(group, item));
                    if (!view.messages.length) {
                        break;
                    }
                }
            }
            for (const line of lines[k]) {
                const fields = [line.id, SECOND[line.id]].filter(Boolean);
                const press = (texts) => {
                    fields.forEach((field, i) => core.setText(field, texts[i] ?? ''));
                    return send(core.validate(line.id === 'rep' ? 4 : 5));
                };
                let tries = 0;
                while (random() > careful && tries < 3) {
                    const wrong = slips[line.id]?.[Math.floor(random() * slips[line.id].length)];
                    const texts = wrong ? [wrong(line.fields[0]), ...line.fields.slice(1)] : [];
                    if (texts.length === 0 || texts.every((t, i) => t === line.fields[i])) {
                        // No slip of this line here: now and then the line validated empty.
                        if (random() < 0.7) {
                            break;
                        }
                        texts.splice(0, texts.length, ...fields.map(() => ''));
                    }
                    press(texts);
                    ++tries;
                }
                if (tries >= 2 && random() < 0.5) {
                    for (let h = 0; h < 4; ++h) {
                        send(core.hint());
                    }
                }
                press(line.fields);
            }
        }
        sco.finish();
        attempts.push(keptAttempt(lms, names?.[p] ?? `Élève ${String(p + 1).padStart(2, '0')}`, p));
    }
    return attempts;
}

// What the LMS kept of one pupil's attempt, as the report lists it.
function keptAttempt(lms, name, p) {
    const interactions = [];
    for (let i = 0; lms.values.has(`cmi.interactions.${i}.id`); ++i) {
        const at = (key) => lms.values.get(`cmi.interactions.${i}.${key}`);
        interactions.push({ id: at('id'), response: at('student_response'),
            pattern: at('correct_responses.0.pattern') ?? '', result: at('result') });
    }
    return { name, email: `eleve${p + 1}@college.example`, attempt: 1,
        score: lms.values.get('cmi.core.score.raw') ?? '', interactions };
}

/**
 * A class that plays in the free mode: each pupil writes the lines of the
 * sheet's correction, one at a time, some first with one of the slips above,
 * each checked by the free module (free) as the page checks it and named by
 * the whole core (core) as the page names it.
 * @param {import('../../../web/site/core.js').Core} core
 * @param {import('../../../web/site/core.js').Core} free
 */
export function freeClass(core, free, { seed, count, level = 2, pupils, classSeed = 1, names, first = 0 }) {
    const ids = correctedLines(core, seed, count, level).map((lines) => lines.map((line) => line.id));
    const sheet = core.sheet(seed, count, level).systems;
    const random = generator(classSeed);
    const attempts = [];
    for (let p = 0; p < pupils; ++p) {
        const lms = memoryLms();
        const sco = createSco(lms, () => new Date(2027, 0, 4, 8, 0, 0), noTimers);
        sco.beforeStart({ seed, count, level });
        core.start(seed, count, 1, level, true);
        const reached = Math.min(count, Math.max(1, Math.round(count * (0.4 + random()))));
        for (let k = 1; k <= reached; ++k) {
            core.newSystem();
            sco.handlers['trevane:system']({ index: k });
            const { eq1, eq2, rows } = sheet[k - 1];
            free.freeStart(eq1, eq2);
            const check = (text) => {
                const { check: checked, solved } = free.freeCheck(text);
                const named = core.freeLine(k, checked.number, checked.verdict, checked.mistake, solved);
                sco.freeLine({ system: k, line: checked.number, text, solved, ...named });
            };
            rows.filter((row) => !row.sentence).forEach((row, i) => {
                const wrong = slips[ids[k - 1][i]]?.[0];
                if (wrong && random() < 0.3 && wrong(row.text) !== row.text) {
                    check(wrong(row.text));
                }
                check(row.text);
            });
        }
        sco.finish();
        attempts.push(keptAttempt(lms, names?.[first + p] ?? `Élève ${String(first + p + 1).padStart(2, '0')}`,
            first + p));
    }
    return attempts;
}

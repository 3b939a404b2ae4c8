// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a SCORM 1.2 SCO: when an LMS offers its API, it reports the
// series' status, score and every line pressed, and resumes where the pupil
// stopped; with no LMS it does nothing at all. An LMS that throws or refuses
// is told to the pupil, never passed over in silence.

// What the teacher reads in the LMS's interactions: a line pressed after
// its last hint, the one that shows the expected line, carries this suffix
// in its id and a weighting of 0 (a line found alone weighs 1).
export const HINTED_SUFFIX = '-indice';
// SCORM 1.2 caps these texts (CMIFeedback, CMIString4096).
const FEEDBACK_MAX = 255;
const SUSPEND_MAX = 4096;
// Moodle's player answers every LMSCommit with a request the page waits for:
// what can wait (a press, a new system) is committed at most this often; a
// solved system, a hint taken and leaving the page are committed at once.
export const COMMIT_DELAY = 5000;

// What the pupil reads in the page, and at the series' end, when the LMS
// does not keep what they do.
export const NOT_RECORDED = 'Vos résultats ne sont pas enregistrés par la plateforme.'
    + ' Gardez cette page ouverte, prévenez votre professeur et imprimez « Mon bilan ».';
export const OTHER_TAB = 'Cette série est déjà ouverte dans un autre onglet : ce que vous faites ici'
    + ' n\'est pas enregistré. Continuez dans l\'autre onglet, ou fermez-le et rechargez cette page.';

// The ADL algorithm: the window's chain of parents, then the opener's.
// A parent of another origin cannot be read; the search goes on above it.
function findApiFrom(win) {
    for (let depth = 0; win && depth < 500; ++depth) {
        try {
            if (win.API) {
                return win.API;
            }
        } catch (error) {
            // Another origin: keep climbing.
        }
        if (win.parent === win) {
            break;
        }
        win = win.parent;
    }
    return null;
}

export function findApi(win) {
    let api = findApiFrom(win);
    if (!api) {
        try {
            api = win.opener ? findApiFrom(win.opener) : null;
        } catch (error) {
            api = null;
        }
    }
    return api;
}

function two(n) {
    return String(n).padStart(2, '0');
}

// CMITimespan, HHHH:MM:SS.SS.
export function timespan(milliseconds) {
    const centiseconds = Math.max(0, Math.round(milliseconds / 10));
    const hours = Math.floor(centiseconds / 360000);
    const minutes = Math.floor(centiseconds / 6000) % 60;
    const seconds = Math.floor(centiseconds / 100) % 60;
    return `${String(Math.min(hours, 9999)).padStart(4, '0')}:${two(minutes)}:${two(seconds)}`
        + `.${two(centiseconds % 100)}`;
}

// CMITime, the time of day HH:MM:SS.
function timeOfDay(date) {
    return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

// Whole characters only, at most max of them counted in UTF-16 and in
// UTF-8 bytes alike: LMSs count either way, and one cut in the middle of a
// character stores a broken text.
export function clip(text, max) {
    let length = 0;
    let bytes = 0;
    for (const character of text) {
        const code = character.codePointAt(0);
        const size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (length + character.length > max || bytes + size > max) {
            return text.slice(0, length);
        }
        length += character.length;
        bytes += size;
    }
    return text;
}

// Several fields of one line read as one answer, in the order of the line,
// separated by « | » between spaces. In a field a backslash is written \\ and
// a bar \|, so that a bar the pupil typed never reads as a separator.
export function joinFields(texts) {
    const escaped = texts.map((text) => text.replace(/\\/g, '\\\\').replace(/\|/g, '\\|'));
    const cut = clip(escaped.join(' | '), FEEDBACK_MAX);
    // Nor in the middle of an escape: an odd run of backslashes at the end
    // is one whose character was cut off.
    return /(^|[^\\])(\\\\)*\\$/.test(cut) ? cut.slice(0, -1) : cut;
}

// Whether the text fits max characters, counted in UTF-16 and in UTF-8
// bytes alike, as clip counts them.
function fits(text, max) {
    return clip(text, max) === text;
}

// suspend_data: the series it belongs to, the systems solved and, in the
// free mode, the lines kept of the systems not solved, by system, e.g.
// {"serie":42,"nombre":10,"niveau":1,"resolus":[1,2,4],"libre":{"3":["x=1-2y"]}}.
// Data saved before there were levels has none and was of level 2.
function readSuspendData(text, seed, count, level) {
    const read = { solved: [], freeLines: new Map() };
    try {
        const data = JSON.parse(text);
        if (data && data.serie === seed && data.nombre === count
            && (data.niveau ?? 2) === level && Array.isArray(data.resolus)) {
            read.solved = data.resolus.filter((k) => Number.isInteger(k) && k >= 1 && k <= count);
            for (const [key, lines] of Object.entries(data.libre ?? {})) {
                const k = Number(key);
                if (Number.isInteger(k) && k >= 1 && k <= count && Array.isArray(lines)
                    && lines.every((line) => typeof line === 'string')) {
                    read.freeLines.set(k, lines);
                }
            }
        }
    } catch (error) {
        // Not ours, or empty: the series starts over.
    }
    return read;
}

// The suspend_data of the series, within SCORM 1.2's 4096 characters, and
// never cut inside: at the limit the free mode's lines are left out whole,
// those of the systems furthest from the one in view first, then the last
// lines of that one, which the pupil writes again on resume. The systems
// solved always fit (60 of them take under 200 characters).
export function writeSuspendData(seed, count, level, solved, freeLines, current) {
    const kept = [...freeLines].filter(([k, lines]) => !solved.includes(k) && lines.length > 0)
        .sort(([a], [b]) => Math.abs(b - current) - Math.abs(a - current) || a - b);
    const text = () => JSON.stringify({
        serie: seed, nombre: count, niveau: level, resolus: solved,
        ...(kept.length > 0 ? {
            libre: Object.fromEntries([...kept].sort(([a], [b]) => a - b)),
        } : {}),
    });
    let data = text();
    while (!fits(data, SUSPEND_MAX) && kept.length > 0) {
        const [k, lines] = kept[0];
        if (kept.length > 1 || lines.length === 1) {
            kept.shift();
        } else {
            kept[0] = [k, lines.slice(0, -1)];
        }
        data = text();
    }
    return data;
}

// The press's id: the core writes it (the system, the line, the choice, the
// hints taken and a refused line's slip, which the class view reads back); a
// page's event without it gets the short form of older packages.
export function interactionId(line) {
    return line.interaction
        ?? `s${line.system}-${line.line}${line.lastHintShown ? HINTED_SUFFIX : ''}`;
}

// One SCO session over the given API object, from the start hook to
// LMSFinish. now() gives the time and timers the delayed commit; tests hand
// in their own. notify(text) is told when the LMS stops keeping what the
// pupil does (a text to show), and when it keeps it again ('').
export function createSco(api, now = () => new Date(), timers = globalThis, notify = () => {}) {
    let seed = null;
    let count = null;
    let level = 2;
    let started = null;
    let finished = false;
    // In review (a completed attempt reopened) and in browse mode (the
    // teacher's preview) nothing is recorded.
    let review = false;
    // Where the next interaction goes; null when the LMS did not say how many
    // it holds: nothing is written over an earlier visit's.
    let interactionCount = 0;
    let pending = false;
    let timer = null;
    const solved = new Set();
    // The free mode's lines kept, by system, as the page's list holds them;
    // those saved by an earlier visit are put back on resume.
    const freeLines = new Map();
    let current = 1;
    // The system whose « Bravo ! » was said: its pair pressed again is no new answer.
    let closedSystem = null;
    // Every value set since the last commit the LMS acknowledged, in order:
    // sent again with the next commit after a refusal.
    const unacknowledged = new Map();
    let refused = false;
    let told = '';

    function tell(text) {
        if (text !== told) {
            told = text;
            notify(text);
        }
    }

    // An API that throws mid-session refuses that call, no more; one that
    // throws while the session opens is left alone (beforeStart).
    let opening = false;
    function answer(call) {
        try {
            return String(call());
        } catch (error) {
            if (opening) {
                throw error;
            }
            return 'false';
        }
    }

    // An element the LMS does not implement (error 401) is one it never
    // keeps, by its design: no refusal to retry.
    function send(element, value) {
        const accepted = answer(() => api.LMSSetValue(element, value)) === 'true'
            || answer(() => api.LMSGetLastError()) === '401';
        refused ||= !accepted;
        return accepted;
    }

    function set(element, value) {
        unacknowledged.set(element, String(value));
        return send(element, String(value));
    }

    function get(element) {
        return String(api.LMSGetValue(element) ?? '');
    }

    function commit() {
        if (timer !== null) {
            timers.clearTimeout(timer);
            timer = null;
        }
        pending = false;
        // What a refused commit or value left is set again before this one.
        if (refused) {
            refused = false;
            for (const [element, value] of unacknowledged) {
                send(element, value);
            }
        }
        const kept = answer(() => api.LMSCommit('')) === 'true' && !refused;
        if (kept) {
            unacknowledged.clear();
        }
        refused = !kept;
        tell(kept ? '' : NOT_RECORDED);
        return kept;
    }

    function commitSoon() {
        pending = true;
        if (timer === null) {
            timer = timers.setTimeout(() => {
                timer = null;
                if (pending && !finished) {
                    commit();
                }
            }, COMMIT_DELAY);
        }
    }

    // The page hidden: what waits is committed while the page still runs.
    function flush() {
        if ((pending || refused) && !finished) {
            commit();
        }
    }

    function allSolved() {
        return solved.size === count;
    }

    function writeProgress() {
        const score = Math.round(10000 * solved.size / count) / 100;
        set('cmi.core.score.min', 0);
        set('cmi.core.score.max', 100);
        set('cmi.core.score.raw', score);
        set('cmi.suspend_data', writeSuspendData(seed, count, level, [...solved].sort((a, b) => a - b),
            freeLines, current));
        set('cmi.core.lesson_status', allSolved() ? 'completed' : 'incomplete');
        set('cmi.core.exit', allSolved() ? '' : 'suspend');
    }

    function finish() {
        if (finished || started === null) {
            return;
        }
        finished = true;
        if (!review) {
            set('cmi.core.session_time', timespan(now() - started));
        }
        if (commit() && answer(() => api.LMSFinish('')) !== 'true') {
            tell(NOT_RECORDED);
        }
    }

    // Nothing is recorded from here: the page goes on as outside an LMS.
    function stop(text) {
        finished = true;
        tell(text);
    }

    // The start hook: opens the session, returns where the series resumes.
    // Moodle sends every interaction it holds with a launch's first commit:
    // made now, while the page is in view, it is an ordinary request, never
    // the beacon of a closing tab (refused over 64 KiB). An LMS that throws
    // or will not open the session leaves the page as it is outside one.
    function beforeStart(start) {
        opening = true;
        try {
            if (api.LMSInitialize('') !== 'true') {
                stop(NOT_RECORDED);
                return undefined;
            }
            const resume = open(start);
            commit();
            return resume;
        } catch (error) {
            stop(NOT_RECORDED);
            return undefined;
        } finally {
            opening = false;
        }
    }

    // Another tab holds this attempt: this one only plays.
    function readOnly() {
        stop(OTHER_TAB);
    }

    function open({ seed: startSeed, count: startCount, level: startLevel = 2 }) {
        started = now();
        seed = startSeed;
        count = startCount;
        level = startLevel;
        const mode = get('cmi.core.lesson_mode');
        review = mode === 'review' || mode === 'browse';
        const held = get('cmi.interactions._count');
        // Unreadable, the count is 0 only where no earlier visit can have left any.
        interactionCount = /^\d+$/.test(held) ? Number(held)
            : get('cmi.core.entry') === 'ab-initio' ? 0 : null;
        // Without a count the page never ends its series: nothing to score.
        if (count === null || count === undefined) {
            return undefined;
        }
        const saved = readSuspendData(get('cmi.suspend_data'), seed, count, level);
        for (const k of saved.solved) {
            solved.add(k);
        }
        for (const [k, lines] of saved.freeLines) {
            freeLines.set(k, lines);
        }
        const status = get('cmi.core.lesson_status');
        const completed = status === 'completed' || status === 'passed';
        // Every system solved, the status left behind (a commit lost): it is done.
        if (!review && !completed && allSolved()) {
            writeProgress();
        }
        if (review || completed || allSolved()) {
            review = true;
            return undefined;
        }
        writeProgress();
        for (let k = 1; k <= count; ++k) {
            if (!solved.has(k)) {
                return k > 1 ? { firstSystem: k } : undefined;
            }
        }
        return undefined;
    }

    function onSystem({ index }) {
        closedSystem = null;
        current = index;
        if (finished || review) {
            return;
        }
        set('cmi.core.lesson_location', index);
        commitSoon();
    }

    function onLine(line) {
        if (finished || review || interactionCount === null || line.system === closedSystem) {
            return;
        }
        const n = `cmi.interactions.${interactionCount++}`;
        set(`${n}.id`, interactionId(line));
        set(`${n}.type`, 'fill-in');
        set(`${n}.time`, timeOfDay(now()));
        set(`${n}.weighting`, line.lastHintShown ? 0 : 1);
        set(`${n}.student_response`, joinFields(line.fields.map((field) => field.text)));
        set(`${n}.correct_responses.0.pattern`, joinFields(line.expected));
        set(`${n}.result`, line.correct ? 'correct' : 'wrong');
        commitSoon();
    }

    // A line checked in the free mode: {system, line (its number in the
    // list, from 1), text as typed, id and result (as the core names the
    // line: core.js freeLine), solved (whether the system is solved now)}.
    // An accepted line takes its place in the list (a new one at its end, a
    // changed one in place); a refused one leaves the list as it was.
    function onFreeLine(named) {
        const { system, line, text } = named;
        current = system;
        if (finished || review || interactionCount === null || system === closedSystem
            || !(system >= 1 && line >= 1)) {
            return;
        }
        const solves = Boolean(named.solved) && !solved.has(system);
        const n = `cmi.interactions.${interactionCount++}`;
        set(`${n}.id`, named.id);
        set(`${n}.type`, 'fill-in');
        set(`${n}.time`, timeOfDay(now()));
        set(`${n}.weighting`, 1);
        // The line as typed, whole characters up to SCORM 1.2's 255.
        set(`${n}.student_response`, clip(text, FEEDBACK_MAX));
        set(`${n}.result`, named.result);
        if (named.result === 'correct') {
            const lines = freeLines.get(system) ?? [];
            freeLines.set(system, [...lines.slice(0, line - 1), text, ...lines.slice(line)]);
            if (!solves && count !== null) {
                set('cmi.suspend_data', writeSuspendData(seed, count, level,
                    [...solved].sort((a, b) => a - b), freeLines, current));
            }
        }
        if (solves) {
            freeLines.delete(system);
            onSolved({ system });
        } else {
            commitSoon();
        }
    }

    function onHint() {
        if (finished || review) {
            return;
        }
        commit();
    }

    function onSolved({ system }) {
        closedSystem = system;
        if (finished || review || count === null || system < 1 || system > count) {
            return;
        }
        solved.add(system);
        writeProgress();
        commit();
        if (allSolved()) {
            finish();
        }
    }

    return {
        beforeStart,
        readOnly,
        finish,
        flush,
        // The systems recorded as solved, earlier visits' included: the score's.
        solved: () => [...solved].sort((a, b) => a - b),
        freeLine: onFreeLine,
        // The free mode's lines of the system kept by an earlier visit, for
        // the page to put back (FreeSession::restore judges them again).
        freeLines: (system) => [...(freeLines.get(system) ?? [])],
        handlers: {
            'trevane:system': onSystem,
            'trevane:line': onLine,
            'trevane:hint': onHint,
            'trevane:solved': onSolved,
            'trevane:finished': finish,
        },
    };
}

// Whether this tab is the first to open this attempt (the package's address,
// which names the series): the first holds a lock for as long as it lives.
// Without locks (an old browser) every tab counts as the first.
export function holdAttempt(win) {
    const locks = win.navigator?.locks;
    if (!locks) {
        return Promise.resolve(true);
    }
    return new Promise((resolve) => {
        // A page that may not take locks (an opaque origin) counts as the first.
        Promise.resolve().then(() => locks.request(`trevane-scorm ${win.location.pathname}${win.location.search}`,
            { ifAvailable: true }, (lock) => {
                resolve(lock !== null);
                return lock ? new Promise(() => {}) : undefined;
            })).catch(() => resolve(true));
    });
}

// In the browser: look for an LMS once; with none, leave the page alone.
export function install(win) {
    const api = findApi(win);
    if (!api) {
        return null;
    }
    // The page shows what the LMS does not keep (app.js).
    const sco = createSco(api, undefined, undefined, (text) => win.trevaneNotice?.('lms', text));
    // The teacher's panel stays out of a pupil's way in the LMS.
    win.trevaneLms = true;
    win.trevaneBeforeStart = async (start) => {
        if (!(await holdAttempt(win))) {
            sco.readOnly();
            return undefined;
        }
        return sco.beforeStart(start);
    };
    // « Mon bilan » counts them as the score does.
    win.trevaneLmsSolved = sco.solved;
    // The free mode's side (free.js): each line checked, and the lines an
    // earlier visit kept, for the page to put back.
    win.trevaneLmsFree = { freeLine: sco.freeLine, freeLines: sco.freeLines };
    for (const [name, handler] of Object.entries(sco.handlers)) {
        win.document.addEventListener(name, (event) => handler(event.detail));
    }
    win.document.addEventListener('visibilitychange', () => {
        if (win.document.visibilityState === 'hidden') {
            sco.flush();
        }
    });
    win.addEventListener('pagehide', sco.finish);
    win.addEventListener('unload', sco.finish);
    return sco;
}

// Loaded by the page's script before the start (where an LMS can be), so
// that the start hook is in place when the page looks for it.
if (globalThis.window?.document) {
    install(globalThis.window);
}

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the desktop side says about a series and about the worked exercises:
// the systems and their corrections read from the native program's worksheet
// (trevane --worksheet, then pdftotext on each column of the correction), and the table of
// tests/support/worked_exercises.h that the window's tests play.
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { repositoryRoot } from './site.mjs';

const run = promisify(execFile);

export function nativeProgram() {
    const program = process.env.TREVANE_PROGRAM ?? path.join(repositoryRoot, 'build', 'app', 'trevane');
    if (!existsSync(program))
        throw new Error(`no native program at ${program}: build it (scripts/test does) or set TREVANE_PROGRAM`);
    return program;
}

// The correction's columns of the worksheet of count systems of the seed,
// each as its text: the correction stands in two columns and never splits a
// system, so each half of each of its pages is read apart, above the footer.
export function correctionColumns(seed, count, level = 2) {
    return sheetColumns(['--seed', String(seed), '--count', String(count), '--niveau', String(level)]);
}

// The same of the sheet the program writes with these options.
async function sheetColumns(options) {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'trevane-series-'));
    try {
        const pdf = path.join(dir, 'fiche.pdf');
        await run(nativeProgram(), ['--worksheet', pdf, ...options], {
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_RUNTIME_DIR: dir },
        });
        const pages = Number(/Pages:\s+(\d+)/.exec((await run('pdfinfo', [pdf])).stdout)[1]);
        const text = async (page, ...crop) =>
            (await run('pdftotext', ['-enc', 'UTF-8', '-f', String(page), '-l', String(page), ...crop, pdf, '-'])).stdout;
        const columns = [];
        for (let page = 1; page <= pages; ++page) {
            if (!/corrigé · page/.test(await text(page)))
                continue;
            // A4 is 595 × 842 points; the footer stands below 800.
            columns.push(await text(page, '-x', '0', '-y', '0', '-W', '297', '-H', '800'));
            columns.push(await text(page, '-x', '297', '-y', '0', '-W', '298', '-H', '800'));
        }
        return columns;
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
}

// The desktop program's sheet of the series, written into dir.
export async function nativeSheet(dir, seed, count, { withCorrection = true } = {}) {
    const pdf = path.join(dir, `native-${seed}-${count}.pdf`);
    const options = withCorrection ? [] : ['--no-correction'];
    await run(nativeProgram(), ['--worksheet', pdf, '--seed', String(seed), '--count', String(count), ...options], {
        env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_RUNTIME_DIR: dir },
    });
    return pdf;
}

// A sentence of the window starts with a capital and ends with ":", "." or
// "?"; a solving line starts with none. A sentence's line that does not end
// so was wrapped in its column, and the next line goes on with it.
function joinWrapped(lines) {
    const joined = [];
    for (const line of lines) {
        const previous = joined.at(-1);
        if (previous && /^\p{Lu}/u.test(previous) && !/[:.?]$/.test(previous))
            joined[joined.length - 1] = `${previous} ${line}`;
        else
            joined.push(line);
    }
    return joined;
}

// Any sheet (the desktop's PDF or the page's print), read back with pdftotext
// as a teacher reads it: the lines above the first system, each system's
// heading and lines on the pupil's pages, the correction's title and each
// system's heading and lines there, column by column, with the words of the
// drawing beside its solution, and every page's footer.
export async function readSheet(pdf) {
    const pages = Number(/Pages:\s+(\d+)/.exec((await run('pdfinfo', [pdf])).stdout)[1]);
    const text = async (page, ...crop) =>
        (await run('pdftotext', ['-enc', 'UTF-8', '-f', String(page), '-l', String(page), ...crop, pdf, '-'])).stdout;
    const linesOf = (column) => column.split('\n').map((line) => line.trim()).filter(Boolean);
    const sheet = { header: [], systems: [], titles: [], corrections: [], footers: [] };
    for (let page = 1; page <= pages; ++page) {
        // A4 is 595 × 842 points; the footer stands below 800.
        const footer = linesOf(await text(page, '-x', '0', '-y', '800', '-W', '595', '-H', '42'));
        sheet.footers.push(footer.join(' '));
        const correction = /corrigé · page/.test(sheet.footers.at(-1));
        const columns = correction
            ? [await text(page, '-x', '0', '-y', '0', '-W', '297', '-H', '800'),
                await text(page, '-x', '297', '-y', '0', '-W', '298', '-H', '800')]
            : [await text(page, '-x', '0', '-y', '0', '-W', '595', '-H', '800')];
        if (correction) {
            // The title stands across both columns, above them.
            const whole = linesOf(await text(page, '-x', '0', '-y', '0', '-W', '595', '-H', '800'));
            const first = whole.findIndex((line) => /^Système \d+/.test(line));
            sheet.titles.push(...whole.slice(0, first < 0 ? whole.length : first));
        }
        for (const column of columns) {
            let block = null;
            for (const line of linesOf(column)) {
                const heading = /^(Système \d+)\s*(.*)$/.exec(line);
                if (heading) {
                    block = { heading: heading[1], lines: heading[2] ? [heading[2]] : [] };
                    (correction ? sheet.corrections : sheet.systems).push(block);
                } else if (block) {
                    block.lines.push(line);
                } else if (!correction) {
                    sheet.header.push(line);
                }
            }
        }
    }
    for (const block of [...sheet.systems, ...sheet.corrections])
        block.lines = joinWrapped(block.lines);
    // Beside the solution (the pair, written without blanks), its drawing:
    // its words, in whatever order the two painters' fonts leave them.
    for (const block of sheet.corrections) {
        const pair = block.lines.findIndex((line) => /^\([^ ]*;[^ ]*\)$/.test(line));
        if (pair >= 0)
            block.drawing = block.lines.splice(pair + 1).flatMap((line) => line.split(/\s+/)).sort();
    }
    return sheet;
}

const unknowns = ['x en fonction de y', 'y en fonction de x'];
const equations = ['première équation.', 'seconde équation.'];

// Splits "17y=16+35" at the remaining unknown's "y=" into its two fields.
function twoFields(text, letter) {
    const at = text.indexOf(letter + '=');
    if (at < 0)
        throw new Error(`no "${letter}=" in the line "${text}"`);
    return [text.slice(0, at), text.slice(at + 2)];
}

function afterPrefix(text, prefix) {
    if (!text.startsWith(prefix))
        throw new Error(`the line "${text}" does not start with "${prefix}"`);
    return text.slice(prefix.length);
}

// One system's block of the correction: its equations, the choice, and every
// line as the page's fields must hold it, in the window's order.
function parseCorrection(block) {
    const [eq1, eq2, choiceSentence, question, expression, substitutionSentence, ...rest] = block;
    const choice = /^J'exprime : (.*) à l'aide de la (.*)$/.exec(choiceSentence);
    if (!choice || question !== 'Quelle sera l\'expression obtenue ?')
        throw new Error(`unexpected correction block:\n${block.join('\n')}`);
    const unknown = unknowns.indexOf(choice[1]);
    const equation = equations.indexOf(choice[2]);
    const expressed = unknown === 1 ? 'y' : 'x';
    const remaining = unknown === 1 ? 'x' : 'y';
    const backSentence = rest.findIndex((line) => line.startsWith('Je calcule '));
    const middle = rest.slice(0, backSentence); // substitution .. first value
    const [backSubstitution, secondValue, conclusionSentence, pair] = rest.slice(backSentence + 1);
    if (unknown < 0 || equation < 0 || !(middle.length === 5 || middle.length === 6)
        || conclusionSentence !== 'Le système a pour solution le couple :')
        throw new Error(`unexpected correction block:\n${block.join('\n')}`);
    const hasDivision = middle.length === 6;
    const [substitution, expansion, collection, reduction] = middle;
    const lines = [
        { fields: [{ id: 'fe1', text: substitution }] },
        { fields: [{ id: 'fe2', text: expansion }] },
        { fields: twoFields(collection, remaining).map((text, k) => ({ id: ['fe3', 'fe4'][k], text })) },
        { fields: twoFields(reduction, remaining).map((text, k) => ({ id: ['fe5', 'fe6'][k], text })) },
    ];
    if (hasDivision)
        lines.push({ fields: [{ id: 'fe7', text: afterPrefix(middle[4], remaining + '=') }] });
    lines.push({ fields: [{ id: 'fe8', text: afterPrefix(middle.at(-1), remaining + '=') }] });
    // The stem is what the pupil writes; the × and the value found are shown.
    const stem = afterPrefix(backSubstitution, expressed + '=');
    lines.push({ fields: [{ id: 'fe9', text: stem.slice(0, stem.lastIndexOf('×')) }] });
    lines.push({ fields: [{ id: 'fe10', text: afterPrefix(secondValue, expressed + '=') }] });
    lines.push({ fields: [{ id: 'couple', text: pair }] });
    return {
        eq1, eq2, unknown, equation, expression,
        substitutionSentence, backSubstitutionSentence: rest[backSentence],
        hasDivision, factor: stem.slice(stem.lastIndexOf('×') + 1), lines,
    };
}

// The first count systems of the seed's series, each with its correction.
export async function nativeSeries(seed, count, level = 2) {
    const systems = correctedSystems(await correctionColumns(seed, count, level));
    if (systems.length !== count)
        throw new Error(`the worksheet of seed ${seed} has ${systems.length} corrections, not ${count}`);
    return systems.map(parseCorrection);
}

// The teacher's own system with its correction, from trevane --systeme's sheet.
export async function nativeOwnExercise(system) {
    const systems = correctedSystems(await sheetColumns(['--systeme', system]));
    if (systems.length !== 1)
        throw new Error(`the worksheet of ${system} has ${systems.length} corrections`);
    return parseCorrection(systems[0]);
}

// Each system's block of lines in the correction's columns.
function correctedSystems(columns) {
    const systems = [];
    for (const column of columns) {
        // What stands before a column's first system is the title's share.
        let block = null;
        for (const line of column.split('\n').map((text) => text.trim()).filter(Boolean)) {
            const previous = block?.at(-1);
            if (/^Système \d+$/.test(line))
                systems.push(block = []);
            else if (previous && /^(Dans |Je calcule )/.test(previous) && !previous.endsWith(':'))
                block[block.length - 1] = `${previous} ${line}`; // a sentence wrapped in its column
            else if (block)
                block.push(line);
        }
    }
    return systems;
}

// The worked exercises of tests/support/worked_exercises.h, the one table the
// window's tests, its screenshots and its benchmark play too.
export async function workedExercises() {
    const source = await readFile(path.join(repositoryRoot, 'tests/support/worked_exercises.h'), 'utf8');
    // A field may name one of the header's own line constants (substitutionOfA): read as its text.
    const constants = Object.fromEntries([...source.matchAll(/inline constexpr const char \*(\w+) = "([^"]*)";/g)]
        .map(([, name, text]) => [name, text]));
    const header = source.replace(/\{"(\w+)", (\w+)\}/g,
        (field, id, name) => (name in constants ? `{"${id}", "${constants[name]}"}` : field));
    const exercises = {};
    const block = /inline const WorkedExercise (\w+)\{\s*"([^"]*)",\s*(\w+),\s*"([^"]*)",\s*"([^"]*)",\s*(\d+),\s*(\d+),\s*"([^"]*)",\s*\{([\s\S]*?)\n    \},\n\};/g;
    for (const m of header.matchAll(block)) {
        const [, variable, name, , eq1, eq2, unknown, equation, expression, body] = m;
        const lines = [];
        for (const line of body.matchAll(/\{\{((?:\{"\w+", "[^"]*"\}(?:, )?)+)\}, "([^"]*)", (\d+)\}/g)) {
            const fields = [...line[1].matchAll(/\{"(\w+)", "([^"]*)"\}/g)].map(([, id, text]) => ({ id, text }));
            lines.push({ fields, wrongMessage: line[2], nextMarker: Number(line[3]) });
        }
        exercises[variable] = {
            name, eq1, eq2, unknown: Number(unknown), equation: Number(equation), expression, lines,
        };
    }
    for (const variable of ['yFromFirst', 'xFromSecond'])
        if (!exercises[variable]?.lines.length)
            throw new Error(`worked_exercises.h: ${variable} not read`);
    return exercises;
}

// The desktop checker's verdicts (trevane --verifier --json) for a free
// solution of the system: one {line, text, verdict, mistake?, explanation?}
// a line, each judged after the lines before it.
export async function nativeVerdicts(eq1, eq2, lines) {
    const dir = await mkdtemp(path.join(os.tmpdir(), 'trevane-verifier-'));
    try {
        const child = execFile(nativeProgram(), ['--verifier', '--json'], {
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_RUNTIME_DIR: dir },
        });
        const output = new Promise((resolve, reject) => {
            let out = '';
            child.stdout.on('data', (chunk) => { out += chunk; });
            child.once('error', reject);
            child.once('close', (code) => (code === 0 ? resolve(out) : reject(new Error(`trevane --verifier: exit ${code}`))));
        });
        child.stdin.end([eq1, eq2, ...lines].join('\n') + '\n');
        return JSON.parse(await output).lines;
    } finally {
        await rm(dir, { recursive: true, force: true });
    }
}

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class view's reader in node: Moodle's interactions download in its
// three formats and with each set of the report's options, read to the same
// attempts; the cells unescaped and kept as text; the files it must refuse.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { strToU8, unzipSync, zipSync } from 'fflate';

import { ClassFileError, MAX_BYTES, coreRecords, readDownload, unescapeHtml } from '../../web/site/class-file.js';
import { ALL_OPTIONS, DEFAULT_OPTIONS, FORMATS, asText, reportRows } from './support/moodle-download.mjs';

// Two pupils, the first with two attempts; cells a reader could trip on: a
// bar the package escaped, markup, an ampersand, quotes, a tab, an empty
// press in the middle.
const attempts = [
    { name: 'Zoé <b>Martin</b>', email: 'zoe@example.fr', attempt: 1, score: '50', interactions: [
        { id: 's1-rep_y1_0_signe-nombre-isole', response: 'y=7+3x', pattern: 'y=-7+3x', result: 'wrong' },
        { id: 's1-rep_y1_0', response: 'y=-7+3x', pattern: 'y=-7+3x', result: 'correct' },
        { id: 's1-fe3_y1_0_inconnu', response: '17 | 16\\|35', pattern: '17 | 16+35', result: 'wrong' },
        { id: 's1-fe3_y1_0_inconnu', response: '', pattern: '17 | 16+35', result: 'wrong' },
        { id: 's1-fe3-indice_y1_4', response: '17 | 16+35', pattern: '17 | 16+35', result: 'correct' },
    ] },
    { name: 'Zoé <b>Martin</b>', email: 'zoe@example.fr', attempt: 2, score: '0', interactions: [
        { id: 's1-rep_y1_0_inconnu', response: 'a&b "c"\t<script>x</script>', pattern: 'y=-7+3x', result: 'wrong' },
    ] },
    { name: 'Léo O\'Brien', email: 'leo@example.fr', attempt: 1, score: '0', interactions: [
        { id: 's1-rep_y1_0', response: 'y=-7+3x', pattern: 'y=-7+3x', result: 'correct' },
    ] },
];

function expected(options) {
    return attempts.map((a, i) => ({
        name: a.name,
        attempt: a.attempt,
        pupil: i < 2 ? 0 : 1,
        presses: a.interactions.map((one) => ({
            id: options.includes('question') ? one.id : '',
            response: options.includes('response') ? one.response : '',
            correct: options.includes('result') ? one.result === 'correct' : null,
        })),
    }));
}

const optionSets = [ALL_OPTIONS, DEFAULT_OPTIONS, ['question', 'response'], ['response', 'right', 'result']];

for (const [format, write] of Object.entries(FORMATS)) {
    for (const options of optionSets) {
        test(`${format} with ${options.join(', ')}: every attempt and press read back`, () => {
            const read = readDownload(write(reportRows(attempts, options)), unzipSync);
            // A tab inside a cell cannot be the pupil's: the text format keeps it quoted.
            assert.deepEqual(read.attempts, expected(options));
            assert.equal(read.pupils, 2);
            assert.equal(read.withIds, options.includes('question'));
            assert.equal(read.withResults, options.includes('result'));
        });
    }
}

test('the text format with a BOM or not, CRLF or LF, every cell quoted or none', () => {
    const rows = reportRows(attempts, ALL_OPTIONS);
    const reference = readDownload(asText(rows), unzipSync).attempts;
    for (const bom of [false, true]) {
        for (const crlf of [false, true]) {
            for (const quoteAll of [false, true]) {
                const read = readDownload(asText(rows, { bom, crlf, quoteAll }), unzipSync);
                assert.deepEqual(read.attempts, reference, JSON.stringify({ bom, crlf, quoteAll }));
            }
        }
    }
    assert.equal(reference[0].name, 'Zoé <b>Martin</b>', 'markup is text, unescaped once');
});

test('English headers and a title column that ends in 1 are read alike', () => {
    const rows = reportRows(attempts, ALL_OPTIONS);
    const english = rows.map((row, r) => (r === 0
        ? row.map((cell) => cell.replace('Réponse correcte', 'Right answer').replace('Réponse', 'Response')
            .replace('Résultat', 'Result'))
        : row));
    assert.deepEqual(readDownload(asText(english), unzipSync).attempts, expected(ALL_OPTIONS));
    const titled = rows.map((row, r) => [...row.slice(0, 6), r === 0 ? 'Série 1' : 'Terminé', ...row.slice(6)]);
    assert.deepEqual(readDownload(asText(titled), unzipSync).attempts, expected(ALL_OPTIONS));
});

test('the records the core reads: one line an attempt, one a press, no tab inside a cell', () => {
    const read = readDownload(FORMATS.txt(reportRows(attempts, ALL_OPTIONS)), unzipSync);
    const lines = coreRecords(read).split('\n');
    assert.equal(lines[0], 'A\t0');
    assert.equal(lines[1], 'P\t0\ts1-rep_y1_0_signe-nombre-isole\ty=7+3x');
    assert.equal(lines[4], 'P\t0\ts1-fe3_y1_0_inconnu\t', 'the empty press kept');
    assert.equal(lines[7], 'P\t0\ts1-rep_y1_0_inconnu\ta&b "c" <script>x</script>');
    assert.ok(lines.every((line) => line.split('\t').length <= 4));
});

test('entities: named, decimal, hexadecimal; unknown ones left as written', () => {
    assert.equal(unescapeHtml('&lt;b&gt; &amp;amp; &quot;x&quot; &#039;&#x27; &nbsp;|&eacute;&#0;'),
        '<b> &amp; "x" \'\' \u00A0|&eacute;&#0;');
});

// A file that is not a class's download gets a French message saying what was expected.
const refused = [
    ['empty', new Uint8Array(0), /vide/],
    ['blank lines only', asText([[''], ['']], { bom: true }), /vide/],
    ['too big', new Uint8Array(MAX_BYTES + 1).fill(65), /trop gros \(10\u00A0Mo\)/],
    ['another report', asText([['Nom', 'Note'], ['Zoé', '12']]), /colonnes d'un rapport « Interactions »/],
    ['headers only', asText(reportRows(attempts, ALL_OPTIONS).slice(0, 1)), /pas d'élève/],
    ['binary', new Uint8Array([0x89, 0x50, 0x4E, 0x47, 0, 0, 0, 13]), /pas un tableau/],
    ['a truncated spreadsheet', FORMATS.ods(reportRows(attempts, ALL_OPTIONS)).slice(0, 200), /abîmé ou incomplet/],
    ['a zip of something else', zipSync({ 'lisez-moi.txt': strToU8('bonjour') }), /ni un classeur ODS/],
];

for (const [name, bytes, message] of refused) {
    test(`refused with a message: ${name}`, () => {
        assert.throws(() => readDownload(bytes, unzipSync), (error) => {
            assert.ok(error instanceof ClassFileError, error.stack);
            assert.match(error.message, message);
            assert.match(error.message, /« Rapports », puis « Interactions »/);
            return true;
        });
    });
}

test('truncated rows: the presses a row holds are read, the rest of the class too', () => {
    const rows = reportRows(attempts, ALL_OPTIONS);
    // The first row cut in the middle of its third press, as a file cut short.
    const cut = [rows[0], rows[1].slice(0, 6 + 2 * 4 + 2), ...rows.slice(2)];
    const read = readDownload(asText(cut), unzipSync);
    assert.equal(read.attempts.length, 3);
    assert.equal(read.attempts[0].presses.length, 3);
    assert.equal(read.attempts[0].presses[2].response, '17 | 16\\|35');
    assert.equal(read.attempts[0].presses[2].correct, null, 'its result column is missing');
    assert.deepEqual(read.attempts[2], expected(ALL_OPTIONS)[2]);
});

test('a 20 MB file is refused at once, before any reading', () => {
    const big = new Uint8Array(20 * 1000 * 1000).fill(0x41);
    const started = performance.now();
    assert.throws(() => readDownload(big, unzipSync), /trop gros \(20\u00A0Mo\)/);
    assert.ok(performance.now() - started < 100);
});

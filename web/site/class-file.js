// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Moodle's download of a SCORM activity's interactions report, read from its
// bytes (tab-separated text, ODS or XLSX) into the records the core tallies;
// the columns found by their place and the shape of their cells, not by
// their headers' words, which are in the teacher's language.

// The zip library is handed in (fflate's unzipSync): this module imports
// nothing and runs in node as in the page.

export const MAX_BYTES = 10 * 1000 * 1000;
// What a spreadsheet's zip may unpack to: far above a class's report.
const MAX_UNZIPPED = 60 * 1000 * 1000;

// A refusal the page shows as it is, in French.
export class ClassFileError extends Error {}

const EXPECTED = 'Choisissez le fichier téléchargé depuis l\'activité SCORM de Moodle : '
    + '« Rapports », puis « Interactions », au format texte, ODS ou Excel.';

function megabytes(bytes) {
    return `${(bytes / 1e6).toLocaleString('fr-FR', { maximumFractionDigits: 1 })}\u00A0Mo`;
}

// Moodle writes its cells HTML-escaped; the page shows them as text only.
const NAMED = { amp: '&', lt: '<', gt: '>', quot: '"', apos: '\'', nbsp: '\u00A0' };
export function unescapeHtml(text) {
    if (!text.includes('&')) {
        return text;
    }
    return text.replace(/&(#x[0-9a-f]{1,6}|#[0-9]{1,7}|[a-z]{2,6});/gi, (whole, name) => {
        if (name[0] === '#') {
            const code = name[1] === 'x' || name[1] === 'X'
                ? Number.parseInt(name.slice(2), 16) : Number.parseInt(name.slice(1), 10);
            return code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)
                ? String.fromCodePoint(code) : whole;
        }
        return NAMED[name.toLowerCase()] ?? whole;
    });
}

// Delimited text: quoted cells with "" for a quote, line ends LF or CRLF
// (or CR), inside quotes too.
export function parseDelimited(text, separator) {
    const rows = [];
    let row = [];
    let cell = '';
    let i = 0;
    const n = text.length;
    while (i < n) {
        const c = text[i];
        if (c === '"' && cell === '') {
            let end = i + 1;
            let quoted = '';
            for (;;) {
                const next = text.indexOf('"', end);
                if (next < 0) {
                    quoted += text.slice(end);
                    end = n;
                    break;
                }
                quoted += text.slice(end, next);
                if (text[next + 1] === '"') {
                    quoted += '"';
                    end = next + 2;
                } else {
                    end = next + 1;
                    break;
                }
            }
            cell = quoted;
            i = end;
            // Anything after the closing quote, up to the separator, is kept.
            while (i < n && text[i] !== separator && text[i] !== '\n' && text[i] !== '\r') {
                cell += text[i++];
            }
            continue;
        }
        if (c === separator) {
            row.push(cell);
            cell = '';
        } else if (c === '\n' || c === '\r') {
            row.push(cell);
            rows.push(row);
            row = [];
            cell = '';
            if (c === '\r' && text[i + 1] === '\n') {
                ++i;
            }
        } else {
            cell += c;
        }
        ++i;
    }
    if (cell !== '' || row.length > 0) {
        row.push(cell);
        rows.push(row);
    }
    return rows;
}

// The text of an XML fragment: entities and character references.
function xmlText(text) {
    return text.replace(/&(#x[0-9a-f]+|#[0-9]+|amp|lt|gt|quot|apos);/gi, (whole, name) => {
        if (name[0] === '#') {
            const code = name[1].toLowerCase() === 'x'
                ? Number.parseInt(name.slice(2), 16) : Number.parseInt(name.slice(1), 10);
            return code > 0 && code <= 0x10FFFF ? String.fromCodePoint(code) : whole;
        }
        return { amp: '&', lt: '<', gt: '>', quot: '"', apos: '\'' }[name.toLowerCase()];
    });
}

function attribute(tag, name) {
    const found = new RegExp(`\\s${name}="([^"]*)"`).exec(tag);
    return found ? xmlText(found[1]) : null;
}

// An ODS cell's paragraphs, with its spaces, tabs and line breaks.
function odsCellText(inner) {
    const paragraphs = [];
    for (const p of inner.matchAll(/<text:p\b[^>]*?(?:\/>|>([\s\S]*?)<\/text:p>)/g)) {
        const body = (p[1] ?? '')
            .replace(/<text:s\b([^>]*)\/>/g, (whole, attrs) => ' '.repeat(Number(attribute(attrs, 'text:c') ?? 1)))
            .replace(/<text:tab\b[^>]*\/>/g, '\t')
            .replace(/<text:line-break\b[^>]*\/>/g, '\n')
            .replace(/<[^>]+>/g, '');
        paragraphs.push(xmlText(body));
    }
    return paragraphs.join('\n');
}

// Repeats are capped: a sheet's trailing empty cells are written as one cell
// repeated to the sheet's edge.
const MAX_COLUMNS = 20000;
const MAX_ROWS = 20000;

export function parseOdsContent(xml) {
    const table = /<table:table\b[\s\S]*?<\/table:table>/.exec(xml);
    if (!table) {
        throw new ClassFileError(`Ce fichier ODS n'a pas de feuille. ${EXPECTED}`);
    }
    const rows = [];
    for (const r of table[0].matchAll(/<table:table-row\b([^>]*?)(?:\/>|>([\s\S]*?)<\/table:table-row>)/g)) {
        const row = [];
        const cells = /<table:(?:covered-)?table-cell\b([^>]*?)(?:\/>|>([\s\S]*?)<\/table:(?:covered-)?table-cell>)/g;
        for (const c of (r[2] ?? '').matchAll(cells)) {
            const repeat = Math.min(Number(attribute(c[1], 'table:number-columns-repeated') ?? 1), MAX_COLUMNS);
            const inner = c[2] ?? '';
            let text = odsCellText(inner);
            if (text === '' && attribute(c[1], 'office:value') !== null) {
                text = attribute(c[1], 'office:value');
            }
            for (let k = 0; k < repeat && row.length < MAX_COLUMNS; ++k) {
                row.push(text);
            }
        }
        while (row.length > 0 && row[row.length - 1] === '') {
            row.pop();
        }
        const repeat = Math.min(Number(attribute(r[1], 'table:number-rows-repeated') ?? 1), MAX_ROWS);
        for (let k = 0; k < repeat && rows.length < MAX_ROWS; ++k) {
            rows.push(row);
            if (row.length === 0) {
                break; // the sheet's empty tail
            }
        }
    }
    return rows;
}

function columnIndex(reference) {
    const letters = /^[A-Z]+/.exec(reference ?? '')?.[0] ?? '';
    let index = 0;
    for (const letter of letters) {
        index = index * 26 + (letter.charCodeAt(0) - 64);
    }
    return index - 1;
}

function xlsxRunText(xml) {
    let text = '';
    for (const t of xml.matchAll(/<t\b[^>]*?(?:\/>|>([\s\S]*?)<\/t>)/g)) {
        text += xmlText(t[1] ?? '');
    }
    return text;
}

export function parseXlsx(sheetXml, sharedXml) {
    const shared = [];
    for (const si of (sharedXml ?? '').matchAll(/<si\b[^>]*>([\s\S]*?)<\/si>/g)) {
        // Phonetic runs are not the cell's text.
        shared.push(xlsxRunText(si[1].replace(/<rPh\b[\s\S]*?<\/rPh>/g, '')));
    }
    const rows = [];
    for (const r of sheetXml.matchAll(/<row\b([^>]*?)(?:\/>|>([\s\S]*?)<\/row>)/g)) {
        const at = Number(attribute(r[1], 'r') ?? rows.length + 1) - 1;
        if (!(at >= rows.length && at < MAX_ROWS)) {
            continue;
        }
        while (rows.length < at) {
            rows.push([]);
        }
        const row = [];
        for (const c of (r[2] ?? '').matchAll(/<c\b([^>]*?)(?:\/>|>([\s\S]*?)<\/c>)/g)) {
            const column = columnIndex(attribute(c[1], 'r'));
            const index = column >= 0 ? column : row.length;
            if (index >= MAX_COLUMNS) {
                continue;
            }
            const type = attribute(c[1], 't');
            const inner = c[2] ?? '';
            const value = /<v>([\s\S]*?)<\/v>/.exec(inner)?.[1];
            let text = '';
            if (type === 's') {
                text = shared[Number(value)] ?? '';
            } else if (type === 'inlineStr') {
                text = xlsxRunText(/<is>([\s\S]*?)<\/is>/.exec(inner)?.[1] ?? '');
            } else if (value !== undefined) {
                text = xmlText(value);
            }
            while (row.length < index) {
                row.push('');
            }
            row[index] = text;
        }
        rows.push(row);
    }
    return rows;
}

function isZip(bytes) {
    return bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4B && bytes[2] === 3 && bytes[3] === 4;
}

function decodeText(bytes) {
    let text;
    try {
        text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (error) {
        // An old spreadsheet's export: Windows' Latin-1.
        text = new TextDecoder('windows-1252').decode(bytes);
    }
    if (text.charCodeAt(0) === 0xFEFF) {
        text = text.slice(1);
    }
    return text;
}

function delimiterOf(text) {
    const firstLine = text.slice(0, Math.max(0, text.search(/\r|\n/)) || text.length);
    const counts = ['\t', ';', ','].map((c) => [c, firstLine.split(c).length]);
    counts.sort((a, b) => b[1] - a[1]);
    return counts[0][0];
}

// The rows of the file's table, every cell a string.
export function readTable(bytes, unzipSync) {
    if (bytes.length === 0) {
        throw new ClassFileError(`Ce fichier est vide. ${EXPECTED}`);
    }
    if (bytes.length > MAX_BYTES) {
        throw new ClassFileError(`Ce fichier est trop gros (${megabytes(bytes.length)}) pour un rapport`
            + ` d'interactions, qui fait d'ordinaire moins de 2\u00A0Mo. ${EXPECTED}`);
    }
    if (!isZip(bytes)) {
        if (bytes.includes(0)) {
            throw new ClassFileError(`Ce fichier n'est pas un tableau lisible. ${EXPECTED}`);
        }
        const text = decodeText(bytes);
        return parseDelimited(text, delimiterOf(text));
    }
    let files;
    let unzipped = 0;
    try {
        files = unzipSync(bytes, {
            filter: (file) => {
                const wanted = file.name === 'content.xml' || file.name === 'xl/sharedStrings.xml'
                    || /^xl\/worksheets\/sheet[0-9]*\.xml$/.test(file.name);
                unzipped += wanted ? file.originalSize : 0;
                return wanted && unzipped <= MAX_UNZIPPED;
            },
        });
    } catch (error) {
        throw new ClassFileError(`Ce fichier compressé est abîmé ou incomplet. ${EXPECTED}`);
    }
    if (unzipped > MAX_UNZIPPED) {
        throw new ClassFileError(`Ce classeur est trop gros pour un rapport d'interactions. ${EXPECTED}`);
    }
    const text = (name) => (files[name] ? new TextDecoder().decode(files[name]) : null);
    if (files['content.xml']) {
        return parseOdsContent(text('content.xml'));
    }
    const sheets = Object.keys(files).filter((name) => name.startsWith('xl/worksheets/')).sort(
        (a, b) => Number(/[0-9]+/.exec(a)?.[0] ?? 0) - Number(/[0-9]+/.exec(b)?.[0] ?? 0));
    if (sheets.length > 0) {
        return parseXlsx(text(sheets[0]), text('xl/sharedStrings.xml'));
    }
    throw new ClassFileError(`Ce fichier compressé n'est ni un classeur ODS ni un classeur Excel. ${EXPECTED}`);
}

// The package's ids ("s3-fe2", "s3-fe2_y1_0", the free mode's "s3-l4"); the core reads them.
const ID_SHAPE = /^s[0-9]{1,4}-[a-z0-9]/;
// The LMS's results, as SCORM 1.2 writes them.
const RESULTS = new Set(['correct', 'wrong', 'unanticipated', 'neutral']);
const DATE_SHAPE = /[0-9]{1,2}:[0-9]{2}/;

function isEmpty(cell) {
    return cell === undefined || cell.trim() === '' || cell === '\u00A0';
}

function every(rows, column, test) {
    let seen = 0;
    for (const row of rows) {
        if (!isEmpty(row[column])) {
            if (!test(row[column].trim())) {
                return false;
            }
            ++seen;
        }
    }
    return seen > 0;
}

// The groups of interaction columns: headers ending in 1, 2, 3... in order,
// each group the same number of columns (question, response, right answer,
// result, as many as the report's options kept).
function interactionGroups(header) {
    const numbers = header.map((cell) => {
        const found = /(?:^|[^0-9])([0-9]{1,5})\s*$/.exec(cell.trim());
        return found ? Number(found[1]) : null;
    });
    let end = header.length;
    while (end > 0 && isEmpty(header[end - 1])) {
        --end;
    }
    // A column before them may end with a 1 too (an activity's title): the
    // first start from which the rest groups right is the one.
    for (let start = 0; start < end; ++start) {
        if (numbers[start] !== 1) {
            continue;
        }
        let size = 0;
        while (start + size < end && numbers[start + size] === 1) {
            ++size;
        }
        if (size > 4 || (end - start) % size !== 0) {
            continue;
        }
        const groups = [];
        for (let c = start; c < end; c += size) {
            groups.push(Array.from({ length: size }, (_, k) => c + k));
        }
        if (groups.every((group, i) => group.every((column) => numbers[column] === i + 1))) {
            return { start, size, groups };
        }
    }
    return null;
}

// Which column of a group holds what, from the cells of the whole file.
function groupRoles(rows, groups, size) {
    const columnsAt = (k) => groups.map((group) => group[k]);
    const allOf = (k, test) => {
        let seen = false;
        for (const column of columnsAt(k)) {
            let any = false;
            for (const row of rows) {
                if (!isEmpty(row[column])) {
                    any = true;
                    if (!test(row[column].trim())) {
                        return false;
                    }
                }
            }
            seen ||= any;
        }
        return seen;
    };
    const roles = { id: null, response: null, right: null, result: null };
    const texts = [];
    for (let k = 0; k < size; ++k) {
        if (roles.id === null && allOf(k, (cell) => ID_SHAPE.test(cell))) {
            roles.id = k;
        } else if (roles.result === null && k > 0 && allOf(k, (cell) => RESULTS.has(cell)
            || /^-?[0-9]+(\.[0-9]+)?$/.test(cell))) {
            roles.result = k;
        } else {
            texts.push(k);
        }
    }
    // Moodle's order: the response before the right answer.
    [roles.response = null, roles.right = null] = texts;
    return roles;
}

// The column of the attempt's number: integers, followed by two dates.
function attemptColumn(rows, start) {
    for (let c = 1; c + 2 < start; ++c) {
        if (every(rows, c, (cell) => /^[0-9]{1,3}$/.test(cell))
            && every(rows, c + 1, (cell) => DATE_SHAPE.test(cell))) {
            return c;
        }
    }
    return null;
}

/**
 * The download read: the pupils' attempts with their presses, and what the
 * file lacks. Throws a ClassFileError with a French message for a file that
 * is not such a download.
 * @returns {{attempts: {name: string, attempt: number, pupil: number,
 *   presses: {id: string, response: string, correct: boolean|null}[]}[],
 *   withIds: boolean, withResults: boolean, pupils: number}}
 */
export function readDownload(bytes, unzipSync) {
    const table = readTable(bytes, unzipSync).map((row) => row.map((cell) => unescapeHtml(cell)));
    while (table.length > 0 && table[table.length - 1].every(isEmpty)) {
        table.pop();
    }
    if (table.length === 0) {
        throw new ClassFileError(`Ce fichier est vide. ${EXPECTED}`);
    }
    const [header, ...body] = table;
    const rows = body.filter((row) => !row.every(isEmpty));
    const found = interactionGroups(header);
    if (!found || rows.length === 0) {
        throw new ClassFileError(`Ce fichier n'a pas les colonnes d'un rapport « Interactions » `
            + `(« Réponse 1 », « Réponse 2 »…), ou pas d'élève. ${EXPECTED}`);
    }
    const { start, size, groups } = found;
    const roles = groupRoles(rows, groups, size);
    if (roles.id === null && roles.response === null) {
        throw new ClassFileError(`Ce fichier n'a ni la colonne « Question » ni la colonne « Réponse »`
            + ` des interactions. ${EXPECTED}`);
    }
    const attemptAt = attemptColumn(rows, start);
    const identityEnd = attemptAt ?? Math.min(1, start);
    const pupils = new Map();
    const attempts = rows.map((row, r) => {
        const key = row.slice(0, identityEnd).join('\t');
        if (!pupils.has(key)) {
            pupils.set(key, pupils.size);
        }
        const cellAt = (group, role) => (role === null ? '' : (row[group[role]] ?? ''));
        // Interactions are numbered without gaps: an empty response before
        // the row's last press is a line validated empty.
        let last = -1;
        groups.forEach((group, i) => {
            if (group.some((column) => !isEmpty(row[column]))) {
                last = i;
            }
        });
        const presses = [];
        for (let i = 0; i <= last; ++i) {
            const result = cellAt(groups[i], roles.result).trim();
            presses.push({
                id: cellAt(groups[i], roles.id).trim(),
                response: cellAt(groups[i], roles.response).replace(/\u00A0$/, ''),
                // The free mode's refused line that no known slip explains is « unanticipated ».
                correct: result === 'correct' ? true : result === 'wrong' || result === 'unanticipated' ? false : null,
            });
        }
        return {
            name: (row[0] ?? '').trim(),
            attempt: attemptAt === null ? r + 1 : Number(row[attemptAt]),
            pupil: pupils.get(key),
            presses,
        };
    });
    if (roles.id !== null && !attempts.some((a) => a.presses.some((p) => p.id !== ''))) {
        throw new ClassFileError(`Ce fichier n'a aucune interaction. ${EXPECTED}`);
    }
    return { attempts, withIds: roles.id !== null, withResults: roles.result !== null, pupils: pupils.size };
}

// The records as the core reads them (class_json.h): tabs and line ends
// inside a cell cannot be the pupil's and become spaces.
export function coreRecords(download) {
    const clean = (text) => text.replace(/[\t\r\n]/g, ' ');
    const lines = [];
    for (const attempt of download.attempts) {
        lines.push(`A\t${attempt.pupil}`);
        for (const press of attempt.presses) {
            const result = press.correct === null ? '' : press.correct ? '1' : '0';
            lines.push(`P\t${result}\t${clean(press.id)}\t${clean(press.response)}`);
        }
    }
    return lines.join('\n');
}

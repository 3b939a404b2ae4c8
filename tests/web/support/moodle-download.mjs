// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Moodle's interactions report of a SCORM activity as its download writes
// it, from what an LMS kept: one row per pupil and attempt, the fixed
// columns, then for each interaction the columns the report's options keep,
// cells HTML-escaped; as tab-separated text, ODS and XLSX.

import { zipSync, strToU8 } from 'fflate';

// A French Moodle 4's headers.
const FIXED = ['Nom', 'Adresse de courriel', 'Tentative', 'Commencé le', 'Dernier accès le', 'Note'];
const INTERACTION = {
    question: (i) => `Question ${i}`,
    response: (i) => `Réponse ${i}`,
    right: (i) => `Réponse correcte ${i}`,
    result: (i) => `Résultat ${i}`,
};
export const ALL_OPTIONS = ['question', 'response', 'right', 'result'];
// Moodle's default: the responses alone.
export const DEFAULT_OPTIONS = ['response'];

// Moodle's s(): the cell's text HTML-escaped.
export function escapeHtml(text) {
    return String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
        .replace(/"/g, '&quot;').replace(/'/g, '&#039;');
}

/**
 * @param {{name: string, email: string, attempt: number, score: string,
 *   interactions: {id: string, response: string, pattern: string, result: string}[]}[]} attempts
 * @param {string[]} options which of question, response, right, result the report keeps
 * @returns {string[][]}
 */
export function reportRows(attempts, options = ALL_OPTIONS) {
    const kept = ALL_OPTIONS.filter((option) => options.includes(option));
    const most = Math.max(0, ...attempts.map((a) => a.interactions.length));
    const header = [...FIXED];
    for (let i = 1; i <= most; ++i) {
        header.push(...kept.map((option) => INTERACTION[option](i)));
    }
    const rows = attempts.map((a) => {
        const row = [a.name, a.email, String(a.attempt), 'lundi 4 janvier 2027, 08:00',
            'lundi 4 janvier 2027, 08:40', a.score];
        for (let i = 0; i < most; ++i) {
            const one = a.interactions[i];
            const cells = { question: one?.id, response: one?.response, right: one?.pattern, result: one?.result };
            row.push(...kept.map((option) => (one ? cells[option] ?? '' : '')));
        }
        return row.map(escapeHtml);
    });
    return [header, ...rows];
}

/** Tab-separated, as Moodle's text download; quoted where a cell needs it. */
export function asText(rows, { bom = true, crlf = false, quoteAll = false } = {}) {
    const quote = (cell) => (quoteAll || /[\t\n\r"]/.test(cell) ? `"${cell.replace(/"/g, '""')}"` : cell);
    const end = crlf ? '\r\n' : '\n';
    return strToU8(`${bom ? '\uFEFF' : ''}${rows.map((row) => row.map(quote).join('\t')).join(end)}${end}`);
}

function xml(text) {
    return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');
}

/** An OpenDocument spreadsheet, one sheet, as a spreadsheet writer lays it out. */
export function asOds(rows) {
    const cell = (text) => (text === ''
        ? '<table:table-cell/>'
        : /^[0-9]+$/.test(text)
            ? `<table:table-cell office:value-type="float" office:value="${text}"><text:p>${text}</text:p></table:table-cell>`
            : `<table:table-cell office:value-type="string"><text:p>${xml(text).replace(/ {2,}/g,
                (spaces) => ` <text:s text:c="${spaces.length - 1}"/>`)}</text:p></table:table-cell>`);
    const body = rows.map((row) => `<table:table-row>${row.map(cell).join('')}`
        + '<table:table-cell table:number-columns-repeated="1000"/></table:table-row>').join('');
    const content = '<?xml version="1.0" encoding="UTF-8"?>'
        + '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
        + ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
        + ' xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2">'
        + `<office:body><office:spreadsheet><table:table table:name="Interactions">${body}`
        + '<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>'
        + '</table:table></office:spreadsheet></office:body></office:document-content>';
    return zipSync({
        mimetype: [strToU8('application/vnd.oasis.opendocument.spreadsheet'), { level: 0 }],
        'content.xml': strToU8(content),
        'META-INF/manifest.xml': strToU8('<?xml version="1.0" encoding="UTF-8"?><manifest:manifest'
            + ' xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"><manifest:file-entry'
            + ' manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>'
            + '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>'),
    });
}

function columnName(index) {
    let name = '';
    for (let n = index + 1; n > 0; n = Math.floor((n - 1) / 26)) {
        name = String.fromCharCode(65 + ((n - 1) % 26)) + name;
    }
    return name;
}

/** An Excel workbook, its texts in the shared strings, as Moodle's writer does. */
export function asXlsx(rows) {
    const strings = [];
    const index = new Map();
    const sheetRows = rows.map((row, r) => `<row r="${r + 1}">${row.map((text, c) => {
        if (text === '') {
            return '';
        }
        const ref = `${columnName(c)}${r + 1}`;
        if (/^[0-9]+$/.test(text)) {
            return `<c r="${ref}"><v>${text}</v></c>`;
        }
        if (!index.has(text)) {
            index.set(text, strings.length);
            strings.push(text);
        }
        return `<c r="${ref}" t="s"><v>${index.get(text)}</v></c>`;
    }).join('')}</row>`).join('');
    const ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"';
    return zipSync({
        '[Content_Types].xml': strToU8('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            + '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            + '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            + '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>'),
        'xl/workbook.xml': strToU8(`<?xml version="1.0" encoding="UTF-8"?><workbook ${ns}><sheets><sheet name="Interactions" sheetId="1"/></sheets></workbook>`),
        'xl/sharedStrings.xml': strToU8(`<?xml version="1.0" encoding="UTF-8"?><sst ${ns} count="${strings.length}" uniqueCount="${strings.length}">`
            + `${strings.map((s) => `<si><t xml:space="preserve">${xml(s)}</t></si>`).join('')}</sst>`),
        'xl/worksheets/sheet1.xml': strToU8(`<?xml version="1.0" encoding="UTF-8"?><worksheet ${ns}><sheetData>${sheetRows}</sheetData></worksheet>`),
    });
}

export const FORMATS = { txt: asText, ods: asOds, xlsx: asXlsx };

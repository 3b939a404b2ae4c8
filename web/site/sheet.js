// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's sheet laid out for print: the core's texts on A4 pages, cut
// between systems as the desktop program cuts them, then the print dialog.

import { linesSvg } from './lines.js';
import { stylesheet } from './stylesheet.js';

// Lengths in millimetres, the desktop sheet's: the page's body stands
// between the top margin and the footer.
const BODY_HEIGHT = 297 - 12 - 10 - 7;
const BLOCK_GAP = 3.5;
const PIXELS_PER_MM = 96 / 25.4;
const STYLES = 'sheet.css';


function node(tag, className, text) {
    const made = document.createElement(tag);
    made.className = className;
    if (text !== undefined) {
        made.textContent = text;
    }
    return made;
}

// The brace that holds the two equations, drawn, so that it reads as no text.
const BRACE = '<svg class="fiche-accolade" viewBox="0 0 3 12" preserveAspectRatio="none" aria-hidden="true">'
    + '<path d="M3 0C1.5 0 1.5 1 1.5 3V4C1.5 5.5 1.5 6 0 6C1.5 6 1.5 6.5 1.5 8V9C1.5 11 1.5 12 3 12"'
    + ' vector-effect="non-scaling-stroke"/></svg>';

function systemRow(system) {
    const row = node('div', 'fiche-systeme');
    row.append(node('span', 'fiche-nom', system.heading));
    row.insertAdjacentHTML('beforeend', BRACE);
    const equations = node('span', 'fiche-equations');
    equations.append(node('span', '', system.eq1), node('span', '', system.eq2));
    row.append(equations);
    return row;
}

function fieldRow(left, right) {
    const row = node('div', 'fiche-champs');
    for (const label of [left, right]) {
        const field = node('span', 'fiche-champ');
        field.append(node('span', '', label), node('span', 'fiche-pointilles'));
        row.append(field);
    }
    return row;
}

function block(inColumn, startsPage, ...children) {
    const element = node('div', 'fiche-bloc');
    element.append(...children);
    return { element, inColumn, startsPage };
}

// What is printed: the pupils' pages, the correction after them, or the
// correction alone; dense, the pupils' systems two a row, read across as the
// numbers go, four a page, for a class set.
function blocksOf(sheet, { pupils, correction, dense }) {
    const [name, firstName, group, date] = sheet.fields;
    const blocks = [];
    if (pupils) {
        blocks.push(block(false, false, fieldRow(name, firstName), fieldRow(group, date),
            node('h1', 'fiche-titre', sheet.title), node('p', 'fiche-consigne', sheet.instruction)));
    }
    const withRoom = (system) => {
        const room = node('div', 'fiche-reglure');
        for (let line = 0; line < (system.room ?? system.rows.length); ++line) {
            room.append(node('div', ''));
        }
        return [systemRow(system), room];
    };
    const systems = pupils ? sheet.systems : [];
    for (let k = 0; k < systems.length; k += dense ? 2 : 1) {
        if (!dense) {
            blocks.push(block(false, false, ...withRoom(systems[k])));
            continue;
        }
        const pair = node('div', 'fiche-colonnes');
        for (const system of systems.slice(k, k + 2)) {
            const column = node('div', 'fiche-colonne');
            column.append(...withRoom(system));
            pair.append(column);
        }
        blocks.push(block(false, false, pair));
    }
    const sheetBlocks = blocks.length;
    if (correction) {
        blocks.push(block(false, true, node('h1', 'fiche-titre fiche-corrige', sheet.correctionTitle)));
        sheet.systems.forEach((system, k) => {
            const rows = system.rows.map((row) => node('p', row.sentence ? 'fiche-phrase' : 'fiche-ligne', row.text));
            // The solution, with the drawing of the two lines beside it.
            const last = system.rows.at(-1);
            if (system.plot && last && !last.sentence) {
                const solution = node('div', 'fiche-solution');
                solution.append(rows.pop());
                solution.insertAdjacentHTML('beforeend', linesSvg(system.plot, `fiche-droites-${k + 1}`));
                rows.push(solution);
            }
            blocks.push(block(true, false, systemRow(system), ...rows));
        });
    }
    return { blocks, sheetBlocks };
}

// Blocks across the page follow one another down it; blocks in a column fill
// the left column, then the right one, from below the last block across. A
// block taller than a page still gets one of its own.
function place(blocks) {
    const bodyHeight = BODY_HEIGHT * PIXELS_PER_MM;
    const gap = BLOCK_GAP * PIXELS_PER_MM;
    let page = 0;
    let column = 0;
    let top = 0;
    let columnsTop = 0;
    return blocks.map(({ height, inColumn, startsPage }) => {
        const started = inColumn ? top > columnsTop : top > 0;
        const full = started && top + height - gap > bodyHeight;
        if ((startsPage && (top > 0 || column > 0)) || (full && (!inColumn || column === 1))) {
            page += 1;
            column = 0;
            top = 0;
            columnsTop = 0;
        } else if (full) {
            column = 1;
            top = columnsTop;
        }
        top += height;
        if (!inColumn) {
            columnsTop = top;
        }
        return { page, column };
    });
}

function footerText(pattern, page, pages) {
    return pattern.replace('%1', String(page)).replace('%2', String(pages));
}

// Lays the sheet out in #fiche, out of sight on screen and alone on paper.
// what: { pupils, correction, dense }, or true or false for the pupils' pages
// with or without the correction after them.
export async function laySheet(sheet, what) {
    const printed = typeof what === 'object' ? what : { pupils: true, correction: what, dense: false };
    await stylesheet(STYLES);
    document.getElementById('fiche')?.remove();
    const root = node('div', '');
    root.id = 'fiche';
    root.setAttribute('aria-hidden', 'true');
    document.body.append(root);

    // Each block is measured at its width, in a page's body or in a column.
    const { blocks, sheetBlocks } = blocksOf(sheet, printed);
    const across = node('div', 'fiche-mesure');
    const column = node('div', 'fiche-mesure fiche-colonne');
    root.append(across, column);
    for (const one of blocks) {
        (one.inColumn ? column : across).append(one.element);
    }
    for (const one of blocks) {
        one.height = one.element.getBoundingClientRect().height;
    }
    across.remove();
    column.remove();

    const places = place(blocks);
    const sheetPages = sheetBlocks > 0 ? places[sheetBlocks - 1].page + 1 : 0;
    const pages = places.at(-1).page + 1;
    const bodies = [];
    for (let page = 0; page < pages; ++page) {
        const section = node('section', 'fiche-page');
        const body = node('div', 'fiche-corps');
        const correction = page >= sheetPages;
        section.append(body, node('p', 'fiche-pied', correction
            ? footerText(sheet.correctionFooter, page + 1 - sheetPages, pages - sheetPages)
            : footerText(sheet.footer, page + 1, sheetPages)));
        root.append(section);
        bodies.push(body);
    }
    blocks.forEach((one, i) => {
        const body = bodies[places[i].page];
        if (!one.inColumn) {
            body.append(one.element);
            return;
        }
        let columns = body.lastElementChild;
        if (!columns?.classList.contains('fiche-colonnes')) {
            columns = node('div', 'fiche-colonnes');
            columns.append(node('div', 'fiche-colonne'), node('div', 'fiche-colonne'));
            body.append(columns);
        }
        columns.children[places[i].column].append(one.element);
    });
    return root;
}

// The page prints the sheet alone until the print dialog is closed.
export async function printSheet(sheet, what) {
    await laySheet(sheet, what);
    document.body.classList.add('impression-fiche');
    window.addEventListener('afterprint', () => document.body.classList.remove('impression-fiche'),
        { once: true });
    window.print();
}

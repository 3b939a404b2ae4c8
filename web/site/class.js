// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// « Résultats de la classe »: Moodle's interactions download, read in the
// page and tallied by the page's own core, shown as the
// class's slips, the lines where it stumbles and each pupil's figures.
// Nothing leaves the page: the file is read here, never sent.

import { ClassFileError, coreRecords, readDownload } from './class-file.js';
import { stylesheet } from './stylesheet.js';

const VIEW_ID = 'classe';
const STYLES = 'class.css';

function node(tag, attributes = {}, ...children) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
        if (name === 'class') {
            made.className = value;
        } else {
            made.setAttribute(name, String(value));
        }
    }
    // Text only: a cell of the file is never read as markup.
    made.append(...children.filter((child) => child !== null && child !== undefined));
    return made;
}

function plural(n, one, many) {
    return `${n}\u00A0${n === 1 ? one : many}`;
}

function seriesTitle(series) {
    return `Série ${series.seed}, niveau ${series.level}, ${plural(series.count, 'système', 'systèmes')}`;
}

function pupilName(download, attempt, hidden) {
    return hidden ? `Élève ${attempt.pupil + 1}` : attempt.name || `Élève ${attempt.pupil + 1}`;
}

// A table wider than a phone scrolls by itself, by keyboard too.
function scrolling(table, name) {
    return node('div', { class: 'classe-defile', tabindex: 0, role: 'region', 'aria-label': name }, table);
}

function slipsTable(results) {
    const body = node('tbody');
    for (const slip of results.slips) {
        const examples = node('ul', { class: 'classe-exemples' });
        for (const example of slip.examples) {
            examples.append(node('li', {},
                node('span', { class: 'classe-ou' }, `Système ${example.system}, ${example.lineName.toLowerCase()} : `),
                node('code', {}, example.text),
                example.explanation ? node('span', { class: 'classe-explication' }, example.explanation) : null));
        }
        body.append(node('tr', { 'data-mistake': slip.id, 'data-eleves': slip.pupils, 'data-fois': slip.times },
            node('th', { scope: 'row' }, slip.name),
            node('td', { class: 'nombre' }, String(slip.pupils)),
            node('td', { class: 'nombre' }, String(slip.times)),
            node('td', {}, slip.examples.length > 0 ? examples : '')));
    }
    return node('table', { id: 'classe-erreurs', class: 'classe-table' },
        node('caption', {}, 'Les erreurs de la classe, les plus fréquentes d\'abord'),
        node('thead', {}, node('tr', {},
            node('th', { scope: 'col' }, 'Erreur'),
            node('th', { scope: 'col', class: 'nombre' }, 'Élèves'),
            node('th', { scope: 'col', class: 'nombre' }, 'Fois'),
            node('th', { scope: 'col' }, 'Exemples de la classe'))),
        body);
}

function linesChart(results) {
    const most = Math.max(1, ...results.lines.map((line) => line.refused));
    const body = node('tbody');
    for (const line of results.lines) {
        const bar = node('span', { class: 'classe-barre', 'aria-hidden': 'true' });
        bar.style.width = `${(100 * line.refused) / most}%`;
        body.append(node('tr', { 'data-ligne': line.line, 'data-refus': line.refused },
            node('th', { scope: 'row' }, line.name),
            node('td', { class: 'nombre' }, String(line.refused)),
            node('td', { class: 'nombre' }, String(line.pupils)),
            node('td', { class: 'classe-graphe' }, bar)));
    }
    return node('table', { id: 'classe-lignes', class: 'classe-table' },
        node('caption', {}, 'Les lignes où la classe bute'),
        node('thead', {}, node('tr', {},
            node('th', { scope: 'col' }, 'Ligne'),
            node('th', { scope: 'col', class: 'nombre' }, 'Lignes refusées'),
            node('th', { scope: 'col', class: 'nombre' }, 'Élèves'),
            node('th', { scope: 'col' }, node('span', { class: 'sr-only' }, 'Graphique')))),
        body);
}

// The pupils' table's columns: its heading, how a row sorts by it.
const PUPIL_COLUMNS = [
    { title: 'Élève', key: (row) => row.name, text: true },
    { title: 'Tentative', key: (row) => row.attempt },
    { title: 'Systèmes résolus', key: (row) => row.solved },
    { title: 'Indices', key: (row) => row.hints },
    { title: 'Lignes refusées', key: (row) => row.refused },
    { title: 'Du premier coup', key: (row) => row.firstTry },
    { title: 'Erreurs les plus fréquentes', key: null },
];

function pupilRows(download, results, hidden) {
    return download.attempts.map((attempt, i) => ({
        index: i,
        name: pupilName(download, attempt, hidden),
        attempt: attempt.attempt,
        ...results.attempts[i],
    }));
}

function pupilsTable(view) {
    const { download, results, series } = view;
    const rows = pupilRows(download, results, view.hidden);
    // The file's order until a heading is pressed.
    const column = PUPIL_COLUMNS[view.sort.column ?? -1];
    if (column) {
        rows.sort((a, b) => {
            const [x, y] = [column.key(a), column.key(b)];
            const order = column.text ? x.localeCompare(y, 'fr', { numeric: true }) : x - y;
            return (view.sort.descending ? -order : order) || a.index - b.index;
        });
    }
    const head = node('tr');
    PUPIL_COLUMNS.forEach((one, c) => {
        const cell = node('th', { scope: 'col', class: c > 0 && c < 6 ? 'nombre' : '' });
        if (one.key) {
            const sorted = view.sort.column === c;
            cell.setAttribute('aria-sort', sorted ? (view.sort.descending ? 'descending' : 'ascending') : 'none');
            const button = node('button', { type: 'button', class: 'classe-tri' }, one.title);
            button.addEventListener('click', () => {
                view.sort = { column: c, descending: sorted ? !view.sort.descending : !one.text };
                render(view);
                view.element.querySelector(`#classe-eleves thead th:nth-child(${c + 1}) button`)?.focus();
            });
            cell.append(button);
        } else {
            cell.textContent = one.title;
        }
        head.append(cell);
    });
    const body = node('tbody');
    for (const row of rows) {
        body.append(node('tr', { 'data-resolus': row.solved, 'data-indices': row.hints, 'data-refus': row.refused },
            node('th', { scope: 'row' }, row.name),
            node('td', { class: 'nombre' }, String(row.attempt)),
            node('td', { class: 'nombre' }, `${row.solved} sur ${series.count}`),
            // The hints are in the drill's ids only: unknown for an attempt all in the free mode.
            node('td', { class: 'nombre' }, view.download.withIds
                && row.freeLines < download.attempts[row.index].presses.length ? String(row.hints) : '–'),
            node('td', { class: 'nombre' }, String(row.refused)),
            node('td', { class: 'nombre' }, `${row.firstTry} sur ${row.accepted}`),
            node('td', { class: 'classe-erreurs-eleve' }, row.slips.map((slip) => slip.name).join(' ; '))));
    }
    return node('table', { id: 'classe-eleves', class: 'classe-table' },
        node('caption', {}, 'Les élèves, une ligne par tentative',
            node('span', { class: 'classe-ecran' }, ' (cliquez sur un titre pour trier)')),
        node('thead', {}, head), body);
}

function notes(view) {
    const { download, results } = view;
    const said = [];
    if (!download.withIds) {
        said.push('Ce fichier n\'a pas la colonne « Question » : les lignes sont retrouvées d\'après les'
            + ' réponses, et les indices demandés ne sont pas connus. Pour une lecture complète, dans le'
            + ' rapport « Interactions » de Moodle, cochez « Question » dans les options, puis téléchargez'
            + ' de nouveau.');
    }
    if (results.unplaced > 0) {
        said.push(`${plural(results.unplaced, 'réponse n\'a pas pu être placée', 'réponses n\'ont pas pu être placées')}`
            + ' dans la série.');
    }
    return said.map((text) => node('p', { class: 'classe-note' }, text));
}

function render(view) {
    const { element, download, results, series } = view;
    const attempts = download.attempts.length;
    element.querySelector('.classe-resume').textContent = `${seriesTitle(series)} · `
        + `${plural(download.pupils, 'élève', 'élèves')}, ${plural(attempts, 'tentative', 'tentatives')}, `
        + `${plural(results.presses, 'ligne validée', 'lignes validées')} · fichier « ${view.fileName} »`;
    const content = element.querySelector('.classe-contenu');
    content.replaceChildren(
        ...notes(view),
        node('section', { 'aria-labelledby': 'classe-erreurs-titre' },
            node('h3', { id: 'classe-erreurs-titre' }, 'Les erreurs'),
            results.slips.length > 0 ? scrolling(slipsTable(results), 'Les erreurs')
                : node('p', {}, 'Aucune ligne refusée.')),
        node('section', { 'aria-labelledby': 'classe-lignes-titre', class: 'classe-lignes' },
            node('h3', { id: 'classe-lignes-titre' }, 'Les lignes de la méthode'),
            scrolling(linesChart(results), 'Les lignes de la méthode')),
        node('section', { 'aria-labelledby': 'classe-eleves-titre' },
            node('h3', { id: 'classe-eleves-titre' }, 'Les élèves'),
            scrolling(pupilsTable(view), 'Les élèves')));
}

function createView() {
    const dialog = node('dialog', { id: VIEW_ID, 'aria-labelledby': 'classe-titre', class: 'classe' });
    const hide = node('input', { type: 'checkbox', id: 'classe-masquer' });
    const print = node('button', { type: 'button', id: 'classe-imprimer' }, 'Imprimer');
    const close = node('button', { type: 'button', id: 'classe-fermer' }, 'Fermer');
    dialog.append(
        node('div', { class: 'classe-haut' },
            node('h2', { id: 'classe-titre' }, 'Résultats de la classe'),
            node('div', { class: 'classe-actions' },
                node('label', { class: 'classe-case' }, hide, 'Masquer les noms'), print, close)),
        node('p', { class: 'classe-resume' }),
        node('div', { class: 'classe-contenu' }));
    close.addEventListener('click', () => dialog.close());
    print.addEventListener('click', () => {
        document.body.classList.add('impression-classe');
        window.addEventListener('afterprint', () => document.body.classList.remove('impression-classe'),
            { once: true });
        window.print();
    });
    document.body.append(dialog);
    return dialog;
}

/**
 * Reads the file for the series and shows the view, or returns the French
 * message that says why the file is refused.
 * @param {File} file
 * @param {{seed: number, count: number, level: number}} series
 * @returns {Promise<string|null>}
 */
export async function showClass(file, series) {
    const [{ unzipSync }] = await Promise.all([import('./vendor/fflate.js'), stylesheet(STYLES)]);
    let download;
    try {
        download = readDownload(new Uint8Array(await file.arrayBuffer()), unzipSync);
    } catch (error) {
        if (error instanceof ClassFileError) {
            return error.message;
        }
        throw error;
    }
    // The page's own core re-checks and tallies every line.
    const results = globalThis.trevaneCore.classResults(series.seed, series.count, series.level,
        coreRecords(download));
    if (!results.seriesMatches) {
        return `Les réponses de ce fichier ne sont pas celles de la ${seriesTitle(series).replace('Série', 'série')}`
            + ' : choisissez ci-dessus la série, le nombre de systèmes et le niveau du paquet déposé dans'
            + ' Moodle, ou le fichier de cette activité.';
    }
    const element = document.getElementById(VIEW_ID) ?? createView();
    const view = { element, download, results, series, fileName: file.name, hidden: false,
        sort: { column: null, descending: false } };
    const hide = element.querySelector('#classe-masquer');
    hide.checked = false;
    hide.onchange = () => {
        view.hidden = hide.checked;
        render(view);
    };
    render(view);
    if (!element.open) {
        element.showModal();
    }
    element.querySelector('#classe-titre').scrollIntoView?.({ block: 'start' });
    return null;
}

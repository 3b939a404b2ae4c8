// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// « Mon bilan »: the core's report of the series in a dialog, printed alone
// on one page with the pupil's name. Nothing of it leaves the page.

import { stylesheet } from './stylesheet.js';

const ID = 'bilan';
const STYLES = 'report.css';


const dialogHtml = `
<h2 id="bilan-titre"></h2>
<p id="bilan-serie"></p>
<div class="bilan-nom">
  <label for="bilan-nom">Votre nom</label>
  <input id="bilan-nom" type="text" autocomplete="name" spellcheck="false">
</div>
<dl id="bilan-chiffres"></dl>
<h3 id="bilan-erreurs-titre"></h3>
<ul id="bilan-erreurs"></ul>
<div class="bilan-boutons">
  <button type="button" id="bilan-imprimer">Imprimer</button>
  <button type="button" id="bilan-fermer" class="primary">Fermer</button>
</div>`;

function node(tag, className, text) {
    const made = document.createElement(tag);
    made.className = className;
    made.textContent = text ?? '';
    return made;
}

// A bar for what reads better as one: its share of the whole, drawn only.
function bar(part, whole) {
    const drawn = node('span', 'bilan-barre');
    drawn.setAttribute('aria-hidden', 'true');
    drawn.style.setProperty('--part', String(whole > 0 ? part / whole : 0));
    return drawn;
}

function createDialog() {
    const dialog = document.createElement('dialog');
    dialog.id = ID;
    dialog.setAttribute('aria-labelledby', 'bilan-titre');
    dialog.innerHTML = dialogHtml;
    document.body.append(dialog);
    dialog.querySelector('#bilan-fermer').addEventListener('click', () => dialog.close());
    dialog.querySelector('#bilan-imprimer').addEventListener('click', () => {
        document.body.classList.add('impression-bilan');
        window.print();
    });
    window.addEventListener('afterprint', () => document.body.classList.remove('impression-bilan'));
    return dialog;
}

function fill(dialog, report) {
    dialog.querySelector('#bilan-titre').textContent = report.title;
    dialog.querySelector('#bilan-serie').textContent = report.series;
    const figures = dialog.querySelector('#bilan-chiffres');
    figures.replaceChildren(...report.figures.map((figure) => {
        const row = node('div', '');
        const value = node('dd', '', figure.value);
        if (figure.whole > 0) {
            value.append(bar(figure.part, figure.whole));
        }
        row.append(node('dt', '', figure.label), value);
        return row;
    }));
    dialog.querySelector('#bilan-erreurs-titre').textContent = report.slipsHeading;
    const most = Math.max(1, ...report.slips.map((slip) => slip.count));
    dialog.querySelector('#bilan-erreurs').replaceChildren(...report.slips.map((slip) => {
        const item = node('li', '', slip.text);
        item.append(bar(slip.count, most));
        // A family's slips under it, each as often as it was made.
        if (slip.details.length > 0) {
            const details = node('ul', 'bilan-detail');
            details.append(...slip.details.map((detail) => node('li', '', detail)));
            item.append(details);
        }
        return item;
    }));
}

// The series' report as the core makes it now; in an LMS, the systems it
// recorded as solved in earlier visits count too, as in its score.
export async function showReport() {
    await stylesheet(STYLES);
    const solvedBefore = globalThis.trevaneLmsSolved?.() ?? [];
    const dialog = document.getElementById(ID) ?? createDialog();
    fill(dialog, globalThis.trevaneCore.report(solvedBefore));
    if (!dialog.open) {
        dialog.showModal();
    }
    dialog.querySelector('#bilan-nom').focus();
}

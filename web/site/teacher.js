// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's panel « Pour l'enseignant »: one series, as a link, as a SCORM
// package for Moodle built here from the site's own files, and as a worksheet
// printed from the page.

// What the panel needs beyond its link is loaded when a teacher first opens
// it, so that a pupil's page loads nothing more.

import { qrSvg } from './qr.js';
import { stylesheet } from './stylesheet.js';

const PANEL_ID = 'enseignant';
const LINK_ID = 'enseignant-lien';
const STYLES = 'teacher.css';

// scorm-package.js, once loaded: the rules of a series and its package.
let scormPackage = null;

// The portable edition, trevane.html: the page's source, its guide and the
// parts' styles in its script (web/tools/portable.mjs); undefined on the site,
// whose build drops what only the portable edition does (read as
// globalThis.trevanePortable where esbuild must see it).
const portable = globalThis.trevanePortable;

const panelHtml = ({ SEED_MAX, COUNT_MIN, COUNT_MAX, COUNT_DEFAULT }) => `
<form class="enseignant" novalidate>
  <h2 id="enseignant-titre">Pour l'enseignant</h2>
  <p id="enseignant-intro">Les élèves qui ouvrent le lien, le paquet SCORM ou la fiche
    imprimée font les mêmes systèmes, dans le même ordre.</p>
  <div class="enseignant-champ">
    <label for="enseignant-serie">Numéro de la série</label>
    <p class="enseignant-aide" id="enseignant-serie-aide">Un entier de 0 à ${SEED_MAX}.</p>
    <div class="enseignant-ligne">
      <input id="enseignant-serie" name="serie" type="text" inputmode="numeric"
        autocomplete="off" spellcheck="false" aria-describedby="enseignant-serie-aide" required>
      <button type="button" id="enseignant-tirer">Tirer une série au hasard</button>
    </div>
  </div>
  <div class="enseignant-champ">
    <label for="enseignant-nombre">Nombre de systèmes</label>
    <p class="enseignant-aide" id="enseignant-nombre-aide">De ${COUNT_MIN} à ${COUNT_MAX}.</p>
    <input id="enseignant-nombre" name="nombre" type="number" min="${COUNT_MIN}"
      max="${COUNT_MAX}" step="1" value="${COUNT_DEFAULT}"
      aria-describedby="enseignant-nombre-aide" required>
  </div>
  <div class="enseignant-champ">
    <label for="enseignant-niveau">Niveau</label>
    <p class="enseignant-aide" id="enseignant-niveau-aide">Au niveau 1, aucun nombre des
      calculs n'a plus de 3 chiffres.</p>
    <select id="enseignant-niveau" name="niveau" aria-describedby="enseignant-niveau-aide">
      <option value="1">1 : nombres plus petits</option>
      <option value="2" selected>2 : systèmes habituels</option>
    </select>
  </div>
  <div class="enseignant-champ">
    <label for="enseignant-mode">Mode</label>
    <p class="enseignant-aide" id="enseignant-mode-aide">Guidé : l'élève remplit les cases de
      la méthode. Libre : il écrit chaque ligne de sa solution. Le lien et le paquet ouvrent
      la série dans ce mode ; l'élève peut en changer sur la page.</p>
    <select id="enseignant-mode" name="mode" aria-describedby="enseignant-mode-aide">
      <option value="guide" selected>Guidé</option>
      <option value="libre">Libre</option>
    </select>
  </div>
  <p id="enseignant-erreur" class="enseignant-erreur" role="alert"></p>
  <h3>Lien vers la série</h3>
  <div class="enseignant-ligne">
    <input id="enseignant-url" type="text" readonly aria-label="Lien vers la série">
    <button type="button" id="enseignant-copier">Copier le lien</button>
  </div>
  <div id="enseignant-qr" class="enseignant-qr"></div>${globalThis.trevanePortable ? `
  <p id="enseignant-lien-local" hidden>Ce lien ouvre le fichier sur cet ordinateur seulement :
    pour les élèves, donnez le lien du site, ou copiez-leur le fichier trevane.html.</p>` : ''}
  <h3>Moodle</h3>
  <p>Ajoutez le paquet à votre cours comme activité « Paquetage SCORM » : Moodle garde
    la note et les réponses de chaque élève.</p>
  <button type="button" id="enseignant-paquet" class="primary">Paquet pour Moodle (SCORM)</button>
  <h3>Fiche sur papier</h3>
  <p id="enseignant-fiche-aide">Les systèmes et de la place pour écrire, sur des pages A4 ;
    le corrigé à leur suite si vous le cochez, ou seul, pour vous. Pour un fichier PDF,
    choisissez « Enregistrer au format PDF » comme imprimante.</p>
  <label class="enseignant-case"><input id="enseignant-corrige" type="checkbox">
    Avec le corrigé</label>
  <label class="enseignant-case"><input id="enseignant-serre" type="checkbox">
    Quatre systèmes par page, pour la classe</label>
  <div class="enseignant-ligne">
    <button type="button" id="enseignant-imprimer" aria-describedby="enseignant-fiche-aide">Imprimer la fiche</button>
    <button type="button" id="enseignant-imprimer-corrige">Imprimer le corrigé seul</button>
  </div>
  <p>Ou avec le programme Trevane :</p>
  <code id="enseignant-commande"></code>
  <h3>Votre système</h3>
  <div class="enseignant-champ">
    <label for="enseignant-systeme">Le système de votre manuel</label>
    <p class="enseignant-aide" id="enseignant-systeme-aide">Ses deux équations séparées par
      «&nbsp;;&nbsp;», ou une par ligne, avec des coefficients entiers ou des fractions :
      x+14y=-57 ; 10x-10y=180.</p>
    <textarea id="enseignant-systeme" name="systeme" rows="2" autocomplete="off" spellcheck="false"
      aria-describedby="enseignant-systeme-aide enseignant-systeme-message"></textarea>
  </div>
  <p id="enseignant-systeme-message" class="enseignant-systeme-message" role="status"></p>
  <div class="enseignant-ligne">
    <input id="enseignant-systeme-url" type="text" readonly aria-label="Lien vers votre système">
    <button type="button" id="enseignant-systeme-copier">Copier son lien</button>
  </div>
  <div class="enseignant-ligne">
    <button type="button" id="enseignant-systeme-paquet">Paquet de ce système pour Moodle (SCORM)</button>
    <button type="button" id="enseignant-systeme-imprimer">Imprimer sa fiche</button>
  </div>
  <p>Sa fiche suit la case « Avec le corrigé » plus haut. Ou avec le programme Trevane :</p>
  <code id="enseignant-systeme-commande"></code>
  <h3>Résultats de la classe</h3>
  <p id="classe-aide">Dans l'activité SCORM de Moodle, « Rapports » puis « Interactions » :
    téléchargez le rapport (texte, ODS ou Excel) et choisissez le fichier ici, pour la série
    choisie plus haut. Il est lu sur cet ordinateur : rien n'est envoyé.</p>
  <label class="enseignant-fichier" for="classe-fichier">Fichier des interactions</label>
  <input id="classe-fichier" type="file" aria-describedby="classe-aide classe-message"
    accept=".txt,.csv,.tsv,.ods,.xlsx,text/plain,text/csv,text/tab-separated-values,application/vnd.oasis.opendocument.spreadsheet,application/vnd.openxmlformats-officedocument.spreadsheetml.sheet">
  <p id="classe-message" class="enseignant-erreur" role="alert"></p>
  <p id="enseignant-etat" class="enseignant-etat" role="status"></p>
  <p><a id="enseignant-guide" href="guide-enseignant.html" target="_blank">Guide de l'enseignant</a> : choisir une
    série, imprimer la fiche, projeter au tableau, Moodle.</p>
  <button type="button" id="enseignant-fermer">Fermer</button>
</form>`;

function element(id) {
    return document.getElementById(id);
}

// The series typed in, or the error to show and the field at fault.
function readSeries() {
    const seedText = element('enseignant-serie').value.trim();
    const countText = element('enseignant-nombre').value.trim();
    const seed = /^[0-9]{1,10}$/.test(seedText) ? Number(seedText) : NaN;
    const count = /^[0-9]{1,2}$/.test(countText) ? Number(countText) : NaN;
    const level = Number(element('enseignant-niveau').value);
    const mode = element('enseignant-mode').value;
    try {
        scormPackage.checkSeries(seed, count);
    } catch (error) {
        const seedGood = Number.isInteger(seed) && seed <= scormPackage.SEED_MAX;
        return { error: error.message, field: seedGood ? 'enseignant-nombre' : 'enseignant-serie' };
    }
    return { seed, count, level, mode };
}

function seriesUrl(seed, count, level, mode) {
    const url = new URL(document.baseURI);
    url.search = scormPackage.seriesQuery(seed, count, level, mode);
    url.hash = '';
    return url.href;
}

// Keeps the link, the command and the error in step with the fields.
function refresh() {
    const chosen = readSeries();
    for (const id of ['enseignant-serie', 'enseignant-nombre']) {
        if (chosen.field === id) {
            element(id).setAttribute('aria-invalid', 'true');
        } else {
            element(id).removeAttribute('aria-invalid');
        }
    }
    element('enseignant-erreur').textContent = chosen.error ?? '';
    for (const id of ['enseignant-copier', 'enseignant-paquet', 'enseignant-imprimer', 'enseignant-imprimer-corrige']) {
        element(id).disabled = Boolean(chosen.error);
    }
    const url = chosen.error ? '' : seriesUrl(chosen.seed, chosen.count, chosen.level, chosen.mode);
    element('enseignant-url').value = url;
    showQrCode(url);
    element('enseignant-commande').textContent = chosen.error
        ? '' : scormPackage.worksheetCommand(chosen.seed, chosen.count, chosen.level)
            + (element('enseignant-corrige').checked ? '' : ' --no-correction');
    return chosen;
}

// The link as a QR code, for the pupils' phones and tablets to read on the
// board. A file's link (the portable edition's) opens nothing on their
// devices: no code, and the panel says so.
function showQrCode(url) {
    const web = /^https?:/.test(url);
    const note = element('enseignant-lien-local');
    if (note) {
        note.hidden = url === '' || web;
    }
    element('enseignant-qr').innerHTML = (web && qrSvg(url, 'Code QR à scanner pour ouvrir la série')) || '';
}

// The teacher's own system, as the core's lazy module last read it: null
// while the field is empty or the module has not answered.
let ownReading = null;

/** @param {[number, number]} fraction */
const fractionText = ([numerator, denominator]) => (denominator === 1 ? `${numerator}` : `${numerator}/${denominator}`);

// The address of the teacher's system: the guided drill when it can guide
// it, else the free mode.
function ownUrl(reading) {
    const url = new URL(document.baseURI);
    url.search = `systeme=${encodeURIComponent(reading.text)}${reading.guided ? '' : '&mode=libre'}`;
    url.hash = '';
    return url.href;
}

// Reads the field with the core and says what it found: why it is refused,
// or its solution and the mode the link opens.
async function checkOwnSystem() {
    const field = element('enseignant-systeme');
    const text = field.value;
    let reading = null;
    if (text.trim() !== '') {
        try {
            const { freeCore } = await import('./free-core.js');
            reading = (await freeCore()).system(text);
        } catch (error) {
            reading = { message: `Le système n'a pas pu être lu (${error.message}).` };
        }
        // Typed on meanwhile: the later reading answers.
        if (field.value !== text) {
            return;
        }
    }
    ownReading = reading && !reading.message ? reading : null;
    const message = element('enseignant-systeme-message');
    message.classList.toggle('enseignant-erreur', Boolean(reading?.message));
    if (reading?.message) {
        field.setAttribute('aria-invalid', 'true');
        message.textContent = reading.message;
    } else {
        field.removeAttribute('aria-invalid');
        message.textContent = !reading ? '' : `Système accepté : sa solution est le couple (${fractionText(reading.x)}\u00a0;\u00a0${fractionText(reading.y)}). `
            + (reading.guided ? 'Le lien et le paquet l\'ouvrent en mode guidé.'
                : `${reading.notGuided} Le lien et le paquet l'ouvrent en mode libre.`);
    }
    for (const id of ['enseignant-systeme-copier', 'enseignant-systeme-paquet', 'enseignant-systeme-imprimer']) {
        element(id).disabled = !ownReading;
    }
    element('enseignant-systeme-url').value = ownReading ? ownUrl(ownReading) : '';
    element('enseignant-systeme-commande').textContent = ownReading
        ? `trevane --worksheet fiche.pdf --systeme "${ownReading.text.replace(';', ' ; ')}"` : '';
}

function say(text) {
    element('enseignant-etat').textContent = text;
}

async function copyLink(id = 'enseignant-url') {
    const field = element(id);
    try {
        await navigator.clipboard.writeText(field.value);
        say('Lien copié.');
    } catch (error) {
        // No clipboard (a page over plain http, a refusal): select it instead.
        field.select();
        say('Lien sélectionné : copiez-le avec Ctrl+C.');
    }
}

async function fetchBytes(path) {
    const response = await fetch(new URL(path, document.baseURI));
    if (!response.ok) {
        throw new Error(`${path} : ${response.status}`);
    }
    return new Uint8Array(await response.arrayBuffer());
}

// The portable edition's own file, rebuilt from the page: the source it
// carries, with the texts of its scripts and styles put back in.
function portablePage() {
    return portable.shell.replace(/\u0000(\d+)\u0000/g,
        (_, k) => document.querySelector(`[data-portable="${k}"]`).textContent);
}

// Every file the site lists, fetched from this origin (or from the service
// worker's cache when offline), zipped with the manifest of the series. The
// portable edition is a site of one file, index.html in the package.
async function buildPackage(seed, count, level, mode, own) {
    if (portable) {
        const { zipSync } = await import('./vendor/fflate.js');
        const page = new TextEncoder().encode(portablePage());
        return scormPackage.makePackage(zipSync, seed, count, { 'index.html': page }, level, mode, own);
    }
    const listText = new TextDecoder().decode(await fetchBytes(scormPackage.FILE_LIST));
    const list = scormPackage.parseFileList(listText);
    // fflate's zipSync, the build's bundle that scripts/web --scorm uses too.
    const [{ zipSync }, ...contents] = await Promise.all([
        import('./vendor/fflate.js'), ...list.map(fetchBytes)]);
    const files = Object.fromEntries(list.map((path, i) => [path, contents[i]]));
    return scormPackage.makePackage(zipSync, seed, count, files, level, mode, own);
}

// The series' package, or with own the teacher's system's.
async function downloadPackage(own) {
    const chosen = own ? { seed: 0, count: 1, level: scormPackage.LEVEL_DEFAULT, mode: scormPackage.MODE_DEFAULT } : refresh();
    if (chosen.error) {
        return;
    }
    const button = element(own ? 'enseignant-systeme-paquet' : 'enseignant-paquet');
    button.disabled = true;
    say('Préparation du paquet…');
    try {
        const zip = await buildPackage(chosen.seed, chosen.count, chosen.level, chosen.mode, own);
        const name = scormPackage.packageFileName(chosen.seed, chosen.count, chosen.level, chosen.mode, own);
        const url = URL.createObjectURL(new Blob([zip], { type: 'application/zip' }));
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
        say(`Paquet enregistré : ${name}.`);
    } catch (error) {
        say(`Le paquet n'a pas pu être préparé (${error.message}).`);
    } finally {
        button.disabled = false;
    }
}

// The sheet's layout is fetched when first asked for; its texts are the
// core's, the page's own module's.
// The correction alone is the teacher's: a class set is printed without it.
// The lazy module's sheets draw each system beside its solution.
async function printWorksheet(correctionAlone) {
    const chosen = refresh();
    if (chosen.error) {
        return;
    }
    try {
        const [{ printSheet }, { freeCore }] = await Promise.all([import('./sheet.js'), import('./free-core.js')]);
        await printSheet((await freeCore()).sheet(chosen.seed, chosen.count, chosen.level), {
            pupils: !correctionAlone,
            correction: correctionAlone || element('enseignant-corrige').checked,
            dense: element('enseignant-serre').checked,
        });
    } catch (error) {
        say(`La fiche n'a pas pu être préparée (${error.message}).`);
    }
}

// The teacher's system's sheet, its correction after it when asked for.
async function printOwnWorksheet() {
    if (!ownReading) {
        return;
    }
    try {
        const [{ printSheet }, { freeCore }] = await Promise.all([import('./sheet.js'), import('./free-core.js')]);
        await printSheet((await freeCore()).ownSheet(ownReading.text), element('enseignant-corrige').checked);
    } catch (error) {
        say(`La fiche n'a pas pu être préparée (${error.message}).`);
    }
}

// The class's results: the view and its module are fetched when a teacher
// first chooses a file.
async function readClassFile() {
    const input = element('classe-fichier');
    const file = input.files?.[0];
    const message = element('classe-message');
    message.textContent = '';
    if (!file) {
        return;
    }
    const chosen = refresh();
    if (chosen.error) {
        message.textContent = chosen.error;
        return;
    }
    say('Lecture du fichier…');
    try {
        const { showClass } = await import('./class.js');
        const refusal = await showClass(file, chosen);
        if (refusal) {
            message.textContent = refusal;
            say('');
        } else {
            say(`Résultats de la classe lus : ${file.name}.`);
            element(PANEL_ID).close();
        }
    } catch (error) {
        message.textContent = `Le fichier n'a pas pu être lu (${error.message}).`;
        say('');
    } finally {
        // The same file chosen again is read again.
        input.value = '';
    }
}

function createPanel() {
    const dialog = document.createElement('dialog');
    dialog.id = PANEL_ID;
    dialog.setAttribute('aria-labelledby', 'enseignant-titre');
    dialog.setAttribute('aria-describedby', 'enseignant-intro');
    dialog.innerHTML = panelHtml(scormPackage);
    document.body.append(dialog);
    for (const id of ['enseignant-serie', 'enseignant-nombre', 'enseignant-niveau', 'enseignant-mode',
        'enseignant-corrige']) {
        element(id).addEventListener('input', refresh);
    }
    element('enseignant-tirer').addEventListener('click', () => {
        element('enseignant-serie').value = String(scormPackage.drawSeed());
        refresh();
    });
    element('enseignant-copier').addEventListener('click', () => copyLink());
    element('enseignant-paquet').addEventListener('click', () => downloadPackage());
    element('enseignant-systeme').addEventListener('input', checkOwnSystem);
    element('enseignant-systeme-copier').addEventListener('click', () => copyLink('enseignant-systeme-url'));
    element('enseignant-systeme-paquet').addEventListener('click', () => ownReading
        && downloadPackage({ text: ownReading.text, free: !ownReading.guided }));
    element('enseignant-systeme-imprimer').addEventListener('click', printOwnWorksheet);
    element('enseignant-imprimer').addEventListener('click', () => printWorksheet(false));
    element('enseignant-imprimer-corrige').addEventListener('click', () => printWorksheet(true));
    element('classe-fichier').addEventListener('change', readClassFile);
    element('enseignant-fermer').addEventListener('click', () => dialog.close());
    if (portable) {
        element('enseignant-guide').addEventListener('click', (event) => {
            event.preventDefault();
            showGuide();
        });
    }
    // Enter in a field keeps the panel open.
    dialog.querySelector('form').addEventListener('submit', (event) => event.preventDefault());
    dialog.addEventListener('close', () => {
        if (location.hash === `#${PANEL_ID}`) {
            history.replaceState(null, '', location.pathname + location.search);
        }
    });
    return dialog;
}

// The portable edition's guide, which has no page of its own: a dialog
// over the panel.
function showGuide() {
    let guide = element('guide-enseignant');
    if (!guide) {
        guide = document.createElement('dialog');
        guide.id = 'guide-enseignant';
        guide.setAttribute('aria-labelledby', 'guide-titre');
        guide.innerHTML = `<button type="button" id="guide-fermer">Fermer le guide</button>${portable.guide}`;
        guide.querySelector('h1').id = 'guide-titre';
        document.body.append(guide);
        element('guide-fermer').addEventListener('click', () => guide.close());
    }
    guide.showModal();
    guide.scrollTop = 0;
}

// The panel's styles and script, fetched once, when a teacher first opens it.
let panelLoaded = null;
function loadPanel() {
    panelLoaded ??= Promise.all([
        // Unstyled, the panel still works.
        stylesheet(STYLES),
        import('./scorm-package.js').then((module) => {
            scormPackage = module;
        }),
    ]);
    return panelLoaded;
}

// Opens on the series in view when there is one, else on a drawn one.
async function openPanel() {
    await loadPanel();
    const dialog = element(PANEL_ID) ?? createPanel();
    if (dialog.open) {
        return;
    }
    if (element('enseignant-serie').value === '') {
        // The series the page plays: the page loads the panel after its start.
        const seriesInView = globalThis.trevaneSeries;
        element('enseignant-serie').value =
            String(seriesInView?.seed ?? scormPackage.drawSeed());
        if (seriesInView?.count) {
            element('enseignant-nombre').value = String(seriesInView.count);
        }
        if (seriesInView?.level) {
            element('enseignant-niveau').value = String(seriesInView.level);
        }
        if (scormPackage.MODES.includes(seriesInView?.mode)) {
            element('enseignant-mode').value = seriesInView.mode;
        }
    }
    say('');
    refresh();
    void checkOwnSystem();
    dialog.showModal();
}

// The panel's script that cannot come (the network cut) is said by the
// page, and asked for again at the next press.
function openOrSay() {
    openPanel().catch(() => {
        panelLoaded = null;
        globalThis.trevanePartMissing?.('Le panneau « Pour l\'enseignant »');
    });
}

function start() {
    const link = element(LINK_ID);
    if (!link) {
        return;
    }
    // A pupil playing the series in an LMS has no use for the panel.
    if (globalThis.trevaneLms) {
        link.hidden = true;
        return;
    }
    link.addEventListener('click', (event) => {
        event.preventDefault();
        openOrSay();
    });
    // Opened from its address, or the link followed before this script came.
    if (location.hash === `#${PANEL_ID}`) {
        openOrSay();
    }
}

start();

// A module of its own: the page imports it.
export {};

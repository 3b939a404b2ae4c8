// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// The free mode on the page, fetched when the pupil first chooses it: the
// pupil's own lines under the system, each checked by the core's free module
// (trevane-free.wasm, kept by the service worker with the rest of the site),
// kept with its verdict or refused with its explanation, changed later, the
// hints along the pupil's path, and once solved the drawing of the two lines.
// Every verdict, text and hint is the core's; here is only the page's layout.

import { freeCore } from './free-core.js';
import { stylesheet } from './stylesheet.js';

/** @typedef {import('./core.js').View} View */
/** @typedef {import('./core.js').FreeState} FreeState */
/** @typedef {import('./core.js').FreeCheck} FreeCheck */
/** @typedef {import('./core.js').FreeLine} FreeLine */

/**
 * One line checked in the free mode, as the SCORM side records it: the
 * series' system, the line's place (from 1), the text as typed, the verdict's
 * id and the slip's ASCII name ("" when none), whether it changed a line
 * already kept, whether the system is solved now, and the line's id and
 * result in the LMS (core.js freeLine).
 * @typedef {{system: number, line: number, text: string, verdict: string, mistake: string, changed: boolean,
 *   solved: boolean, id: string, result: string}} FreeLineRecord
 */

/**
 * Where an LMS is, the SCORM side puts here (globalThis.trevaneLmsFree)
 * what it does with the free mode: freeLine, once for every line checked;
 * freeLines, the lines of a system written on an earlier visit, to put back.
 * @typedef {{freeLine: (record: FreeLineRecord) => void, freeLines: (system: number) => string[]}} LmsFree
 */

/** @returns {LmsFree|null} */
const lmsFree = () => /** @type {any} */ (globalThis).trevaneLmsFree ?? null;

/**
 * @param {string} id
 * @returns {HTMLElement}
 */
function element(id) {
  const found = document.getElementById(id);
  if (!found) throw new Error(`no element ${id}`);
  return found;
}

const field = /** @type {HTMLInputElement} */ (element('libre-ligne'));

/**
 * The drawing of a system's two lines, with its text alternative, into the
 * container: the free mode's once solved, and any other solved system's.
 * ids prefixes the drawing's own ids. False when the point is too far to draw.
 * @param {string} eq1
 * @param {string} eq2
 * @param {HTMLElement} container
 * @param {string} ids
 */
export async function drawLines(eq1, eq2, container, ids) {
  const [core, { linesSvg }] = await Promise.all([freeCore(), import('./lines.js')]);
  const system = core.system(`${eq1} ; ${eq2}`);
  if (!('plot' in system) || !system.plot) return false;
  container.innerHTML = linesSvg(system.plot, ids);
  const words = document.createElement('figcaption');
  words.className = 'dessin-texte';
  words.textContent = system.plot.description;
  container.append(words);
  return true;
}

/**
 * What the page lends the free mode: its one live region, its word for a
 * part that could not be fetched, and its symbol keys' writing at the caret.
 * @typedef {{announce: (text: string) => void, partMissing: (part: string) => void,
 *   insertAtCaret: (field: HTMLInputElement, text: string) => void}} Page
 */

/** @type {import('./core.js').Core|null} */
let core = null;
/** @type {Page|null} */
let page = null;
// The series' system the session is of (its index, 0 for none) and its equations.
let system = 0;
let equations = ['', ''];
/** @type {FreeState|null} */
let state = null;
// The line of the list being changed (from 0), or -1.
let editing = -1;
// Whether the pupil is in the free mode (showFree) or has gone back to the drill (hideFree).
let shown = false;

/**
 * The free mode shown for the system in view: a new session when the
 * system is another than the session's, with the lines an LMS kept of it.
 * @param {View} view
 * @param {Page} host
 */
export async function showFree(view, host) {
  page = host;
  shown = true;
  if (!view.system) {
    system = 0;
    element('libre').hidden = true;
    return;
  }
  // Its styles first, so that it is never seen without them.
  await stylesheet('free.css');
  // « Guidé » chosen again meanwhile.
  if (!shown) return;
  element('libre').hidden = false;
  if (view.index === system && state) return;
  try {
    core = await freeCore();
  } catch {
    element('libre').hidden = true;
    host.partMissing('Le mode libre');
    return;
  }
  system = view.index;
  equations = [view.system.eq1, view.system.eq2];
  // Nothing of the system before stays: its lines, its field, its drawing.
  editing = -1;
  field.value = '';
  showRefusal(null);
  clearHints();
  element('libre-lignes').replaceChildren();
  element('libre-dessin').replaceChildren();
  element('libre-dessin').hidden = true;
  element('libre-droites').setAttribute('aria-expanded', 'false');
  const started = core.freeStart(equations[0], equations[1]);
  if ('message' in started) {
    state = null;
    showConclusion('');
    element('libre-droites').hidden = true;
    showError(started.message);
    return;
  }
  showError('');
  const kept = lmsFree()?.freeLines(system) ?? [];
  state = kept.length > 0 ? core.freeRestore(kept) : started;
  showConclusion(state.conclusion);
  showState();
}

/** Hides the free mode, its session kept for when the pupil comes back to it. */
export function hideFree() {
  shown = false;
  element('libre').hidden = true;
}

/** @param {string} text */
function showError(text) {
  const error = element('libre-erreur');
  error.textContent = text;
  error.hidden = text === '';
  element('libre-saisie').hidden = text !== '';
}

/** @param {string} text */
function showConclusion(text) {
  const conclusion = element('libre-conclusion');
  conclusion.textContent = text;
  conclusion.hidden = text === '';
}

/**
 * The refused line's verdict and explanation under the field, or nothing.
 * @param {FreeCheck|null} check
 */
function showRefusal(check) {
  const message = element('libre-message');
  if (!check || check.accepted) {
    message.hidden = true;
    message.replaceChildren();
    delete message.dataset.verdict;
    delete message.dataset.mistake;
    field.removeAttribute('aria-invalid');
    return;
  }
  message.replaceChildren(...refusalTexts(check));
  message.dataset.verdict = check.verdict;
  if (check.mistake) message.dataset.mistake = check.mistake;
  else delete message.dataset.mistake;
  message.hidden = false;
  // On a phone the explanation comes into sight under the field, clear of the folded calculator.
  message.scrollIntoView({ block: 'nearest' });
  field.setAttribute('aria-invalid', 'true');
}

/**
 * A refused line's explanation describes its field once the pupil has left
 * it, for when they come back: set while the field has the focus, the new
 * description would be read on top of the verdict's announcement.
 * @param {HTMLInputElement} target
 * @param {HTMLElement} message
 */
function describeWhenLeft(target, message) {
  target.addEventListener('blur', () => {
    target.setAttribute('aria-describedby', message.hidden ? 'libre-rappel' : `${message.id} libre-rappel`);
  });
}

/**
 * A refused line's verdict in words, its explanation under it.
 * @param {FreeCheck} check
 */
function refusalTexts(check) {
  const words = document.createElement('strong');
  words.className = 'libre-verdict';
  words.textContent = check.words;
  const explanation = document.createElement('span');
  explanation.className = 'libre-pourquoi';
  explanation.textContent = check.explanation;
  // A space between them, for the text a screen reader reads as one.
  return [words, ' ', explanation];
}

function clearHints() {
  const list = element('libre-indices');
  list.replaceChildren();
  list.hidden = true;
}

/**
 * The list of lines, the field's number, « Un indice » and the drawing's
 * button, from the state. entryLater: the field, which has just handed the
 * focus on, goes a moment later (see checkLine).
 * @param {boolean} [entryLater]
 */
function showState(entryLater = false) {
  if (!state) return;
  const list = element('libre-lignes');
  list.replaceChildren(...state.lines.map((line, k) => lineItem(line, k)));
  list.hidden = state.lines.length === 0;
  element('libre-ligne-label').textContent = `Ligne ${state.lines.length + 1}`;
  const entry = element('libre-saisie');
  if (!entryLater) entry.hidden = state.solved;
  else window.setTimeout(() => { entry.hidden = !!state?.solved; }, 300);
  element('libre-indice').hidden = state.solved || !state.hintOffered;
  const drawing = element('libre-droites');
  drawing.hidden = !state.solved;
  if (!state.solved) {
    element('libre-dessin').hidden = true;
    drawing.setAttribute('aria-expanded', 'false');
  }
}

/**
 * One line of the list: its text (in words for a screen reader), its verdict
 * and explanation, and « Modifier »; or, while it is being changed, a field.
 * @param {FreeLine} line
 * @param {number} k
 */
function lineItem(line, k) {
  const item = document.createElement('li');
  item.className = 'libre-item';
  item.dataset.verdict = line.verdict;
  if (line.mistake) item.dataset.mistake = line.mistake;
  if (k === editing) {
    item.append(editRow(line, k));
    return item;
  }
  const text = document.createElement('span');
  text.className = 'equation libre-texte';
  text.textContent = line.text;
  text.setAttribute('aria-hidden', 'true');
  const spoken = document.createElement('span');
  spoken.className = 'sr-only';
  spoken.textContent = `${line.spoken}.`;
  const verdict = document.createElement('span');
  verdict.className = 'libre-mot';
  verdict.textContent = line.words;
  const change = document.createElement('button');
  change.type = 'button';
  change.className = 'libre-modifier';
  change.textContent = 'Modifier';
  change.setAttribute('aria-label', `Modifier la ligne ${k + 1}`);
  change.addEventListener('click', () => startEditing(k));
  item.append(text, spoken, ' ', verdict, change);
  if (line.explanation) {
    const explanation = document.createElement('p');
    explanation.className = 'hint libre-explication';
    explanation.textContent = line.explanation;
    item.append(explanation);
  }
  return item;
}

/**
 * The line being changed: its field, holding its text, with « Vérifier » and « Annuler ».
 * @param {FreeLine} line
 * @param {number} k
 */
function editRow(line, k) {
  const row = document.createElement('div');
  row.className = 'row';
  const label = document.createElement('label');
  label.className = 'libre-numero';
  label.htmlFor = 'libre-modif';
  label.textContent = `Ligne ${k + 1}`;
  const edit = document.createElement('input');
  edit.id = 'libre-modif';
  edit.className = 'field wide';
  edit.autocomplete = 'off';
  edit.spellcheck = false;
  edit.value = line.text;
  edit.setAttribute('autocapitalize', 'off');
  edit.setAttribute('aria-describedby', 'libre-rappel');
  const check = document.createElement('button');
  check.type = 'button';
  check.id = 'libre-modif-valider';
  check.className = 'primary';
  check.textContent = 'Vérifier la ligne';
  check.addEventListener('click', () => checkChange(k, edit.value));
  const cancel = document.createElement('button');
  cancel.type = 'button';
  cancel.id = 'libre-modif-annuler';
  cancel.textContent = 'Annuler';
  cancel.addEventListener('click', () => stopEditing(k));
  edit.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      checkChange(k, edit.value);
    } else if (event.key === 'Escape') {
      event.preventDefault();
      stopEditing(k);
    }
  });
  row.append(label, edit, check, cancel);
  const refusal = document.createElement('div');
  refusal.id = 'libre-modif-message';
  refusal.className = 'libre-refus';
  refusal.hidden = true;
  describeWhenLeft(edit, refusal);
  const wrapper = document.createElement('div');
  wrapper.append(row, refusal);
  return wrapper;
}

/** @param {number} k */
function startEditing(k) {
  editing = k;
  showState();
  const edit = /** @type {HTMLInputElement} */ (element('libre-modif'));
  edit.focus();
  edit.select();
}

/** @param {number} k */
function stopEditing(k) {
  editing = -1;
  showState();
  focusModify(k);
}

/** @param {number} k */
function focusModify(k) {
  const buttons = element('libre-lignes').querySelectorAll('.libre-modifier');
  const button = /** @type {HTMLElement|undefined} */ (buttons[k]);
  button?.focus();
}

/**
 * Tells the whole core of the line checked, which counts it for « Mon bilan »
 * and names it for the LMS, and the SCORM side, where there is one.
 * @param {FreeCheck} check
 * @param {string} text
 * @param {boolean} changed
 */
function record(check, text, changed) {
  const solved = Boolean(state?.solved);
  const named = /** @type {any} */ (globalThis).trevaneCore?.freeLine(system, check.number, check.verdict,
    check.mistake, solved);
  lmsFree()?.freeLine({ system, line: check.number, text, verdict: check.verdict, mistake: check.mistake, changed,
    solved, ...named });
}

/** « Vérifier la ligne »: the line in the field. */
function checkLine() {
  if (!core || !state || state.solved) return;
  const text = field.value;
  if (text.trim() === '') {
    field.focus();
    return;
  }
  const answer = core.freeCheck(text);
  state = answer;
  const { check } = answer;
  record(check, text, false);
  if (check.accepted) {
    field.value = '';
    clearHints();
  }
  showRefusal(check);
  showConclusion(state.conclusion);
  // Solved, the field goes: the focus moves straight from it to « Voir les
  // droites », and the field goes only once that move is out: Orca, told of
  // both at once, takes the focus as moved by the page and says nothing of it.
  if (state.solved) {
    element('libre-droites').hidden = false;
    element('libre-droites').focus();
  }
  showState(state.solved);
  page?.announce(check.announcement);
  if (!state.solved) field.focus();
}

/**
 * A line of the list changed.
 * @param {number} k
 * @param {string} text
 */
function checkChange(k, text) {
  if (!core) return;
  const answer = core.freeChange(k, text);
  const { check } = answer;
  if (!check) return;
  state = answer;
  record(check, text, true);
  page?.announce(check.announcement);
  if (!check.accepted) {
    const refusal = element('libre-modif-message');
    refusal.replaceChildren(...refusalTexts(check));
    refusal.dataset.verdict = check.verdict;
    if (check.mistake) refusal.dataset.mistake = check.mistake;
    refusal.hidden = false;
    const edit = /** @type {HTMLInputElement} */ (element('libre-modif'));
    edit.setAttribute('aria-invalid', 'true');
    edit.focus();
    return;
  }
  editing = -1;
  showConclusion(state.conclusion);
  showState();
  focusModify(k);
}

/** « Un indice »: the next hint of the next line, listed under the field and said. */
function takeHint() {
  if (!core) return;
  const answer = core.freeHint();
  state = answer;
  const { hint } = answer;
  if (hint) {
    const list = element('libre-indices');
    const item = document.createElement('li');
    const written = document.createElement('span');
    written.textContent = `${hint.heading} : ${hint.text}`;
    written.setAttribute('aria-hidden', 'true');
    const spoken = document.createElement('span');
    spoken.className = 'sr-only';
    spoken.textContent = `${hint.heading} : ${hint.spoken}`;
    item.append(written, spoken);
    list.append(item);
    list.hidden = false;
    // The whole core counts it for « Mon bilan ».
    /** @type {any} */ (globalThis).trevaneCore?.freeHintTaken();
    page?.announce(`${hint.heading} : ${hint.spoken}`);
  }
  showState();
  // The button gone with the last hint, the pupil goes back to the line.
  if (element('libre-indice').hidden) field.focus();
}

/** @type {HTMLInputElement} */
let typed = field;

function connect() {
  describeWhenLeft(field, element('libre-message'));
  element('libre-valider').addEventListener('click', checkLine);
  field.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    checkLine();
  });
  element('libre-indice').addEventListener('click', takeHint);
  element('libre').addEventListener('focusin', (event) => {
    if (event.target instanceof HTMLInputElement) typed = event.target;
  });
  const keys = element('libre-touches');
  keys.addEventListener('pointerdown', (event) => event.preventDefault());
  keys.addEventListener('click', (event) => {
    const key = event.target instanceof HTMLElement ? event.target.closest('button') : null;
    // The keys write into the field being typed (the line's, or the one of a
    // line being changed), and leave the focus there.
    const target = typed.isConnected ? typed : field;
    if (key?.dataset.key) page?.insertAtCaret(target, key.dataset.key);
  });
  const drawing = element('libre-droites');
  drawing.addEventListener('click', async () => {
    const figure = element('libre-dessin');
    const open = drawing.getAttribute('aria-expanded') === 'true';
    if (!open && !(await drawLines(equations[0], equations[1], figure, 'libre-droites-dessin'))) return;
    figure.hidden = open;
    drawing.setAttribute('aria-expanded', String(!open));
  });
}

connect();

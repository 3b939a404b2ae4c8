// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// The page: passes on what the pupil does to the core and shows what the
// core answers (core.js). The rules, the texts and the pupil's place in the
// exercise are the core's; here are only the page's own layout and manners.

import createTrevaneCore from './trevane-core.js';
import wasmBytes from './trevane-core-wasm.js';
import { Core } from './core.js';

/** @typedef {import('./core.js').View} View */
/** @typedef {import('./core.js').Message} Message */

/**
 * @param {string} id
 * @returns {HTMLElement}
 */
function element(id) {
  const found = document.getElementById(id);
  if (!found) throw new Error(`no element ${id}`);
  return found;
}

/**
 * @param {string} id
 * @returns {HTMLInputElement}
 */
function input(id) {
  return /** @type {HTMLInputElement} */ (element(id));
}

// The exercise's text fields, whose texts the core reads at every check.
const exerciseFields = ['rep', 'fe1', 'fe2', 'fe3', 'fe4', 'fe5', 'fe6', 'fe7', 'fe8', 'fe9', 'fe10', 'couple'];
const largestSeed = 4294967295;
const largestCount = 60;

/**
 * The series asked for in the address: ?serie=N (0..4294967295), &nombre=K
 * (1..60) and &niveau=1 (the gentler systems; 2, the usual ones, otherwise);
 * a seed is drawn when serie is absent or not a number, and then not shown.
 * @param {URLSearchParams} params
 */
export function seriesFromAddress(params) {
  const serie = params.get('serie');
  const nombre = params.get('nombre');
  let seed = serie !== null && /^\d{1,10}$/.test(serie) ? Number(serie) : NaN;
  const named = seed <= largestSeed;
  if (!named) seed = crypto.getRandomValues(new Uint32Array(1))[0];
  let count = nombre !== null && /^\d{1,2}$/.test(nombre) ? Number(nombre) : null;
  if (count !== null && (count < 1 || count > largestCount)) count = null;
  const level = params.get('niveau') === '1' ? 1 : 2;
  return { seed, count, level, named };
}

// The message box: one message at a time, modal, closed with OK.
const box = /** @type {HTMLDialogElement} */ (element('message-box'));

/**
 * @param {Message} message
 * @returns {Promise<void>}
 */
function showMessage(message) {
  element('message').textContent = message.text;
  const detail = element('message-detail');
  detail.textContent = message.detail;
  detail.hidden = message.detail === '';
  element('message-hint').hidden = !message.hint;
  box.classList.toggle('error', message.error);
  return new Promise((resolve) => {
    box.addEventListener('close', () => resolve(), { once: true });
    box.showModal();
    element('message-ok').focus();
  });
}

element('message-ok').addEventListener('click', () => box.close());
element('message-hint').addEventListener('click', () => {
  box.close();
  render(core.hint());
});

/** @param {string|null} id */
function focusControl(id) {
  if (!id) return;
  const target = document.getElementById(id);
  if (target && !target.closest('[hidden]')) target.focus();
}

/**
 * @param {HTMLElement} target
 * @param {string} text
 */
function setText(target, text) {
  if (target.textContent !== text) target.textContent = text;
}

/** @param {View} view */
function render(view) {
  setText(element('status'), view.status);
  const invitation = element('invitation');
  setText(invitation, view.invitation);
  invitation.hidden = view.invitation === '';
  const system = element('system');
  system.hidden = !view.system;
  if (view.system) {
    setText(element('eq1'), view.system.eq1);
    setText(element('eq2'), view.system.eq2);
    setText(element('system-spoken'), view.system.spoken);
  }
  for (const name of /** @type {const} */ (['choix1', 'choix2'])) {
    const group = /** @type {HTMLFieldSetElement} */ (element(name));
    const state = view[name];
    group.hidden = !state.shown;
    group.disabled = !state.enabled;
    for (const item of [0, 1]) input(`${name}-${item}`).checked = state.checked === item;
  }
  element('que').hidden = !view.expression;
  element('Button4').hidden = !view.expression;
  for (const line of document.querySelectorAll('.line')) {
    if (line instanceof HTMLElement) line.hidden = !view.lines.includes(line.dataset.line ?? '');
  }
  for (const [id, caption] of Object.entries(view.captions)) setText(element(id), caption);
  for (const [id, name] of Object.entries(view.names)) {
    const label = document.querySelector(`label[for="${id}"]`);
    if (label instanceof HTMLElement) setText(label, name);
  }
  for (const id of exerciseFields) input(id).placeholder = view.placeholders[id] ?? '';
  for (const id of view.cleared) input(id).value = '';

  // "valider" stands beside the line in work, the symbol keys under it.
  const button5 = element('Button5');
  const keys = element('keys');
  if (view.work) {
    const line = document.querySelector(`.line[data-line="${view.work.line}"]`);
    const actions = line?.querySelector('.actions');
    if (line && actions) {
      if (view.work.button === 'Button5' && button5.parentElement !== actions) actions.append(button5);
      line.querySelector('.row')?.after(keys);
    }
  }
  button5.hidden = !view.work || view.work.button !== 'Button5';
  keys.hidden = !view.work;
  showHintsTaken(view);
  workFields = view.work ? view.work.fields : [];
  workButton = view.work ? view.work.button : '';

  setText(element('Label1'), view.calculator.operator);
  setText(element('Label1-spoken'), view.calculator.spoken);
  input('Edit3').value = view.calculator.result;
  /** @type {HTMLButtonElement} */ (element('Button1')).disabled = view.finished;

  for (const { type, detail } of view.events) document.dispatchEvent(new CustomEvent(type, { detail }));
  void tell(view.messages, view.focus);
  // At the series' end, « Mon bilan » follows its message.
  if (view.events.some(({ type }) => type === 'trevane:finished')) void messagesShown.then(showReport);
}

// « Mon bilan »: its script fetched when first asked for.
function showReport() {
  return import('./report.js').then((report) => report.showReport()).catch(reportError);
}

/**
 * The hints taken for the line in work stay listed under it, and its fields
 * are described by them too, until the line is accepted.
 * @param {View} view
 */
function showHintsTaken(view) {
  const list = element('hints-taken');
  const hints = view.work ? view.work.hints : [];
  const line = view.work && document.querySelector(`.line[data-line="${view.work.line}"]`);
  if (line && list.parentElement !== line) line.append(list);
  list.replaceChildren(...hints.map((hint) => {
    const item = document.createElement('li');
    item.textContent = hint;
    return item;
  }));
  list.hidden = hints.length === 0;
  for (const id of exerciseFields) {
    const described = [`${id}-hint`];
    if (hints.length > 0 && view.work?.fields.includes(id)) described.push('hints-taken');
    input(id).setAttribute('aria-describedby', described.join(' '));
  }
}

/** @type {string[]} */
let workFields = [];
let workButton = '';
/** @type {Promise<void>} */
let messagesShown = Promise.resolve();

/**
 * Shows the messages one after the other, then gives the focus where the
 * core sends it, or back where it was.
 * @param {Message[]} messages
 * @param {string|null} focus
 */
function tell(messages, focus) {
  const before = document.activeElement;
  messagesShown = messagesShown.then(async () => {
    for (const message of messages) await showMessage(message);
    if (focus) focusControl(focus);
    else if (messages.length > 0 && before instanceof HTMLElement && before.isConnected) before.focus();
  });
  return messagesShown;
}

/** @type {Core} */
let core;

function sendTexts() {
  for (const id of exerciseFields) core.setText(id, input(id).value);
}

/**
 * @param {HTMLInputElement|null} field
 * @param {string} text
 */
function insertAtCaret(field, text) {
  if (!field) return;
  const start = field.selectionStart ?? field.value.length;
  const end = field.selectionEnd ?? start;
  field.setRangeText(text, start, end, 'end');
  field.dispatchEvent(new Event('input', { bubbles: true }));
  field.focus();
}

/** @type {HTMLInputElement|null} */
let lastWorkField = null;
const touchScreen = matchMedia('(pointer: coarse)');

function connect() {
  element('Button1').addEventListener('click', () => render(core.newSystem()));
  element('bilan-bouton').addEventListener('click', showReport);
  for (const group of [1, 2]) {
    for (const item of [0, 1]) {
      input(`choix${group}-${item}`).addEventListener('change', () => render(core.choose(group, item)));
    }
  }
  element('Button4').addEventListener('click', () => {
    sendTexts();
    render(core.validate(4));
  });
  element('Button5').addEventListener('click', () => {
    sendTexts();
    render(core.validate(5));
  });
  // Return in a field of the line in work presses that line's button.
  document.addEventListener('keydown', (event) => {
    const target = event.target;
    if (event.key !== 'Enter' || event.isComposing || !(target instanceof HTMLInputElement)) return;
    if (!workFields.includes(target.id) || !workButton) return;
    event.preventDefault();
    element(workButton).click();
  });
  // While the pupil types a line, a phone's screen keeps the system at its
  // top and folds the calculator to one line (styles.css, html.typing), and
  // shows the whole line, its help included, between them; the message box
  // and the button that opens the calculator leave it as it is.
  const lines = document.querySelector('.lines');
  const phone = matchMedia('(max-width: 47.99rem)');
  document.addEventListener('focusin', (event) => {
    const target = event.target;
    if (!(target instanceof Element) || target.closest('dialog, #calc-open')) return;
    const typing = !!lines?.contains(target);
    document.documentElement.classList.toggle('typing', typing);
    if (typing && phone.matches) target.closest('.line')?.scrollIntoView({ block: 'nearest' });
  });
  element('calc-open').addEventListener('click', () => {
    document.documentElement.classList.remove('typing');
    input('Edit1').focus();
  });
  document.addEventListener('focusin', (event) => {
    const target = event.target;
    if (!(target instanceof HTMLInputElement) || !workFields.includes(target.id)) return;
    lastWorkField = target;
    // The keys under the field stay in sight, above the calculator of a phone.
    if (touchScreen.matches) element('keys').scrollIntoView({ block: 'nearest' });
  });
  const keys = element('keys');
  // The keys leave the focus in the field, so that the caret stays where it was.
  keys.addEventListener('pointerdown', (event) => event.preventDefault());
  keys.addEventListener('click', (event) => {
    const key = event.target instanceof HTMLElement ? event.target.closest('button') : null;
    const field = lastWorkField && workFields.includes(lastWorkField.id) ? lastWorkField : null;
    if (key?.dataset.key) insertAtCaret(field ?? input(workFields[0] ?? 'rep'), key.dataset.key);
  });

  for (const button of [8, 9, 10, 11]) {
    element(`Button${button}`).addEventListener('click', () => render(core.chooseOperator(button)));
  }
  element('Button7').addEventListener('click', () => {
    core.setText('Edit1', input('Edit1').value);
    core.setText('Edit2', input('Edit2').value);
    render(core.equals());
  });
}

/**
 * The core's module, which the build writes into the page: decoded and
 * compiled at once. For a module this small a synchronous compile costs less
 * than a turn of the event loop, and the page fetches nothing more.
 */
function loadCore() {
  const bytes = new Uint8Array(wasmBytes.length);
  for (let i = 0; i < wasmBytes.length; ++i) bytes[i] = wasmBytes.charCodeAt(i);
  return createTrevaneCore({
    /**
     * @param {WebAssembly.Imports} imports
     * @param {(instance: WebAssembly.Instance, module: WebAssembly.Module) => void} receive
     */
    instantiateWasm(imports, receive) {
      const module = new WebAssembly.Module(bytes);
      const instance = new WebAssembly.Instance(module, imports);
      receive(instance, module);
      return instance.exports;
    },
  });
}

/**
 * Large type for a page on the board, asked by &grand=1 or by the button,
 * which says whether it is on.
 * @param {boolean} on
 */
function showLargeType(on) {
  document.documentElement.classList.toggle('grand', on);
  element('grand').setAttribute('aria-pressed', String(on));
}

async function main() {
  const params = new URLSearchParams(location.search);
  showLargeType(params.get('grand') === '1');
  element('grand').addEventListener('click', () => {
    showLargeType(!document.documentElement.classList.contains('grand'));
  });
  const { seed, count, level, named } = seriesFromAddress(params);
  // Where an LMS can be (the page in a frame or opened by another, or an API
  // object in the window), the SCORM side says where the series resumes: its
  // start hook must be in place before the start. Elsewhere it is never loaded.
  const lms = window.parent !== window || window.opener || 'API' in window ? import('./scorm.js') : null;
  core = new Core(await loadCore());
  if (lms) await lms;
  // The teacher's sheet is the same core's.
  /** @type {any} */ (globalThis).trevaneCore = core;
  connect();
  let firstSystem = 1;
  const hook = /** @type {any} */ (globalThis).trevaneBeforeStart;
  if (typeof hook === 'function') {
    const answer = await hook({ seed, count, level });
    if (answer && Number.isInteger(answer.firstSystem) && answer.firstSystem >= 1) firstSystem = answer.firstSystem;
  }
  const view = core.start(seed, count ?? 0, firstSystem, level, named);
  // The series in view, for the teacher's panel, which loads after the start.
  /** @type {any} */ (globalThis).trevaneSeries = { seed: view.seed, count: view.count, level: view.level };
  render(view);
  document.documentElement.dataset.ready = 'true';
}

// After the start, once the page is idle: the teacher's panel (only its link
// until a teacher opens it), and the service worker, which fetches the whole
// site to keep it. Neither competes with the first system.
function afterStart() {
  // Without its panel the drill still works.
  import('./teacher.js').catch(reportError);
  registerWorker();
}

function registerWorker() {
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

void main().finally(() => {
  if ('requestIdleCallback' in globalThis) requestIdleCallback(afterStart, { timeout: 1000 });
  else setTimeout(afterStart, 200);
});

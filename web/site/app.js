// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// The page: passes on what the pupil does to the core and shows what the
// core answers (core.js). The rules, the texts and the pupil's place in the
// exercise are the core's; here are only the page's own layout and manners.

import wasmBytes from './trevane-core-wasm.js';
import { Core, coreImports, coreModule, moduleBytes } from './core.js';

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
// The result field's name, for the result said at « = ».
const resultName = document.querySelector('label[for="Edit3"]')?.textContent ?? '';

// What the page says aloud once: a new system, the operator chosen, the
// calculator's answer. The live region is emptied soon after, so that nothing
// is left in it to be read again when a message box closes and the page
// comes back to a screen reader.
const announcer = element('announce');
let announceTimer = 0;

/** @param {string} text */
function announce(text) {
  window.clearTimeout(announceTimer);
  announcer.textContent = '';
  // Set apart from the emptying, so that the same text twice is heard twice.
  announceTimer = window.setTimeout(() => {
    announcer.textContent = text;
    announceTimer = window.setTimeout(() => { announcer.textContent = ''; }, 2000);
  }, 50);
}

let systemSpoken = '';

/**
 * What the page says under its status and keeps saying: an address it could
 * not read, an LMS that does not keep the results. One line a key; an empty
 * text takes it away.
 * @type {Map<string, string>}
 */
const notices = new Map();

/**
 * @param {string} key
 * @param {string} text
 */
function notice(key, text) {
  notices.set(key, text);
  let line = document.getElementById(`avis-${key}`);
  if (!line && text) {
    line = document.createElement('p');
    line.id = `avis-${key}`;
    line.className = 'avis';
    // The LMS's refusal is said at once; an address read otherwise can wait.
    line.setAttribute('role', key === 'lms' ? 'alert' : 'status');
    element('status').parentElement?.append(line);
  }
  if (line) {
    setText(line, text);
    line.hidden = !text;
  }
}
// The SCORM side tells of its LMS here.
/** @type {any} */ (globalThis).trevaneNotice = notice;

/**
 * A message box of the page's own, in plain French.
 * @param {string} text
 * @param {string} [detail]
 * @returns {Message}
 */
function plainMessage(text, detail = '') {
  return { text, spokenText: text, detail, spokenDetail: detail, error: true, hint: false };
}

/**
 * A part fetched when first asked for (« Mon bilan », the teacher's panel)
 * that could not come: said, and the pupil's work left as it is.
 * @param {string} part
 */
function partMissing(part) {
  void tell([plainMessage(`${part} n'a pas pu être chargé : la connexion au site semble coupée.`,
    'Votre travail est gardé sur cette page. Réessayez quand la connexion sera revenue.')], null);
}
/** @type {any} */ (globalThis).trevanePartMissing = partMissing;

// The message box: one message at a time, modal, closed with OK. Each
// message has a box of its own, a copy of the page's: a screen reader
// announces a box that opens, and would take the same box opened again (the
// hint after its line's message) for a mere move to its OK.
let box = /** @type {HTMLDialogElement} */ (element('message-box'));
const emptyBox = /** @type {HTMLDialogElement} */ (box.cloneNode(true));

/**
 * @param {Message} message
 * @returns {Promise<void>}
 */
function showMessage(message) {
  const fresh = /** @type {HTMLDialogElement} */ (emptyBox.cloneNode(true));
  box.replaceWith(fresh);
  box = fresh;
  fillBox(message);
  element('message-ok').addEventListener('click', () => fresh.close());
  element('message-hint').addEventListener('click', () => showHint(core.hint()));
  element('message-next').addEventListener('click', () => {
    fresh.close();
    element('Button1').focus();
    element('Button1').click();
  });
  return new Promise((resolve) => {
    fresh.addEventListener('close', () => resolve(), { once: true });
    fresh.showModal();
    element('message-ok').focus();
  });
}

/**
 * The open box's texts, and the spoken forms a screen reader reads instead.
 * @param {Message} message
 */
function fillBox(message) {
  element('message').textContent = message.text;
  element('message-spoken').textContent = message.spokenText;
  const detail = element('message-detail');
  detail.textContent = message.detail;
  detail.hidden = message.detail === '';
  element('message-detail-spoken').textContent = message.spokenDetail;
  element('message-hint').hidden = !message.hint;
  const next = element('message-next');
  next.textContent = message.next ?? '';
  next.hidden = !message.next;
  box.classList.toggle('error', message.error);
  // Nothing of an earlier announcement is left to be read when the box closes.
  window.clearTimeout(announceTimer);
  announcer.textContent = '';
}

/**
 * « Un indice »: the hint in the open box, in place of its message. A
 * screen reader hears a box only when the focus enters it, and hears nothing
 * of a move from a control that is gone: the box itself takes the focus, is
 * read with its new texts, then hands the focus to OK.
 * @param {View} view
 */
function showHint(view) {
  const [hint] = view.messages;
  render({ ...view, messages: [], focus: null });
  if (!hint) return;
  fillBox(hint);
  // The focused box is read with its texts: they are not its description too.
  box.removeAttribute('aria-describedby');
  box.tabIndex = -1;
  box.focus();
  window.setTimeout(() => { if (box.open && document.activeElement === box) element('message-ok').focus(); }, 700);
}

// Tab and Shift+Tab go round the open box's buttons, and never out to the
// browser's own controls.
document.addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && box.open && document.activeElement === box) {
    event.preventDefault();
    box.close();
    return;
  }
  if (event.key !== 'Tab' || !box.open) return;
  const buttons = [...box.querySelectorAll('button')].filter((button) => !button.hidden);
  if (buttons.length === 0) return;
  event.preventDefault();
  const at = buttons.indexOf(/** @type {HTMLButtonElement} */ (document.activeElement));
  const next = at < 0 ? buttons.length - 1 : (at + (event.shiftKey ? buttons.length - 1 : 1)) % buttons.length;
  buttons[next].focus();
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

// The free mode (free.js, with the core's free module), fetched when the
// pupil first chooses it; the guided drill stays as it is beside it, and
// draws the systems for both.
/** @type {Promise<typeof import('./free.js')>|null} */
let freeScript = null;
let freeChosen = false;
/** @type {View|null} */
let shownView = null;

function freeMode() {
  if (!freeScript) {
    freeScript = import('./free.js');
    freeScript.catch(() => { freeScript = null; });
  }
  return freeScript;
}

/**
 * « Guidé » or « Libre »: the same series, the same system, either way.
 * @param {boolean} free
 */
function chooseMode(free) {
  freeChosen = free;
  input('mode-libre').checked = free;
  input('mode-guide').checked = !free;
  document.documentElement.classList.toggle('mode-libre', free);
  if (free) showFreeMode();
  else if (freeScript) freeScript.then((script) => script.hideFree(), () => {});
}

function showFreeMode() {
  const view = shownView;
  if (!view) return;
  freeMode().then((script) => {
    if (freeChosen && view === shownView) return script.showFree(view, { announce, partMissing, insertAtCaret });
    return undefined;
  }, () => partMissing('Le mode libre'));
}

/** @param {View} view */
function render(view) {
  shownView = view;
  if (freeChosen) showFreeMode();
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
  systemSpoken = view.system ? view.system.spoken : '';
  // The system is the first choice's description until a choice is made:
  // after that, F2 says it, and a box that closes gives the focus back to
  // the item without the system read again.
  for (const item of [0, 1]) {
    input(`choix1-${item}`).setAttribute('aria-describedby', view.choix1.checked === -1
      ? 'system-spoken system-again choose-how' : 'choose-how');
  }
  for (const name of /** @type {const} */ (['choix1', 'choix2'])) {
    const group = /** @type {HTMLFieldSetElement} */ (element(name));
    const state = view[name];
    group.hidden = !state.shown;
    group.disabled = !state.enabled;
    for (const item of [0, 1]) input(`${name}-${item}`).checked = state.checked === item;
  }
  for (const line of document.querySelectorAll('.line')) {
    if (line instanceof HTMLElement) line.hidden = !view.lines.includes(line.dataset.line ?? '');
  }
  element('que').hidden = !view.expression;
  // « Valider » pressed stays until the focus has moved on to the opened
  // field: a screen reader that hears the focus drop to the page misses the move.
  const button4 = element('Button4');
  if (!view.expression && view.focus && document.activeElement === button4) hiddenOnceMoved = button4;
  else button4.hidden = !view.expression;
  for (const [id, caption] of Object.entries(view.captions)) setText(element(id), caption);
  for (const [id, name] of Object.entries(view.names)) {
    const label = document.querySelector(`label[for="${id}"]`);
    if (label instanceof HTMLElement) setText(label, name);
  }
  for (const id of exerciseFields) {
    showExample(input(id), view.placeholders[id] ?? '');
    const said = document.getElementById(`${id}-said`);
    const example = view.spokenPlaceholders[id] ?? '';
    if (said) setText(said, [said.dataset.hint, example].filter(Boolean).join(' ; '));
  }
  for (const id of view.cleared) input(id).value = '';
  for (const id of exerciseFields) showFilled(input(id));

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
  void tell(withLmsNotice(view), view.focus);
  // At the series' end, « Mon bilan » follows its message.
  if (view.events.some(({ type }) => type === 'trevane:finished')) void messagesShown.then(showReport);
}

/**
 * The series' end says it too when the LMS does not keep the results: the
 * pupil who reads « Série terminée » must not take it for recorded.
 * @param {View} view
 * @returns {Message[]}
 */
function withLmsNotice(view) {
  const lms = notices.get('lms');
  if (!lms || !view.events.some(({ type }) => type === 'trevane:finished') || view.messages.length === 0) return view.messages;
  const last = /** @type {Message} */ (view.messages.at(-1));
  const detail = [last.detail, lms].filter(Boolean).join(' ');
  const spokenDetail = [last.spokenDetail, lms].filter(Boolean).join(' ');
  return [...view.messages.slice(0, -1), { ...last, detail, spokenDetail, error: true }];
}

// « Mon bilan »: its script fetched when first asked for.
function showReport() {
  return import('./report.js').then((report) => report.showReport(), () => partMissing('« Mon bilan »'));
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
  // Each hint as written, and in words for a screen reader, which would drop its signs.
  list.replaceChildren(...hints.map((hint, k) => {
    const item = document.createElement('li');
    const written = document.createElement('span');
    written.textContent = hint;
    written.setAttribute('aria-hidden', 'true');
    const spoken = document.createElement('span');
    spoken.className = 'sr-only';
    spoken.id = `hints-taken-${k + 1}`;
    spoken.textContent = view.work?.spokenHints[k] ?? hint;
    item.append(written, spoken);
    return item;
  }));
  list.hidden = hints.length === 0;
  // The fields are described by the hints' spoken forms themselves: the
  // list's own name (« Indices déjà donnés ») would stand in for its items.
  for (const id of exerciseFields) {
    const described = [`${id}-said`];
    if (view.work?.fields.includes(id)) described.push(...hints.map((hint, k) => `hints-taken-${k + 1}`));
    input(id).setAttribute('aria-describedby', described.join(' '));
  }
}

/**
 * The example of an empty field's form, drawn as the field's background
 * rather than given as its placeholder: a screen reader reads a placeholder
 * as it is written, and the voice drops its signs. It hears the example's
 * spoken form in the field's description instead.
 * @param {HTMLInputElement} field
 * @param {string} example
 */
function showExample(field, example) {
  if (field.dataset.example === example) return;
  field.dataset.example = example;
  if (!example) {
    field.style.backgroundImage = '';
    return;
  }
  // The look the placeholder had: the page's plain font, a little smaller, muted.
  const page = getComputedStyle(document.body);
  const size = 0.95 * parseFloat(getComputedStyle(document.documentElement).fontSize);
  const color = page.getPropertyValue('--muted').trim() || 'gray';
  const text = example.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="100">'
    + `<text x="0" y="50" dominant-baseline="central" font-family="${page.fontFamily.replace(/"/g, "'")}" `
    + `font-size="${size}px" fill="${color}">${text}</text></svg>`;
  field.style.backgroundImage = `url("data:image/svg+xml,${encodeURIComponent(svg)}")`;
}

/**
 * The example shows while its field is empty.
 * @param {HTMLInputElement} field
 */
function showFilled(field) {
  field.classList.toggle('filled', field.value !== '');
}

/** @type {string[]} */
let workFields = [];
let workButton = '';
/** @type {Promise<void>} */
let messagesShown = Promise.resolve();
// Messages told and not yet closed.
let waiting = 0;
/** @type {HTMLElement|null} */
let hiddenOnceMoved = null;

/**
 * Whether the focus is still where the press left it (or in the message box,
 * or back from it): the core's move comes after the messages, and a pupil on
 * a slow machine may by then have tapped or tabbed to a field of their own,
 * which the move must not take back.
 * @param {Element|null} before
 */
function focusUnmoved(before) {
  const now = document.activeElement;
  return !now || now === document.body || now === before || box.contains(now);
}

/**
 * Shows the messages one after the other, then gives the focus where the
 * core sends it, or back where it was.
 * @param {Message[]} messages
 * @param {string|null} focus
 */
function tell(messages, focus) {
  const before = document.activeElement;
  waiting += messages.length;
  messagesShown = messagesShown.then(async () => {
    for (const message of messages) {
      await showMessage(message);
      waiting -= 1;
    }
    // Another box opens at once (the hint asked for): the focus goes there.
    if (waiting > 0) return;
    // A pupil who has moved on keeps the focus where they put it.
    if (focusUnmoved(before)) {
      if (focus) focusControl(focus);
      else if (messages.length > 0 && before instanceof HTMLElement && before.isConnected) before.focus();
    }
    if (hiddenOnceMoved) hiddenOnceMoved.hidden = true;
    hiddenOnceMoved = null;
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
  element('Button1').addEventListener('click', () => {
    const view = core.newSystem();
    render(view);
    if (view.system && view.messages.length === 0) announce(view.system.spoken);
  });
  // F2, from anywhere on the page, says the system again.
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F2' || event.altKey || event.ctrlKey || event.metaKey || !systemSpoken) return;
    event.preventDefault();
    announce(systemSpoken);
  });
  element('bilan-bouton').addEventListener('click', showReport);
  for (const free of [false, true]) {
    input(free ? 'mode-libre' : 'mode-guide').addEventListener('change', () => chooseMode(free));
  }
  // « Voir les droites », once the system in view is solved.
  document.addEventListener('trevane:solved', () => { element('droites-ligne').hidden = false; });
  document.addEventListener('trevane:system', () => { element('droites-ligne').hidden = true; });
  element('voir-droites').addEventListener('click', () => {
    import('./lines.js').then((lines) => lines.showLines(element('eq1').textContent ?? '', element('eq2').textContent ?? ''))
      .catch(() => partMissing('Le dessin des droites'));
  });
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
  document.addEventListener('input', (event) => {
    if (event.target instanceof HTMLInputElement && exerciseFields.includes(event.target.id)) showFilled(event.target);
  });
  // While the pupil types a line, a phone's screen keeps the system at its
  // top and folds the calculator to one line (styles.css, html.typing), and
  // shows the whole line, its help included, between them; the message box
  // and the button that opens the calculator leave it as it is.
  const lines = document.querySelector('.lines');
  const phone = matchMedia('(max-width: 47.99rem)');
  document.addEventListener('focusin', (event) => {
    const target = event.target;
    // Nor does the foot: a tap on « Mon bilan » that unfolded the calculator
    // would find the button gone from under the finger.
    if (!(target instanceof Element) || target.closest('dialog, #calc-open, .foot')) return;
    // The free mode's line and list are lines being typed too: its buttons
    // among them, or the calculator would unfold from under the finger.
    const typing = !!lines?.contains(target) || !!target.closest('#libre-saisie, #libre-lignes');
    document.documentElement.classList.toggle('typing', typing);
    if (!typing) return;
    const board = !phone.matches && document.documentElement.classList.contains('grand');
    // On the board the system stays at the top (styles.css): the line in
    // work is kept clear of it.
    document.documentElement.style.scrollPaddingTop = board ? `${element('system').getBoundingClientRect().height}px` : '';
    if (phone.matches || board) target.closest('.line')?.scrollIntoView({ block: 'nearest' });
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
    element(`Button${button}`).addEventListener('click', () => {
      const view = core.chooseOperator(button);
      render(view);
      announce(view.calculator.spoken);
    });
  }
  element('Button7').addEventListener('click', () => {
    core.setText('Edit1', input('Edit1').value);
    core.setText('Edit2', input('Edit2').value);
    const view = core.equals();
    render(view);
    if (view.messages.length === 0 && view.calculator.result !== '')
      announce(`${resultName} : ${view.calculator.spokenResult}`);
  });
}

/**
 * The core's module, which the build writes into the page as a string of
 * one character per byte (moduleBytes): decoded and compiled at once, so
 * that the page's start is over before its load, as a screen reader expects
 * of a page that says it has loaded. The first systems do not wait for it
 * (first.js).
 */
function coreOfPage() {
  const compiled = new WebAssembly.Module(moduleBytes(wasmBytes));
  return new Core(coreModule(new WebAssembly.Instance(compiled, coreImports())));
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

// What a parameter of the address is, and what the page does in its place.
const unreadParameter = {
  serie: ['un numéro de série (un entier de 0 à 4294967295)', 'une série tirée au hasard est proposée'],
  nombre: ['un nombre de systèmes (un entier de 1 à 60)', 'la série continue sans fin'],
  niveau: ['un niveau (1 ou 2)', 'les systèmes sont ceux du niveau 2'],
};

/** @param {{name: string, text: string}[]} unread */
function sayUnread(unread) {
  notice('adresse', unread.map(({ name, text }) => {
    const [what, instead] = unreadParameter[/** @type {keyof typeof unreadParameter} */ (name)];
    const shown = text.length > 40 ? `${text.slice(0, 40)}…` : text;
    return `L'adresse donne « ${name}=${shown} », qui n'est pas ${what} : ${instead}.`;
  }).join(' '));
}

/**
 * The teacher's own system from the address (&systeme=), read by the core's
 * lazy module: the drill (or the free mode, when free) on it when the drill
 * can guide it; the free mode's page when it cannot; said, and a drawn series
 * instead, when it is refused.
 * @param {string} text
 * @param {boolean} free
 * @returns {Promise<View|null>}
 */
async function ownSystem(text, free) {
  /** @type {import('./core.js').OwnSystem} */
  let reading;
  try {
    const { freeCore } = await import('./free-core.js');
    reading = (await freeCore()).system(text);
  } catch {
    notice('adresse', 'Le système de l\'adresse n\'a pas pu être lu : la connexion au site semble coupée.'
      + ' Une série tirée au hasard est proposée.');
    return null;
  }
  if ('message' in reading) {
    notice('adresse', `L'adresse donne un système que Trevane ne peut pas proposer : ${reading.message}`
      + ' Une série tirée au hasard est proposée.');
    return null;
  }
  if (!reading.drill && free) {
    // The free mode takes its system from the whole core's view, which holds only the drill's systems.
    notice('adresse', 'Le mode libre de cette page ne sait pas encore ouvrir ce système :'
      + ' une série tirée au hasard est proposée.');
    return null;
  }
  if (!reading.drill) {
    const address = new URL(location.href);
    address.searchParams.set('mode', 'libre');
    location.replace(address.href);
    return new Promise(() => {});
  }
  return core.startSystem(reading.drill);
}

// A browser without WebAssembly (its JIT off, a locked-down configuration)
// cannot run the core: the page says what it needs instead of staying grey.
function withoutWebAssembly() {
  const invitation = element('invitation');
  setText(invitation, 'Cette page a besoin de WebAssembly, que ce navigateur ne permet pas ici.'
    + ' Ouvrez-la dans un navigateur récent (Firefox, Chrome, Edge ou Safari) qui le permet,'
    + ' ou demandez à la personne qui gère les ordinateurs de l\'établissement de l\'autoriser.');
  invitation.hidden = false;
}

async function main() {
  if (typeof WebAssembly !== 'object') {
    withoutWebAssembly();
    return;
  }
  const params = new URLSearchParams(location.search.replace(/&amp;/g, '&'));
  showLargeType(params.get('grand') === '1');
  element('grand').addEventListener('click', () => {
    showLargeType(!document.documentElement.classList.contains('grand'));
  });
  // The page's first script read the series from the address, and may
  // already be showing its first systems.
  /** @type {{series: {seed: number, count: number|null, level: number, named: boolean, unread: {name: string, text: string}[]}, lms: boolean, stop: () => number}} */
  const first = /** @type {any} */ (globalThis).trevaneFirst;
  const { seed, count, level, named } = first.series;
  sayUnread(first.series.unread);
  // Where an LMS can be, the SCORM side says where the series resumes: its
  // start hook must be in place before the start. Elsewhere it is never loaded.
  const lms = first.lms ? import('./scorm.js') : null;
  core = coreOfPage();
  if (lms) await lms;
  // From here "Nouveau système" is the whole core's; the systems the first
  // script showed are drawn again below, the same, so that the core stands there too.
  const shown = first.stop();
  // The teacher's sheet is the same core's.
  /** @type {any} */ (globalThis).trevaneCore = core;
  connect();
  // &mode=libre opens the free mode (the first script has shown it chosen).
  if (params.get('mode') === 'libre') chooseMode(true);
  let firstSystem = 1;
  const hook = /** @type {any} */ (globalThis).trevaneBeforeStart;
  if (typeof hook === 'function') {
    const answer = await hook({ seed, count, level });
    if (answer && Number.isInteger(answer.firstSystem) && answer.firstSystem >= 1) firstSystem = answer.firstSystem;
  }
  const own = params.get('systeme');
  if (own !== null) {
    const view = await ownSystem(own, params.get('mode') === 'libre');
    if (view) {
      render(view);
      document.documentElement.dataset.ready = 'true';
      return;
    }
  }
  let view = core.start(seed, count ?? 0, firstSystem, level, named);
  for (let k = 0; k < shown; ++k) {
    render(view);
    view = core.newSystem();
  }
  // The series in view, for the teacher's panel, which loads after the start.
  /** @type {any} */ (globalThis).trevaneSeries = { seed: view.seed, count: view.count, level: view.level };
  render(view);
  document.documentElement.dataset.ready = 'true';
}

// After the start, once the page is idle: the teacher's panel (only its link
// until a teacher opens it), and the service worker, which fetches the whole
// site to keep it. Neither competes with the first system.
function afterStart() {
  // Without its panel the drill still works; its link says why it does not open.
  import('./teacher.js').catch(() => {
    const link = element('enseignant-lien');
    /** @param {Event} event */
    const retry = (event) => {
      event.preventDefault();
      import('./teacher.js').then(() => {
        // Come at last: it opens the panel from here.
        link.removeEventListener('click', retry);
        link.click();
      }, () => partMissing('Le panneau « Pour l\'enseignant »'));
    };
    link.addEventListener('click', retry);
  });
  registerWorker();
}

function registerWorker() {
  // The portable edition is one file, which is already at hand offline.
  if (/** @type {any} */ (globalThis).trevanePortable) return;
  if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}

void main().finally(() => {
  if ('requestIdleCallback' in globalThis) requestIdleCallback(afterStart, { timeout: 1000 });
  else setTimeout(afterStart, 200);
});

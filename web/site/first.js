// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// The page's first script, written by the build above the rest of the page
// with a small module of the core (trevane-first.wasm) in it: over a slow
// network the page shows the series' status at once, and the first systems
// as soon as "Nouveau système" is pressed, while the rest of the page (the
// whole core with it) is still arriving. The whole core then takes over at
// the same place (app.js). Inside an LMS, whose SCORM side says where the
// series starts, the page waits for the whole core instead.

/**
 * The series asked for in the address: ?serie=N (0..4294967295), &nombre=K
 * (1..60) and &niveau=1 (the gentler systems; 2, the usual ones, otherwise);
 * a seed is drawn when serie is absent or not a number, and then not shown.
 * A link is read as it was meant: one escaped by an ENT (&amp;), one at the
 * end of a sentence (a period or a comma after its number). A parameter that
 * still cannot be read is listed in unread, for the page to say so.
 * @param {string} search
 */
function seriesFromAddress(search) {
  const params = new URLSearchParams(search.replace(/&amp;/g, '&'));
  /** @type {{name: string, text: string}[]} */
  const unread = [];
  /**
   * @param {string} name
   * @param {number} min
   * @param {number} max
   */
  const number = (name, min, max) => {
    const text = params.get(name);
    if (text === null) return null;
    const digits = text.trim().replace(/[.,;:!?)]+$/, '');
    const value = /^\d{1,10}$/.test(digits) ? Number(digits) : NaN;
    if (value >= min && value <= max) return value;
    unread.push({ name, text });
    return null;
  };
  let seed = number('serie', 0, 4294967295);
  const named = seed !== null;
  if (seed === null) seed = crypto.getRandomValues(new Uint32Array(1))[0];
  const count = number('nombre', 1, 60);
  const level = number('niveau', 1, 2) === 1 ? 1 : 2;
  return { seed, count, level, named, unread };
}

/**
 * The series and whether an LMS can be around (the page in a frame or
 * opened by another, or an API object in the window), for app.js; and
 * stop(), which app.js calls once the whole core is ready: this script
 * stops answering, and says how many systems it has shown.
 * @typedef {{series: ReturnType<typeof seriesFromAddress>, lms: boolean, stop: () => number}} FirstSystems
 */
(() => {
  /** @type {FirstSystems} */
  const first = {
    series: seriesFromAddress(location.search),
    lms: window.parent !== window || !!window.opener || 'API' in window,
    stop: () => 0,
  };
  /** @type {any} */ (globalThis).trevaneFirst = first;
  // The free mode asked for in the address is shown chosen from the first
  // paint: its page has none of the drill's choices (app.js opens it).
  if (new URLSearchParams(location.search.replace(/&amp;/g, '&')).get('mode') === 'libre') {
    document.documentElement.classList.add('mode-libre');
    /** @type {HTMLInputElement} */ (document.getElementById('mode-libre')).checked = true;
  }
  // A host that says where the series starts (trevaneBeforeStart) is waited for too, and
  // the teacher's own system (&systeme=), which the whole core reads.
  if (first.lms || typeof (/** @type {any} */ (globalThis).trevaneBeforeStart) === 'function'
    || /[?&;]systeme=/.test(location.search)) return;

  // One character per byte, each shifted by the first character's code
  // (read as core.js's moduleBytes reads it).
  const text = 'trevane-first.wasm as a byte string';
  const shift = text.charCodeAt(0);
  const bytes = new Uint8Array(text.length - 1);
  for (let i = 1; i < text.length; ++i) bytes[i - 1] = text.charCodeAt(i) - shift;
  /** @type {Record<string, any>} */
  let exports;
  try {
    // Compiled at once: the page is not drawn before this script has run
    // (index.html's rel=expect), and then « Nouveau système » answers.
    exports = new WebAssembly.Instance(new WebAssembly.Module(bytes), {
      wasi_snapshot_preview1: { proc_exit() { throw new Error('the first systems stopped'); } },
    }).exports;
    exports._initialize();
  } catch {
    // The whole core, on its way, says what is wrong.
    return;
  }
  const { seed, count, level, named } = first.series;
  /** @param {string} id */
  const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
  const decoder = new TextDecoder();
  let systems = 0;

  // The same texts as the whole core's view, drawn by the same C++.
  function show() {
    const heap = new Uint8Array(exports.memory.buffer);
    const at = exports.trevane_first(seed, count ?? 0, level, named ? 1 : 0, systems);
    /** @type {{status: string, invitation: string, system: {eq1: string, eq2: string, spoken: string}|null}} */
    const view = JSON.parse(decoder.decode(heap.subarray(at, heap.indexOf(0, at))));
    element('status').textContent = view.status;
    const invitation = element('invitation');
    invitation.textContent = view.invitation;
    invitation.hidden = view.invitation === '';
    if (!view.system) return;
    element('eq1').textContent = view.system.eq1;
    element('eq2').textContent = view.system.eq2;
    element('system-spoken').textContent = view.system.spoken;
    element('system').hidden = false;
    // The first choice stands where it will be, to be chosen once the whole core is here.
    const choice = /** @type {HTMLFieldSetElement} */ (element('choix1'));
    choice.hidden = false;
    choice.disabled = true;
    const announcer = element('announce');
    announcer.textContent = '';
    // Said once, then emptied, as the page's other announcements are.
    setTimeout(() => {
      announcer.textContent = view.system?.spoken ?? '';
      setTimeout(() => { announcer.textContent = ''; }, 2000);
    }, 50);
  }

  const button = /** @type {HTMLButtonElement} */ (element('Button1'));
  function press() {
    // The end of a series is the whole core's to say.
    if (count !== null && systems >= count) return;
    ++systems;
    show();
  }
  show();
  button.addEventListener('click', press);
  button.disabled = false;
  first.stop = () => {
    button.removeEventListener('click', press);
    return systems;
  };
})();

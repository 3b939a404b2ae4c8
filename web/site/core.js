// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// The page's side of the core's C interface: texts in through the module's
// two input slots, JSON answers out. Nothing here decides anything.

/**
 * @typedef {object} CoreModule
 * @property {Uint8Array} HEAPU8
 * @property {(slot: number, bytes: number) => number} _trevane_input
 * @property {() => number} _trevane_form
 * @property {(seed: number, count: number, firstSystem: number, level: number, named: number) => number} _trevane_start
 * @property {() => number} _trevane_new_system
 * @property {(group: number, item: number) => number} _trevane_choose
 * @property {() => void} _trevane_set_text
 * @property {(button: number) => number} _trevane_validate
 * @property {() => number} _trevane_hint
 * @property {(button: number) => number} _trevane_operator
 * @property {() => number} _trevane_equals
 * @property {() => number} _trevane_view
 * @property {(seed: number, count: number, level: number) => number} _trevane_series
 * @property {(seed: number, count: number, level: number) => number} _trevane_sheet
 * @property {() => number} _trevane_report
 * @property {(seed: number, count: number, level: number) => number} _trevane_class
 * @property {(system: number, line: number, solves: number) => number} _trevane_free_line
 * @property {() => void} _trevane_free_hint_taken
 * @property {() => number} _trevane_system
 * @property {() => number} _trevane_free_start
 * @property {() => number} _trevane_free_check
 * @property {(index: number) => number} _trevane_free_change
 * @property {() => number} _trevane_free_restore
 * @property {() => number} _trevane_free_hint
 * @property {() => number} _trevane_own_sheet
 * @property {(a1: number, b1: number, c1: number, a2: number, b2: number, c2: number, x: number, y: number) => number} _trevane_start_system
 */

/**
 * @typedef {[number, number]} Fraction numerator and denominator
 * @typedef {[Fraction, Fraction]} PlotPoint
 * @typedef {{at: PlotPoint, across: 'right'|'centre'|'left', upright: 'above'|'level'|'below'}} PlotLabel
 * @typedef {object} LinesPlot the drawing of a system's two lines
 * @property {number} left
 * @property {number} bottom
 * @property {number} size
 * @property {number} step
 * @property {{from: PlotPoint, to: PlotPoint, text: string, label: PlotLabel}[]} lines
 * @property {PlotPoint} point
 * @property {string} pointText
 * @property {PlotLabel} pointLabel
 * @property {string} description
 * @property {string} spokenDescription
 * @typedef {{message: string} | {text: string, x: Fraction, y: Fraction, guided: boolean, notGuided: string, drill: number[]|null, plot: LinesPlot|null}} OwnSystem
 */

/**
 * A line's verdict in the free mode: its id ("juste", "juste-pas-finie",
 * "toujours-vraie", "faux", "illisible"), the slip's ASCII name (or "suite",
 * or empty), the verdict in words, the explanation, and the earlier line it
 * names (0 for none).
 * @typedef {{verdict: string, mistake: string, words: string, explanation: string, from: number}} FreeVerdict
 * @typedef {FreeVerdict & {text: string, spoken: string}} FreeLine a line kept, with its spoken form
 * @typedef {object} FreeState
 * @property {FreeLine[]} lines
 * @property {boolean} solved
 * @property {string} outcome
 * @property {number} refusals
 * @property {boolean} hintOffered
 * @property {string} conclusion the last accepted line's: « Bravo ! », « Il reste à écrire le couple solution. » or empty
 * @typedef {FreeVerdict & {accepted: boolean, number: number, conclusion: string, announcement: string}} FreeCheck
 *   a line checked: number is the place it takes, or holds
 * @typedef {{heading: string, text: string, spoken: string}} FreeHint
 */

/**
 * @typedef {object} Message
 * @property {string} text
 * @property {string} detail
 * @property {boolean} error
 * @property {boolean} hint whether the box offers « Un indice »
 * @property {string} [next] the caption of a button that draws the next system, if any
 * @property {string} spokenText the text as a screen reader speaks it, signs in words
 * @property {string} spokenDetail
 */

/**
 * @typedef {object} View
 * @property {number} seed
 * @property {number|null} count
 * @property {number} index
 * @property {boolean} finished
 * @property {number} level
 * @property {string} status
 * @property {string} invitation what to do, before the first system
 * @property {{eq1: string, eq2: string, spoken: string}|null} system
 * @property {{shown: boolean, enabled: boolean, checked: number}} choix1
 * @property {{shown: boolean, enabled: boolean, checked: number}} choix2
 * @property {boolean} expression
 * @property {string[]} lines
 * @property {{line: string, fields: string[], button: string, hints: string[], spokenHints: string[]}|null} work
 *   the line in work, with the hints taken for it, each with its heading, and their spoken forms
 * @property {Record<string, string>} captions
 * @property {Record<string, string>} names
 * @property {Record<string, string>} placeholders
 * @property {Record<string, string>} spokenPlaceholders
 * @property {{operator: string, spoken: string, result: string, spokenResult: string}} calculator
 * @property {string[]} cleared
 * @property {string|null} focus
 * @property {Message[]} messages
 * @property {{type: string, detail: object}[]} events
 */

/**
 * @typedef {object} FormControl
 * @property {string} text
 * @property {string} [hint]
 * @property {string} [spokenHint]
 * @property {string} [name]
 * @property {string} [description]
 * @property {string[]} [items]
 */

/** @typedef {{caption: string, controls: Record<string, FormControl>}} FormTexts */

/**
 * The teacher's sheet: the footers are patterns, %1 the page, %2 the pages.
 * @typedef {object} Sheet
 * @property {string} title
 * @property {string} instruction
 * @property {string[]} fields
 * @property {string} correctionTitle
 * @property {string} footer
 * @property {string} correctionFooter
 * @property {{heading: string, eq1: string, eq2: string, room?: number, rows: {sentence: boolean, text: string}[], plot?: LinesPlot|null}[]} systems
 */

const decoder = new TextDecoder();
const encoder = new TextEncoder();

/**
 * What the core's module asks of its host: a word when its memory grows,
 * and a way to stop, which only a fault in the core would take.
 * @returns {WebAssembly.Imports}
 */
export function coreImports() {
  return {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
      /** @param {number} code */
      proc_exit(code) { throw new Error(`the core stopped (${code})`); },
    },
  };
}

/**
 * A module's bytes from the string the build writes into the page: one
 * character per byte, each shifted by the first character's code, so that
 * the module's many zeros need no escape. first.js decodes its own the same
 * way, as a classic script that imports nothing.
 * @param {string} text
 */
export function moduleBytes(text) {
  const shift = text.charCodeAt(0);
  const bytes = new Uint8Array(Math.max(0, text.length - 1));
  // A Uint8Array keeps the difference modulo 256.
  for (let i = 1; i < text.length; ++i) bytes[i - 1] = text.charCodeAt(i) - shift;
  return bytes;
}

/**
 * The module once instantiated, as Core reads it: its memory as bytes (a new
 * view once the memory has grown) and its functions.
 * @param {WebAssembly.Instance} instance
 * @returns {CoreModule}
 */
export function coreModule(instance) {
  const exports = /** @type {Record<string, any>} */ (instance.exports);
  const memory = /** @type {WebAssembly.Memory} */ (exports.memory);
  // The module's static constructors.
  exports._initialize();
  let heap = new Uint8Array(memory.buffer);
  /** @type {Record<string, any>} */
  const module = {
    get HEAPU8() {
      if (heap.buffer !== memory.buffer) heap = new Uint8Array(memory.buffer);
      return heap;
    },
  };
  for (const [name, value] of Object.entries(exports)) {
    if (name.startsWith('trevane_')) module[`_${name}`] = value;
  }
  return /** @type {CoreModule} */ (module);
}

/**
 * The core from its module's bytes, compiled away from the calling thread
 * (the build and the tests in node; the page compiles it at once).
 * @param {BufferSource} bytes
 */
export async function loadCore(bytes) {
  const { instance } = await WebAssembly.instantiate(bytes, coreImports());
  return new Core(coreModule(instance));
}

export class Core {
  /** @param {CoreModule} module */
  constructor(module) {
    this.module = module;
  }

  /**
   * The NUL-terminated UTF-8 text at the address.
   * @param {number} address
   */
  text(address) {
    const heap = this.module.HEAPU8;
    const end = heap.indexOf(0, address);
    return decoder.decode(heap.subarray(address, end));
  }

  /**
   * @param {number} slot
   * @param {string} text
   */
  input(slot, text) {
    const bytes = encoder.encode(text);
    const address = this.module._trevane_input(slot, bytes.length);
    this.module.HEAPU8.set(bytes, address);
  }

  /** @returns {FormTexts} */
  form() {
    return JSON.parse(this.text(this.module._trevane_form()));
  }

  /**
   * @param {number} seed
   * @param {number} count 0 for a series without end
   * @param {number} firstSystem
   * @param {number} [level] 1 or 2 (the usual one)
   * @param {boolean} [named] whether the teacher named the series, so that it is shown
   * @returns {View}
   */
  start(seed, count, firstSystem, level = 2, named = true) {
    return JSON.parse(this.text(this.module._trevane_start(seed, count, firstSystem, level, named ? 1 : 0)));
  }

  /**
   * The teacher's own system, as the lazy module read it (OwnSystem's drill).
   * @param {number[]} drill
   * @returns {View}
   */
  startSystem(drill) {
    const [a1, b1, c1, a2, b2, c2, x, y] = drill;
    return JSON.parse(this.text(this.module._trevane_start_system(a1, b1, c1, a2, b2, c2, x, y)));
  }

  /** @returns {View} */
  newSystem() {
    return JSON.parse(this.text(this.module._trevane_new_system()));
  }

  /**
   * @param {number} group 1 for choix1, 2 for choix2
   * @param {number} item
   * @returns {View}
   */
  choose(group, item) {
    return JSON.parse(this.text(this.module._trevane_choose(group, item)));
  }

  /**
   * @param {string} field
   * @param {string} text
   */
  setText(field, text) {
    this.input(0, field);
    this.input(1, text);
    this.module._trevane_set_text();
  }

  /**
   * @param {number} button 4 or 5
   * @returns {View}
   */
  validate(button) {
    return JSON.parse(this.text(this.module._trevane_validate(button)));
  }

  /**
   * "Un indice": the next hint of the line in work.
   * @returns {View}
   */
  hint() {
    return JSON.parse(this.text(this.module._trevane_hint()));
  }

  /**
   * @param {number} button 8 to 11
   * @returns {View}
   */
  chooseOperator(button) {
    return JSON.parse(this.text(this.module._trevane_operator(button)));
  }

  /** @returns {View} */
  equals() {
    return JSON.parse(this.text(this.module._trevane_equals()));
  }

  /**
   * The series as text, for the comparison with the native build.
   * @param {number} seed
   * @param {number} count
   * @param {number} [level]
   */
  series(seed, count, level = 2) {
    return this.text(this.module._trevane_series(seed, count, level));
  }

  /**
   * The teacher's sheet of a series, each system drawn (the lazy module's).
   * @param {number} seed
   * @param {number} count
   * @param {number} [level]
   * @returns {Sheet}
   */
  sheet(seed, count, level = 2) {
    return JSON.parse(this.text(this.module._trevane_sheet(seed, count, level)));
  }

  /**
   * « Mon bilan »: the report of the series so far.
   * @param {number[]} solvedBefore the systems an LMS recorded as solved before this visit
   * @returns {{title: string, series: string, figures: {label: string, value: string, part: number, whole: number}[], slipsHeading: string, slips: {count: number, text: string, details: string[]}[]}}
   */
  report(solvedBefore) {
    this.input(0, solvedBefore.join(','));
    return JSON.parse(this.text(this.module._trevane_report()));
  }

  /**
   * A line checked in the free mode: counted in « Mon bilan » with the
   * drill's, and named as the LMS keeps it.
   * @param {number} system
   * @param {number} line its number in the pupil's list, from 1
   * @param {string} verdict its verdict's id ("juste", "faux", "illisible"...)
   * @param {string} mistake its slip's id, "" for none
   * @param {boolean} solved whether the system is solved now
   * @returns {{id: string, result: 'correct'|'wrong'|'unanticipated'}}
   */
  freeLine(system, line, verdict, mistake, solved) {
    this.input(0, verdict);
    this.input(1, mistake);
    return JSON.parse(this.text(this.module._trevane_free_line(system, line, solved ? 1 : 0)));
  }

  /** A hint taken in the free mode: counted in « Mon bilan » with the drill's. */
  freeHintTaken() {
    this.module._trevane_free_hint_taken();
  }

  /**
   * « Résultats de la classe »: the class's download, as records (class_json.h),
   * tallied for the series.
   * @param {number} seed
   * @param {number} count
   * @param {number} level
   * @param {string} records
   * @returns {any}
   */
  classResults(seed, count, level, records) {
    this.input(0, records);
    return JSON.parse(this.text(this.module._trevane_class(seed, count, level)));
  }

  /**
   * The free mode on a system, its equations as the drill shows them.
   * @param {string} eq1
   * @param {string} eq2
   * @returns {FreeState | {message: string}}
   */
  freeStart(eq1, eq2) {
    this.input(0, eq1);
    this.input(1, eq2);
    return JSON.parse(this.text(this.module._trevane_free_start()));
  }

  /**
   * The line in the field, checked after the lines kept.
   * @param {string} text
   * @returns {FreeState & {check: FreeCheck}}
   */
  freeCheck(text) {
    this.input(0, text);
    return JSON.parse(this.text(this.module._trevane_free_check()));
  }

  /**
   * A line kept (index from 0) changed; the lines after it judged again.
   * @param {number} index
   * @param {string} text
   * @returns {FreeState & {check?: FreeCheck}}
   */
  freeChange(index, text) {
    this.input(0, text);
    return JSON.parse(this.text(this.module._trevane_free_change(index)));
  }

  /**
   * Resume: the lines written before, judged again in order; refused ones are dropped.
   * @param {string[]} texts
   * @returns {FreeState}
   */
  freeRestore(texts) {
    this.input(0, texts.map((text) => text.replace(/[\r\n]+/g, ' ')).join('\n'));
    return JSON.parse(this.text(this.module._trevane_free_restore()));
  }

  /**
   * « Un indice »: the next hint of the next line, when one is offered.
   * @returns {FreeState & {hint?: FreeHint}}
   */
  freeHint() {
    return JSON.parse(this.text(this.module._trevane_free_hint()));
  }

  /**
   * The sheet of the system the teacher typed (the lazy module's), or why it is refused.
   * @param {string} text
   * @returns {Sheet | {message: string}}
   */
  ownSheet(text) {
    this.input(0, text);
    return JSON.parse(this.text(this.module._trevane_own_sheet()));
  }

  /**
   * A system the teacher typed: whether and how a pupil can solve it, and
   * the drawing of its lines.
   * @param {string} text
   * @returns {OwnSystem}
   */
  system(text) {
    this.input(0, text);
    return JSON.parse(this.text(this.module._trevane_system()));
  }
}

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// The core's lazy module (trevane-free.wasm): what the page needs beyond the
// guided drill (the teacher's system, the drawing of the lines, the sheet
// with its drawings), fetched and compiled once, when first asked for. The
// portable edition carries its bytes (web/tools/portable.mjs).

import { loadCore, moduleBytes } from './core.js';

/** @type {Promise<import('./core.js').Core>|null} */
let loaded = null;

async function load() {
  const portable = /** @type {any} */ (globalThis).trevanePortable;
  if (portable?.freeWasm) return loadCore(moduleBytes(portable.freeWasm));
  const response = await fetch(new URL('trevane-free.wasm', document.baseURI));
  if (!response.ok) throw new Error(`trevane-free.wasm : ${response.status}`);
  return loadCore(await response.arrayBuffer());
}

/** The lazy module's core; asked for again after a failure (the network cut). */
export function freeCore() {
  loaded ??= load().catch((error) => {
    loaded = null;
    throw error;
  });
  return loaded;
}

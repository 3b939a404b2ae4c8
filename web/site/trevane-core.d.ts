// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The type of the module that emscripten writes (trevane-core.js), for the
// type check of the page's script (tsc -p web); not part of the site.
declare const createTrevaneCore: (options?: {
  wasmBinary?: ArrayBuffer | Uint8Array,
  instantiateWasm?: (imports: WebAssembly.Imports,
    receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void) => object,
}) =>
  Promise<import('./core.js').CoreModule>;
export default createTrevaneCore;

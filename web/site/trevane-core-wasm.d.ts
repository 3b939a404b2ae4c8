// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The core's module as the build embeds it in the page (trevane-core-wasm.js,
// written by web/tools/build-site.mjs): its bytes as a string of one
// character per byte, each shifted by the first character's code. For the
// type check of the page's script only; not part of the site.
declare const wasmBytes: string;
export default wasmBytes;

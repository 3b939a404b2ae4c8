// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// @ts-check

// A module's bytes as a JavaScript string literal, for the page's scripts
// (core.js's moduleBytes reads it back): one character per byte, raw
// where the page can hold them: gzipped, this costs a tenth of what base64
// does over the bytes themselves. Escaped: what ends the string or the line,
// NUL (the HTML parser would replace it), CR (it would become LF), and the
// "<" of a "</script" or "<!--". Every byte is first shifted by the amount
// that makes the string shortest, which the first character gives: a module
// is mostly small numbers and zeros, and a NUL takes four characters where a
// shifted zero takes one (a fifth less to parse, and less gzipped too).
/** @param {number} code @param {number} next */
function quotedChar(code, next) {
  if (code === 0x5c) return '\\\\';
  if (code === 0x27) return "\\'";
  if (code === 0x0a) return '\\n';
  if (code === 0x0d) return '\\r';
  if (code === 0) return '\\x00';
  if (code === 0x3c && (next === 0x2f || next === 0x21)) return '\\x3c';
  return String.fromCharCode(code);
}

/** @param {Uint8Array} bytes @param {number} shift */
function shiftedString(bytes, shift) {
  /** @param {number} i */
  const at = (i) => (i < bytes.length ? (bytes[i] + shift) & 0xff : -1);
  let text = quotedChar(shift, at(0));
  for (let i = 0; i < bytes.length; ++i) text += quotedChar(at(i), at(i + 1));
  return text;
}

/** @param {Uint8Array} bytes @returns {string} the literal, quotes included */
export function byteString(bytes) {
  const counts = new Array(256).fill(0);
  for (const byte of bytes) ++counts[byte];
  // The page's bytes for each character code, as written (the rare "<" escaped
  // before a "/" or "!" aside).
  const size = Array.from({ length: 256 }, (_, code) => Buffer.byteLength(quotedChar(code, -1)));
  let best = 0;
  let bestSize = Infinity;
  for (let shift = 0; shift < 256; ++shift) {
    let total = 0;
    for (let byte = 0; byte < 256; ++byte) total += counts[byte] * size[(byte + shift) & 0xff];
    if (total < bestSize) [best, bestSize] = [shift, total];
  }
  return `'${shiftedString(bytes, best)}'`;
}

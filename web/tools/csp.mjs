// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The strictest content-security policy the built page works under: its own
// files, its inline script and styles by their hashes, and the compiling of
// its WebAssembly module. The build prints it for hosts that send one.

import { createHash } from 'node:crypto';

/**
 * The hashes of the page's inline scripts and styles, as a policy names them.
 * @param {string} html
 */
export function inlineHashes(html) {
  /** @type {{script: string[], style: string[]}} */
  const hashes = { script: [], style: [] };
  for (const [, tag, body] of html.matchAll(/<(script|style)\b[^>]*>([\s\S]*?)<\/\1>/g)) {
    hashes[/** @type {'script'|'style'} */ (tag)].push(
      `'sha256-${createHash('sha256').update(body, 'utf8').digest('base64')}'`);
  }
  return hashes;
}

/** @param {string} html */
export function contentSecurityPolicy(html) {
  const { script, style } = inlineHashes(html);
  return [
    "default-src 'self'",
    `script-src 'self' 'wasm-unsafe-eval' ${script.join(' ')}`,
    `style-src 'self' ${style.join(' ')}`,
    // Each field's example is drawn as an SVG of its own, given as a data: address.
    "img-src 'self' data:",
    "object-src 'none'",
    "base-uri 'self'",
    "form-action 'none'",
  ].join('; ');
}

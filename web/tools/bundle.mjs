// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the site's build and the portable edition's both do to a page:
// esbuild run on a text or files, and a script's quoted placeholder replaced
// by a string that must not end the script it is written in.

import { execFileSync } from 'node:child_process';

/** @param {string[]} args @param {string} [input] */
export function esbuild(args, input) {
  return execFileSync('esbuild', ['--log-level=warning', ...args],
    { encoding: 'utf8', input, stdio: ['pipe', 'pipe', 'inherit'], maxBuffer: 16 << 20 });
}

/**
 * The script with literal (quotes included) in place of the quoted placeholder.
 * @param {string} script @param {string} placeholder @param {string} literal
 */
export function withLiteral(script, placeholder, literal) {
  if (/<\/script|<!--/i.test(script)) throw new Error('a script of the page holds </script or <!--');
  const quoted = [`"${placeholder}"`, `'${placeholder}'`, `\`${placeholder}\``].filter((text) => script.includes(text));
  if (quoted.length !== 1 || script.split(quoted[0]).length !== 2) throw new Error(`a script of the page: no place for ${placeholder}`);
  return script.replace(quoted[0], () => literal);
}

/**
 * A text as a JavaScript string literal that an inline script can hold:
 * its "<" escaped, so that no "</script" or "<!--" ends or bends it.
 * @param {string} text
 */
export function scriptString(text) {
  return JSON.stringify(text).replace(/</g, '\\u003c');
}

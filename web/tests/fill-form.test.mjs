// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The build's writing of the form's texts into the page: what goes where,
// escaped, and the page's mistakes that must stop the build rather than
// leave a control without its caption.

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { fillForm } from '../tools/fill-form.mjs';

const page = `<title>x</title>
<button id="Button1" type="button" disabled></button>
<button id="Button8" type="button" class="calc-key"></button>
<legend id="L3" class="sentence"></legend>
<label class="sr-only" for="rep"></label>
<input id="rep" class="field" autocomplete="on">
<p id="rep-hint" class="hint"></p>
<label class="option"><input type="radio" id="choix1-0" value="0"><span></span></label>
<label class="option"><input type="radio" id="choix1-1" value="1"><span></span></label>
<section id="GroupBox1"><h2 id="GroupBox1-title"></h2></section>`;

const form = {
  caption: 'Trevane & co',
  controls: {
    Button1: { text: 'Nouveau système' },
    Button8: { text: 'x', name: 'fois' },
    L3: { text: 'placeholder written by the page later' },
    rep: { text: ' Expression ', hint: 'Écrivez 2x<3 "ainsi"' },
    choix1: { text: '', items: ['x en fonction de y', 'y en fonction de x'] },
    GroupBox1: { text: 'Calculatrice' },
    Absent: { text: 'a control the page does not have' },
  },
};

test('the texts go into their elements, escaped', () => {
  const filled = fillForm(page, form);
  const expected = [
    '<title>Trevane &amp; co</title>',
    '<button id="Button1" type="button" disabled>Nouveau système</button>',
    // The operator's sign is read as its name.
    '<button id="Button8" type="button" class="calc-key" aria-label="fois">x</button>',
    '<legend id="L3" class="sentence"></legend>',
    // A field without a name of its own is named by its caption, trimmed.
    '<label class="sr-only" for="rep">Expression</label>',
    '<input id="rep" class="field" autocomplete="on" spellcheck="false" autocapitalize="off" autocorrect="off">',
    '<p id="rep-hint" class="hint">Écrivez 2x&lt;3 "ainsi"</p>',
    '<input type="radio" id="choix1-0" value="0"><span>x en fonction de y</span>',
    '<input type="radio" id="choix1-1" value="1"><span>y en fonction de x</span>',
    '<h2 id="GroupBox1-title">Calculatrice</h2>',
  ];
  for (const piece of expected) assert.ok(filled.includes(piece), `${piece}\nin\n${filled}`);
  assert.ok(!filled.includes('a control the page does not have'));
});

test('a page the texts cannot go into stops the build', () => {
  const cases = [
    ['no title', page.replace('<title>x</title>', ''), /no <title>/],
    ['a caption over other elements', page.replace('<h2 id="GroupBox1-title"></h2>',
      '<h2 id="GroupBox1-title"><span>Calc</span></h2>'), /#GroupBox1-title holds more than text/],
    ['a choice without its caption', page.replace('value="1"><span></span>', 'value="1">'), /#choix1-1/],
    ['no title for the calculator', page.replace('<h2 id="GroupBox1-title"></h2>', ''), /#GroupBox1-title/],
  ];
  for (const [what, html, error] of cases) assert.throws(() => fillForm(html, form), error, what);
});

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's system read by the module as the page asks it, and the
// drawing of its two lines: the point where the solution is, both lines
// inside the frame and through it, the words that say the same, and no
// text of the drawing read as markup.
//
// CORE=build-web/core node --no-experimental-fetch --test web/tests/

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { loadCore } from '../site/core.js';
import { linesSvg, place } from '../site/lines.js';

// The module of what lies beyond the guided drill, read through the same Core.
const core = await loadCore(readFileSync(join(process.env.CORE ?? 'build-web/core', 'trevane-free.wasm')));

/** @param {[number, number]} f */
const value = ([n, d]) => n / d;

/**
 * Every <line> and <circle> of the markup, with its numbers.
 * @param {string} svg
 */
function shapes(svg) {
  return [...svg.matchAll(/<(line|circle) ([^>]*)\/>/g)].map(([, kind, attributes]) => ({
    kind,
    ...Object.fromEntries([...attributes.matchAll(/([\w-]+)="([^"]*)"/g)].map(([, k, v]) => [k, v])),
  }));
}

for (const { name, text, x, y, guided } of [
  { name: 'an integer solution', text: 'x+14y=-57 ; 10x-10y=180', x: [13, 1], y: [-5, 1], guided: true },
  { name: 'a fractional solution', text: '3x+5y=5 ; 3x-5y=9', x: [7, 3], y: [-2, 5], guided: false },
]) {
  test(`the drawing of a system with ${name}`, () => {
    const system = core.system(text);
    assert.ok('plot' in system, JSON.stringify(system));
    assert.deepEqual([system.x, system.y], [x, y]);
    assert.equal(system.guided, guided);
    const plot = system.plot;
    assert.ok(plot);
    const svg = linesSvg(plot, 'essai');
    const all = shapes(svg);
    // The point, where the solution is.
    const circle = all.find((s) => s.kind === 'circle');
    assert.deepEqual([Number(circle?.cx), Number(circle?.cy)], place(plot, value(x), value(y)));
    // Both lines, from border to border of the frame, through the point.
    const [low, high] = [place(plot, plot.left, plot.bottom), place(plot, plot.left + plot.size, plot.bottom + plot.size)];
    const lines = all.filter((s) => s.class?.startsWith('droite-'));
    assert.equal(lines.length, 2);
    for (const line of lines) {
      const [x1, y1, x2, y2] = [line.x1, line.y1, line.x2, line.y2].map(Number);
      for (const [px, py] of [[x1, y1], [x2, y2]]) {
        assert.ok(px >= low[0] - 0.01 && px <= high[0] + 0.01, `${px} in the frame`);
        assert.ok(py <= low[1] + 0.01 && py >= high[1] - 0.01, `${py} in the frame`);
      }
      // The point on the segment: collinear within rounding, and between its ends.
      const [cx, cy] = [Number(circle?.cx), Number(circle?.cy)];
      const cross = (x2 - x1) * (cy - y1) - (y2 - y1) * (cx - x1);
      assert.ok(Math.abs(cross) / Math.hypot(x2 - x1, y2 - y1) < 0.05, 'on the line');
      assert.ok(cx >= Math.min(x1, x2) - 0.01 && cx <= Math.max(x1, x2) + 0.01, 'between the ends');
    }
    // Each equation and the pair written on the drawing; the words in its description.
    for (const equation of text.split(' ; ')) assert.match(svg, new RegExp(`>${equation.replace(/[+]/g, '\\+')}</text>`));
    assert.match(svg, new RegExp(`>\\(${x[1] === 1 ? x[0] : `${x[0]}/${x[1]}`} ; ${y[1] === 1 ? y[0] : `${y[0]}/${y[1]}`}\\)</text>`));
    assert.match(svg, /<desc id="essai-desc">Les deux droites du système dans un repère : /);
    assert.match(svg, /aria-labelledby="essai-titre essai-desc"/);
    assert.match(plot.description, /se coupent au point de coordonnées \(/);
  });
}

test('a system a pupil cannot solve is refused with the reason', () => {
  assert.deepEqual(core.system('x+y=2 ; 2x+2y=7'),
    { message: "Ce système n'a pas de solution : ses deux équations se contredisent." });
  assert.deepEqual(core.system('x+y=2 ; 2x+2y=4'),
    { message: 'Ce système a une infinité de solutions : ses deux équations disent la même chose.' });
  const fractional = core.system('3x+5y=5 ; 3x-5y=9');
  assert.ok('notGuided' in fractional);
  assert.match(fractional.notGuided, /^Le mode guidé ne peut pas conduire ce système : sa solution n'est pas un couple de nombres entiers\. Le mode libre l'accepte\.$/);
});

test('no text of the drawing is read as markup', () => {
  const system = core.system('x+14y=-57 ; 10x-10y=180');
  assert.ok('plot' in system && system.plot);
  const plot = structuredClone(system.plot);
  plot.lines[0].text = '<img src=x onerror=alert(1)>';
  plot.spokenDescription = '</desc><script>alert(1)</script>';
  const svg = linesSvg(plot, 'essai');
  assert.doesNotMatch(svg, /<img|<script/);
  assert.match(svg, /&#60;img src=x onerror=alert\(1\)&#62;/);
});

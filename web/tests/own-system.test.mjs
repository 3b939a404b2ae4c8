// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's system as the panel and the address give it: refused with
// its reason, or read with the drill's system when the drill can guide it;
// the whole core playing that system; and the sheets of the lazy module,
// each system drawn at its solution.
//
// CORE=build-web/core node --no-experimental-fetch --test web/tests/

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { loadCore } from '../site/core.js';

const folder = process.env.CORE ?? 'build-web/core';
const free = await loadCore(readFileSync(join(folder, 'trevane-free.wasm')));
const whole = await loadCore(readFileSync(join(folder, 'trevane-core.wasm')));

/** @param {[number, number]} f */
const value = ([n, d]) => n / d;

for (const { name, text, message } of [
  { name: 'no solution', text: 'x+y=2 ; 2x+2y=7', message: 'Ce système n\'a pas de solution : ses deux équations se contredisent.' },
  { name: 'infinitely many', text: 'x+y=2\n3x+3y=6', message: 'Ce système a une infinité de solutions : ses deux équations disent la même chose.' },
  { name: 'unreadable', text: '{x+y=2 ; 2x+*3=4}', message: /^Je ne sais pas lire / },
  { name: 'one equation', text: 'x+y=2', message: /^Il faut les deux équations du système/ },
]) {
  test(`refused, ${name}: the reason, and no sheet`, () => {
    const reading = free.system(text);
    assert.deepEqual(Object.keys(reading), ['message']);
    if (typeof message === 'string') assert.equal(reading.message, message);
    else assert.match(/** @type {{message: string}} */ (reading).message, message);
    assert.deepEqual(free.ownSheet(text), reading);
  });
}

for (const { name, text, drill, why } of [
  { name: 'guided', text: '{x+14y=-57 ; 10x-10y=180}', drill: [1, 14, -57, 10, -10, 180, 13, -5] },
  { name: 'on two lines', text: 'x+14y=-57\n10x-10y=180', drill: [1, 14, -57, 10, -10, 180, 13, -5] },
  { name: 'fractional solution', text: '3x+5y=5 ; 3x-5y=9', why: 'sa solution n\'est pas un couple de nombres entiers' },
  { name: 'no unit coefficient', text: '2x+3y=12 ; 3x+2y=13', why: 'aucune inconnue n\'y a le coefficient 1 ou -1' },
]) {
  test(`accepted, ${name}: the drill's system only when it can guide it, and its sheet drawn at its solution`, () => {
    const reading = free.system(text);
    assert.ok(!('message' in reading), JSON.stringify(reading));
    assert.equal(reading.guided, Boolean(drill));
    assert.deepEqual(reading.drill, drill ?? null);
    if (why) assert.ok(reading.notGuided.includes(why), reading.notGuided);
    const sheet = free.ownSheet(text);
    assert.ok(!('message' in sheet));
    assert.equal(sheet.footer, 'Système de l\'enseignant · page %1/%2');
    const [system] = sheet.systems;
    assert.equal(sheet.systems.length, 1);
    assert.deepEqual(system.plot?.point, [reading.x, reading.y]);
    assert.equal(system.rows.at(-2)?.text, 'Le système a pour solution le couple :');
    assert.equal(system.rows.at(-1)?.text, `(${reading.x[1] === 1 ? reading.x[0] : reading.x.join('/')};`
      + `${reading.y[1] === 1 ? reading.y[0] : reading.y.join('/')})`);
    // The pupil gets the room of a correction of the drill either way.
    assert.equal(system.room, free.sheet(1, 1).systems[0].rows.length);
  });
}

test('the whole core plays the system it is given, as a series of that one system', () => {
  const { drill } = /** @type {{drill: number[]}} */ (free.system('x+14y=-57 ; 10x-10y=180'));
  const view = whole.startSystem(drill);
  assert.deepEqual(view.system && [view.system.eq1, view.system.eq2], ['x+14y=-57', '10x-10y=180']);
  assert.equal(view.status, 'Système proposé par l\'enseignant');
  assert.deepEqual([view.count, view.index, view.choix1.shown], [1, 1, true]);
  assert.deepEqual(view.events.map(({ type }) => type), ['trevane:start', 'trevane:system']);
  // Numbers that do not solve the system, or past 16 bits, start nothing.
  for (const wrong of [[1, 14, -57, 10, -10, 180, 13, -4], [1, 1, 40000, 1, -1, 2, 20001, 19999]]) {
    const refused = whole.startSystem(wrong);
    assert.equal(refused.system, null, JSON.stringify(wrong));
    assert.equal(refused.index, 0);
  }
});

test('the series\' sheet of the lazy module: each system drawn where its correction\'s pair is', () => {
  const sheet = free.sheet(42, 6, 2);
  assert.equal(sheet.systems.length, 6);
  for (const system of sheet.systems) {
    const pair = /^\((-?\d+);(-?\d+)\)$/.exec(system.rows.at(-1)?.text ?? '');
    assert.ok(pair && system.plot, system.heading);
    assert.deepEqual(system.plot.point.map(value), [Number(pair[1]), Number(pair[2])]);
    assert.deepEqual(system.plot.lines.map((line) => line.text), [system.eq1, system.eq2]);
    assert.equal(system.room, system.rows.length);
  }
});

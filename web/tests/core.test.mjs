// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The module the page loads, driven as the page drives it: whole exercises
// of a series with their refusals, the skipped division, the end of a
// series with nombre, a resumed series and the calculator.
//
// CORE=build-web/core node --no-experimental-fetch --test web/tests/

import assert from 'node:assert/strict';
import { test } from 'node:test';

import { loadCore } from './series.mjs';

const core = await loadCore(process.env.CORE ?? 'build-web/core');

const unwise = "Ce n'est pas un choix judicieux. Regardez bien les coefficients.";

/**
 * The systems of the series as the native program's correction writes them:
 * the two equations and each line's fields.
 * @param {number} seed
 * @param {number} count
 */
function correctedSeries(seed, count) {
  return core.series(seed, count).split(/^Système \d+\n/m).slice(1).map((block) => {
    const [eq1, eq2, ...lines] = block.trimEnd().split('\n');
    return { eq1, eq2, lines: lines.map((line) => line.split(' | ')) };
  });
}

// The first field of each line after the isolated expression, in order; the
// division line's is left out where the correction has none.
const lineIds = ['fe1', 'fe2', 'fe3', 'fe5', 'fe7', 'fe8', 'fe9', 'fe10', 'couple'];
const secondFields = { fe3: 'fe4', fe5: 'fe6' };

/**
 * Plays the shown system to « Bravo ! » with its correction, one wrong try
 * at every line first; returns every view.
 * @param {{eq1: string, eq2: string, lines: string[][]}} system
 */
function play(system) {
  const views = [];
  const isolation = system.lines[0][0];
  let view = core.choose(1, isolation.startsWith('y=') ? 1 : 0);
  assert.equal(view.messages.length, 0);
  views.push(view);
  // The correction takes the first equation that is admitted.
  view = core.choose(2, 0);
  if (view.messages.length > 0) {
    assert.equal(view.messages[0].text, unwise);
    view = core.choose(2, 1);
  }
  assert.deepEqual(view.work, { line: 'rep', fields: ['rep'], button: 'Button4', hints: [], spokenHints: [] });
  assert.equal(view.focus, 'rep');
  views.push(view);

  core.setText('rep', `${isolation} `);
  view = core.validate(4);
  assert.equal(view.messages[0].text,
    "L'expression n'est pas correcte. Faîtes attention aux signes et aux coefficients.");
  core.setText('rep', isolation);
  // "valider" is not beside rep: it checks nothing yet.
  assert.equal(core.validate(5).events.length, 0);
  views.push(core.validate(4));

  const ids = system.lines.length === 10 ? lineIds : lineIds.filter((id) => id !== 'fe7');
  system.lines.slice(1).forEach((fields, index) => {
    const id = ids[index];
    const before = views[views.length - 1];
    assert.equal(before.work?.line, id, `line ${id} in work`);
    assert.equal(before.focus, id);
    const names = [id, secondFields[id]].filter(Boolean);
    names.forEach((name) => core.setText(name, 'faux'));
    const refused = core.validate(5);
    assert.equal(refused.messages.length, 1);
    assert.equal(refused.focus, id, 'the focus goes back to the first wrong field');
    assert.equal(refused.events[0].detail.correct, false);
    names.forEach((name, i) => core.setText(name, fields[i]));
    views.push(core.validate(5));
  });
  return views;
}

test('a series is played to « Bravo ! », system after system', () => {
  const systems = correctedSeries(42, 3);
  const start = core.start(42, 0, 1);
  assert.deepEqual(start.events, [{ type: 'trevane:start', detail: { seed: 42, count: null, firstSystem: 1, level: 2 } }]);
  assert.equal(start.system, null);
  for (const [index, system] of systems.entries()) {
    const shown = core.newSystem();
    assert.deepEqual([shown.system?.eq1, shown.system?.eq2], [system.eq1, system.eq2]);
    assert.deepEqual(shown.events, [{ type: 'trevane:system', detail: { index: index + 1 } }]);
    assert.deepEqual(shown.lines, []);
    // The focus stays on « Nouveau système », as in the window.
    assert.equal(shown.focus, null);
    const last = play(system).at(-1);
    assert.deepEqual(last.messages.map((m) => m.text), ['Bravo !']);
    assert.deepEqual(last.events.map((e) => e.type), ['trevane:line', 'trevane:solved']);
    assert.equal(last.events[0].detail.correct, true);
    assert.deepEqual(last.events[0].detail.expected, [system.lines.at(-1)[0]]);
    // « Bravo ! » again, but the system is solved once.
    const again = core.validate(5);
    assert.deepEqual(again.messages.map((m) => m.text), ['Bravo !']);
    assert.deepEqual(again.events.map((e) => e.type), ['trevane:line']);
  }
});

test('the division line is skipped where it is not needed', () => {
  let found = null;
  for (const [index, system] of correctedSeries(7, 60).entries()) {
    if (system.lines.length === 9) {
      found = { index, system };
      break;
    }
  }
  assert.ok(found, 'a system of seed 7 without a division line');
  core.start(7, 0, found.index + 1);
  assert.equal(core.newSystem().system?.eq1, found.system.eq1);
  const views = play(found.system);
  const opened = views.flatMap((view) => (view.work ? [view.work.line] : []));
  assert.ok(!opened.includes('fe7'));
  assert.ok(!views.at(-1).lines.includes('fe7'));
});

test('an unwise choice is refused and changes nothing else', () => {
  core.start(42, 0, 1);
  const shown = core.newSystem();
  // 10x-10y=180 and -x-14y=57: y has no coefficient 1 or -1.
  assert.equal(shown.system?.eq1, '10x-10y=180');
  const refused = core.choose(1, 1);
  // Under the message, what to look at: y's coefficients in this system.
  const detail = 'Le coefficient de y est -10 dans la première équation et -14 dans la seconde. '
    + "Dans cet exercice, on isole toujours une inconnue dont le coefficient est 1 ou -1 : elle s'exprime "
    + 'alors sans division. Choisissez plutôt \u00AB\u00A0x en fonction de y\u00A0\u00BB.';
  const [message, ...others] = refused.messages;
  assert.deepEqual(others, []);
  assert.deepEqual({ text: message.text, detail: message.detail, error: message.error, hint: message.hint, spokenText: message.spokenText },
    { text: unwise, detail, error: false, hint: false, spokenText: unwise });
  // The coefficients' signs in words for the voice.
  assert.match(message.spokenDetail, /moins 10/);
  assert.equal(refused.choix2.shown, false);
  assert.equal(refused.choix1.enabled, true);
  const accepted = core.choose(1, 0);
  assert.equal(accepted.choix1.enabled, false);
  assert.equal(accepted.choix2.shown, true);
  assert.equal(accepted.names.fe8, 'Première valeur de y');
  // « Nouveau système » starts again from the first choice.
  const next = core.newSystem();
  assert.equal(next.choix1.enabled, true);
  assert.equal(next.choix1.checked, -1);
  assert.equal(next.choix2.shown, false);
  assert.deepEqual(next.cleared, ['fe2']);
});

test('hints from the second refusal of a line, the last one the expected line', () => {
  const [system] = correctedSeries(42, 1);
  core.start(42, 0, 1);
  core.newSystem();
  core.choose(1, 0);
  const opened = core.choose(2, 1);
  assert.match(opened.placeholders.rep, /^ex\. : /);
  assert.notEqual(opened.placeholders.rep, `ex. : ${system.lines[0][0]}`);
  // A screen reader hears the example with its signs in words.
  assert.match(opened.spokenPlaceholders.rep, /^ex\. : [xy] égale /);
  assert.doesNotMatch(opened.spokenPlaceholders.rep, /[=+]|-\d/);
  core.setText('rep', 'x=1');
  const first = core.validate(4);
  assert.equal(first.messages[0].hint, false, 'no hint at the first refusal');
  assert.equal(core.hint().messages.length, 0, 'nor on demand');
  const second = core.validate(4);
  assert.equal(second.messages[0].hint, true);
  const texts = [];
  for (let number = 1; number <= 4; number += 1) {
    const view = core.hint();
    assert.equal(view.messages[0].text, `Indice ${number} sur 4`);
    assert.equal(view.messages[0].hint, number < 4);
    assert.equal(view.focus, 'rep');
    assert.deepEqual(view.events, [{ type: 'trevane:hint', detail: { system: 1, line: 'rep', number, count: 4 } }]);
    texts.push(view.messages[0].detail);
    // Each hint taken stays listed with the line in work.
    assert.deepEqual(view.work?.hints, texts.map((text, k) => `Indice ${k + 1} sur 4 : ${text}`));
    // And in words, as the box says it.
    assert.equal(view.work?.spokenHints[number - 1], `Indice ${number} sur 4 : ${view.messages[0].spokenDetail}`);
    if (number === 4) {
      // The expected line, spoken: no sign left for the voice to drop.
      assert.match(view.messages[0].spokenDetail, / égale /);
      assert.doesNotMatch(view.messages[0].spokenDetail, /[=+]|-\d/);
    }
  }
  assert.ok(texts[3].includes(system.lines[0][0]), `the last hint shows ${system.lines[0][0]}: ${texts[3]}`);
  assert.equal(core.hint().messages.length, 0, 'no fifth hint');
  // Still there after another refusal; gone with the line once accepted.
  assert.equal(core.validate(4).work?.hints.length, 4);
  core.setText('rep', system.lines[0][0]);
  const done = core.validate(4);
  assert.deepEqual([done.events[0].detail.hintsGiven, done.events[0].detail.lastHintShown], [4, true]);
  assert.deepEqual([done.work?.hints, done.work?.spokenHints], [[], []]);
  // A new line starts its own count.
  core.setText('fe1', 'faux');
  const next = core.validate(5);
  assert.deepEqual([next.events[0].detail.hintsGiven, next.messages[0].hint], [0, false]);
});

test('a right line written another way is explained', () => {
  const [system] = correctedSeries(42, 1);
  core.start(42, 0, 1);
  core.newSystem();
  core.choose(1, 0);
  core.choose(2, 1);
  core.setText('rep', system.lines[0][0].replace('=', ' = '));
  const refused = core.validate(4);
  assert.equal(refused.messages[0].text,
    "L'expression n'est pas correcte. Faîtes attention aux signes et aux coefficients.");
  assert.notEqual(refused.messages[0].detail, '');
});

test('with nombre the series ends after its last system', () => {
  const systems = correctedSeries(5, 2);
  core.start(5, 2, 1);
  core.newSystem();
  play(systems[0]);
  core.newSystem();
  const last = play(systems[1]).at(-1);
  assert.deepEqual(last.messages.map((m) => m.text), ['Bravo !', 'Série terminée : 2 systèmes résolus sur 2.']);
  assert.deepEqual(last.events.map((e) => e.type), ['trevane:line', 'trevane:solved', 'trevane:finished']);
  assert.deepEqual(last.events[2].detail, { count: 2, solved: 2 });
  assert.equal(last.finished, true);
  assert.equal(last.status, 'Série 5, système 2 sur 2 ; série terminée : 2 systèmes résolus sur 2');
  // No system after the last one.
  const after = core.newSystem();
  assert.equal(after.system?.eq1, systems[1].eq1);
  assert.deepEqual(after.events, []);
});

// The end says how many systems were solved: skipped ones are not done.
test('« Nouveau système » past the last system ends the series', () => {
  const cases = [
    { name: 'nothing solved', count: 2, solve: [], end: 'Série terminée : 0 système résolu sur 2.' },
    { name: 'one of two', count: 2, solve: [1], end: 'Série terminée : 1 système résolu sur 2.' },
    { name: 'two of three, one skipped', count: 3, solve: [1, 3], end: 'Série terminée : 2 systèmes résolus sur 3.' },
  ];
  for (const { name, count, solve, end } of cases) {
    const systems = correctedSeries(42, count);
    core.start(42, count, 1);
    let last = null;
    for (let k = 1; k <= count; k += 1) {
      const shown = core.newSystem();
      assert.equal(shown.status, `Série 42, système ${k} sur ${count}`, name);
      if (solve.includes(k)) last = play(systems[k - 1]).at(-1);
    }
    const ended = last && solve.at(-1) === count ? last : core.newSystem();
    assert.equal(ended.messages.at(-1)?.text, end, name);
    assert.equal(ended.events.at(-1)?.type, 'trevane:finished', name);
    assert.deepEqual(ended.events.at(-1)?.detail, { count, solved: solve.length }, name);
    assert.equal(ended.status,
      `Série 42, système ${count} sur ${count} ; série terminée : ${end.slice('Série terminée : '.length, -1)}`, name);
    assert.equal(ended.finished, true, name);
  }
});

test('a resumed series goes on at the system asked for', () => {
  const systems = correctedSeries(99, 4);
  const start = core.start(99, 4, 3);
  assert.equal(start.events[0].detail.firstSystem, 3);
  assert.equal(start.status, 'Série 99, système 3 sur 4', 'the system that comes next, before the first press');
  const shown = core.newSystem();
  assert.equal(shown.status, 'Série 99, système 3 sur 4');
  assert.equal(shown.index, 3);
  assert.equal(shown.system?.eq1, systems[2].eq1);
  assert.equal(shown.system?.eq2, systems[2].eq2);
});

// Level 1 is its own series of the seed, played like any other, and resumed
// at the same systems.
test('a level 1 series: its systems, played through, and resumed', () => {
  const gentle = core.series(77, 4, 1).split(/^Système \d+\n/m).slice(1).map((block) => {
    const [eq1, eq2, ...lines] = block.trimEnd().split('\n');
    return { eq1, eq2, lines: lines.map((line) => line.split(' | ')) };
  });
  assert.notEqual(gentle[0].eq1, correctedSeries(77, 1)[0].eq1);
  // No number of the equations or of the correction has more than 3 digits.
  const numbers = core.series(77, 4, 1).match(/\d+/g).map(Number);
  assert.ok(Math.max(...numbers) <= 999, String(Math.max(...numbers)));
  const start = core.start(77, 4, 1, 1);
  assert.equal(start.level, 1);
  assert.equal(start.events[0].detail.level, 1);
  const shown = core.newSystem();
  assert.equal(shown.system?.eq1, gentle[0].eq1);
  assert.equal(shown.system?.eq2, gentle[0].eq2);
  play(gentle[0]);
  const resumed = core.start(77, 4, 3, 1).events[0];
  assert.equal(resumed.detail.firstSystem, 3);
  assert.equal(core.newSystem().system?.eq1, gentle[2].eq1);
});

test('the first screen: what to do, and the series as the teacher names it', () => {
  const cases = [
    { args: [42, 10, 1, 2, true], before: 'Série 42', after: 'Série 42, système 1 sur 10' },
    { args: [42, 0, 1, 1, true], before: 'Série 42, niveau 1', after: 'Série 42, niveau 1, système 1' },
    // A drawn series: its long number stays out of sight.
    { args: [1899876337, 0, 1, 2, false], before: '', after: 'Système 1' },
    { args: [1899876337, 10, 1, 1, false], before: 'Niveau 1', after: 'Niveau 1, système 1 sur 10' },
  ];
  for (const c of cases) {
    const start = core.start(...c.args);
    assert.equal(start.status, c.before, c.args.join(' '));
    assert.equal(start.invitation,
      'Appuyez sur «\u00a0Nouveau système\u00a0» : résolvez-le par substitution, en répondant ligne après ligne.');
    const shown = core.newSystem();
    assert.equal(shown.status, c.after, c.args.join(' '));
    assert.equal(shown.invitation, '');
  }
});

test('the seed is read as an unsigned 32-bit number', () => {
  const start = core.start(4294967295, 0, 1);
  assert.equal(start.seed, 4294967295);
  assert.equal(core.newSystem().system?.eq1, correctedSeries(4294967295, 1)[0].eq1);
});

test('the calculator shows what the calculator computes, and its errors', () => {
  core.start(1, 0, 1);
  const calculate = (first, second) => {
    core.setText('Edit1', first);
    core.setText('Edit2', second);
    return core.equals();
  };
  assert.equal(calculate('6', '7').calculator.result, '', 'no operator yet');
  assert.deepEqual(core.chooseOperator(10).calculator,
    { operator: 'x', spoken: 'fois', result: '', spokenResult: '' });
  assert.equal(calculate('6', '7').calculator.result, '42');
  core.chooseOperator(11);
  const negative = calculate('-7', '2').calculator;
  assert.deepEqual([negative.result, negative.spokenResult], ['-3', 'moins 3']);
  const division = calculate('7', '0');
  assert.equal(division.messages.length, 1);
  assert.equal(division.messages[0].error, true);
  assert.ok(division.messages[0].text.endsWith('.'));
  // A refused operation leaves no result beside operands it does not belong to.
  assert.equal(division.calculator.result, '', 'the result is emptied');
  assert.equal(calculate('-7', '2').calculator.result, '-3');
  const reading = calculate('abc', 'zz');
  assert.ok(reading.messages[0].text.includes('zz') && !reading.messages[0].text.includes('abc'));
  assert.equal(reading.calculator.result, '');
  core.chooseOperator(8);
  assert.equal(calculate('6', '7').calculator.result, '13');
  assert.equal(calculate('32767', '1').calculator.result, '', 'out of range');
  assert.equal(calculate('6', '7').calculator.result, '13');
  assert.equal(calculate('', '7').calculator.result, '13', 'an empty field does nothing');
  assert.equal(calculate('', 'zz').messages.length, 0);
});

// The free mode's lines, named by the core for the LMS and counted in
// « Mon bilan » with the drill's refusals: the drill's system 1 played with
// a wrong try at every line, then system 2 solved in the free mode.
test('the free mode\'s lines are named for the LMS and counted in the report', () => {
  const systems = correctedSeries(5, 3);
  core.start(5, 3, 1);
  core.newSystem();
  play(systems[0]);
  const refusedLines = (report) => Number(report.figures.find((f) => f.label === 'Lignes refusées').value);
  const drillRefused = refusedLines(core.report([]));
  assert.ok(drillRefused > 0);
  core.newSystem();
  const named = [
    core.freeLine(2, 1, 'juste', '', false),
    core.freeLine(2, 2, 'faux', 'signe-transpose', false),
    core.freeLine(2, 2, 'faux', 'inconnu', false),
    core.freeLine(2, 2, 'illisible', '', false),
    core.freeLine(2, 2, 'faux', 'suite', false),
    core.freeLine(2, 2, 'juste-pas-finie', '', false),
    core.freeLine(2, 3, 'juste', '', true),
    // Solved already: no second « resolu ».
    core.freeLine(2, 2, 'juste', '', true),
  ];
  assert.deepEqual(named, [
    { id: 's2-l1', result: 'correct' },
    { id: 's2-l2-signe-transpose', result: 'wrong' },
    { id: 's2-l2-inconnu', result: 'unanticipated' },
    { id: 's2-l2-illisible', result: 'unanticipated' },
    { id: 's2-l2-suite', result: 'wrong' },
    { id: 's2-l2', result: 'correct' },
    { id: 's2-l3-resolu', result: 'correct' },
    { id: 's2-l2', result: 'correct' },
  ]);
  const report = core.report([]);
  const figures = Object.fromEntries(report.figures.map((f) => [f.label, f.value]));
  assert.equal(figures['Systèmes résolus'], '2 sur 3');
  assert.equal(refusedLines(report), drillRefused + 4);
  const told = report.slips.flatMap((slip) => [slip.text, ...slip.details]);
  assert.ok(told.some((text) => text.startsWith('Le signe d\'un terme qui change de côté : ')), told.join('\n'));
  // A hint taken in the free mode counts with the drill's.
  const hints = (shown) => Number(shown.figures.find((f) => f.label === 'Indices demandés').value);
  const before = hints(core.report([]));
  core.freeHintTaken();
  assert.equal(hints(core.report([])), before + 1);
  // In an LMS, the systems it recorded count with the free mode's.
  assert.equal(core.report([3]).figures[0].value, '3 sur 3');
});

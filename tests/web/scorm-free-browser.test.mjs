// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The free mode's SCORM package in Chromium, made by scripts/web --scorm
// --mode libre and played in a frame under scorm-again's SCORM 1.2 run-time:
// every line checked one interaction with the slip in its id, the score by
// systems solved, the lines written put back on resume, « Mon bilan » with
// the free mode's slips; and the teacher's panel's package in the free mode.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { strFromU8, unzipSync } from 'fflate';

import { repositoryRoot } from './support/site.mjs';
import { launchPackage, lmsPage, lmsState, resumed, startLmsSession } from './support/lms.mjs';
import { events } from './support/pupil.mjs';

// The gentler level's series 7: x+8y=-1 and 8x+5y=51, whose pair is (7;-1),
// then -9x+y=-74 and -4x-3y=-26, whose pair is (8;-2).
const SEED = 7;
const COUNT = 2;
const LEVEL = 1;
const systems = [
    { eq: ['x+8y=-1', '8x+5y=51'],
        lines: ['x=-1-8y', '8(-1-8y)+5y=51', '-8-64y+5y=51', '-59y=59', 'y=-1', 'x=-1-8×(-1)', 'x=7', '(7;-1)'] },
    { eq: ['-9x+y=-74', '-4x-3y=-26'],
        lines: ['y=-74+9x', '-4x-3(-74+9x)=-26', '-4x+222-27x=-26', '-31x=-248', 'x=8', 'y=-2', '(8;-2)'] },
];
// The first line with the sign of 8y kept as it moves across: a named slip.
const SLIPPED = 'x=-1+8y';

let session;
let lms;
let browser;
let site;
let scriptZip;

before(async () => {
    session = await startLmsSession();
    ({ lms, site, browser } = session);
    const zipPath = join(lms.folder, 'libre.zip');
    execFileSync(join(repositoryRoot, 'scripts', 'web'), ['--scorm', zipPath, '--seed', String(SEED),
        '--count', String(COUNT), '--level', String(LEVEL), '--mode', 'libre'], { stdio: ['ignore', 'ignore', 'inherit'] });
    scriptZip = new Uint8Array(readFileSync(zipPath));
    lms.addPackage('libre', scriptZip);
});

after(async () => {
    await session?.close();
});

const newPage = (saved) => lmsPage(browser, saved);
const launch = (page, name) => launchPackage(page, lms.url, name);

const interactionsOf = (cmi) => Object.values(cmi.interactions)
    .map((i) => [i.id, i.type, i.student_response, i.result]);
const interactionCount = (page) => page.evaluate(() => window.API.cmi.interactions.childArray.length);

// « Nouveau système » in the free mode: the system's equations, and the field ready.
async function showSystem(frame, index) {
    const shown = (await events(frame, 'system')).length;
    await frame.locator('#Button1').click();
    await frame.waitForFunction((n) => window.trevaneEvents.filter((e) => e.type === 'system').length > n, shown);
    assert.equal((await events(frame, 'system')).at(-1).index, index);
    await frame.locator('#libre-ligne').waitFor();
    return [await frame.locator('#eq1').textContent(), await frame.locator('#eq2').textContent()];
}

// One line typed and checked with Return; waits for its interaction.
async function checkLine(page, frame, text) {
    const before = await interactionCount(page);
    await frame.locator('#libre-ligne').fill(text);
    await frame.locator('#libre-ligne').press('Enter');
    await page.waitForFunction((n) => window.API.cmi.interactions.childArray.length > n, before);
}

// « Mon bilan » opened: the dialog, its figures by label, its slips as told.
async function openReport(frame) {
    await frame.locator('#bilan-bouton').click();
    const report = frame.getByRole('dialog', { name: 'Mon bilan' });
    await report.waitFor();
    const figures = await report.locator('#bilan-chiffres > div').evaluateAll((rows) => Object.fromEntries(
        rows.map((row) => [row.querySelector('dt').textContent, row.querySelector('dd').textContent])));
    return { report, figures, slips: await report.locator('#bilan-erreurs > li').allTextContents() };
}

const keptLines = (frame) => frame.locator('#libre-lignes > li .libre-texte').allTextContents();

test('a free solution in an LMS: a slip named in its interaction, quit, resume with the lines written', async () => {
    const page = await newPage();
    let frame = await launch(page, 'libre');
    let state = await lmsState(page);
    assert.equal(state.launch, `index.html?serie=${SEED}&nombre=${COUNT}&niveau=${LEVEL}&mode=libre`);
    assert.deepEqual(await showSystem(frame, 1), systems[0].eq);
    assert.equal(await frame.locator('#libre').isVisible(), true, 'the package opens the free mode');

    await checkLine(page, frame, SLIPPED);
    const refusal = frame.locator('#libre-message');
    assert.equal(await refusal.getAttribute('data-verdict'), 'faux');
    const slip = await refusal.getAttribute('data-mistake');
    assert.match(slip ?? '', /^[a-z0-9-]+$/);
    assert.notEqual(slip, 'inconnu', 'a slip the catalogue names');
    for (const line of systems[0].lines) {
        await checkLine(page, frame, line);
    }
    await frame.locator('#libre-conclusion').getByText('Bravo !').waitFor();
    state = await lmsState(page);
    const [first, ...rest] = systems[0].lines;
    assert.deepEqual(interactionsOf(state.cmi), [
        [`s1-l1-${slip}`, 'fill-in', SLIPPED, 'wrong'],
        ['s1-l1', 'fill-in', first, 'correct'],
        ...rest.map((line, i) => [`s1-l${i + 2}${i === rest.length - 1 ? '-resolu' : ''}`, 'fill-in', line,
            'correct']),
    ]);
    assert.deepEqual(state.cmi.core.score, { raw: '50', min: '0', max: '100' });
    assert.equal(state.cmi.core.lesson_status, 'incomplete');

    // « Mon bilan » tells the free mode's slip in the drill's words.
    const { report, figures, slips } = await openReport(frame);
    assert.equal(figures['Systèmes résolus'], '1 sur 2');
    assert.equal(figures['Lignes refusées'], '1');
    assert.equal(slip, 'signe-transpose');
    assert.deepEqual(slips, ['Le signe d\'un terme qui change de côté : 1 fois']);
    await report.getByRole('button', { name: 'Fermer' }).click();

    // Two lines of the second system, an unreadable one between them, then the pupil leaves.
    assert.deepEqual(await showSystem(frame, 2), systems[1].eq);
    await checkLine(page, frame, systems[1].lines[0]);
    await checkLine(page, frame, '-4x-3(');
    assert.equal(await frame.locator('#libre-message').getAttribute('data-verdict'), 'illisible');
    await checkLine(page, frame, systems[1].lines[1]);
    await frame.goto('about:blank');
    state = await lmsState(page);
    assert.deepEqual(interactionsOf(state.cmi).slice(-3), [
        ['s2-l1', 'fill-in', systems[1].lines[0], 'correct'],
        ['s2-l2-illisible', 'fill-in', '-4x-3(', 'unanticipated'],
        ['s2-l2', 'fill-in', systems[1].lines[1], 'correct'],
    ]);
    assert.equal(state.cmi.core.exit, 'suspend');
    assert.deepEqual(JSON.parse(state.cmi.suspend_data), {
        serie: SEED, nombre: COUNT, niveau: LEVEL, resolus: [1], libre: { 2: systems[1].lines.slice(0, 2) },
    });
    assert.deepEqual(state.refused, []);
    assert.deepEqual(page.errors, []);
    await page.context().close();

    // Reopened as an LMS launches a suspended attempt: the second system with its two lines.
    const saved = state.cmi;
    const again = await newPage(resumed(saved));
    frame = await launch(again, 'libre');
    assert.equal((await events(frame, 'start'))[0].firstSystem, 2);
    assert.deepEqual(await showSystem(frame, 2), systems[1].eq);
    await frame.waitForFunction(() => document.querySelectorAll('#libre-lignes > li').length === 2);
    assert.deepEqual(await keptLines(frame), systems[1].lines.slice(0, 2));
    const resumedAt = await interactionCount(again);
    for (const line of systems[1].lines.slice(2)) {
        await checkLine(again, frame, line);
    }
    state = await lmsState(again);
    assert.deepEqual(interactionsOf(state.cmi).slice(resumedAt).map(([id]) => id),
        systems[1].lines.slice(2).map((_, i, all) => `s2-l${i + 3}${i === all.length - 1 ? '-resolu' : ''}`),
        'numbered after the first visit\'s');
    assert.equal(state.cmi.core.lesson_status, 'completed');
    assert.equal(state.cmi.core.score.raw, '100');
    assert.equal(state.calls.at(-1), 'LMSFinish');
    assert.deepEqual(state.refused, []);
    assert.deepEqual(again.errors, []);
    // What the LMS kept, as a test run's record.
    console.log([`cmi.suspend_data = ${state.cmi.suspend_data}`, `cmi.core.score.raw = ${state.cmi.core.score.raw}`,
        ...interactionsOf(state.cmi).map((i) => i.join(' '))].join('\n'));
    await again.context().close();
});

test('« Mon bilan » without an LMS: the free mode\'s slips and hint in the drill\'s words, with the drill\'s', async () => {
    const page = await newPage();
    await page.goto(`${site.url}index.html?serie=${SEED}&nombre=${COUNT}&niveau=${LEVEL}&mode=libre`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    assert.deepEqual(await showSystem(page, 1), systems[0].eq);
    const check = async (text) => {
        await page.locator('#libre-ligne').fill(text);
        await page.locator('#libre-valider').click();
    };
    await check(SLIPPED);
    await page.locator('#libre-message[data-verdict="faux"]').waitFor();
    const slip = await page.locator('#libre-message').getAttribute('data-mistake');
    // Refused twice, the line offers a hint: taken.
    await check(SLIPPED);
    await page.locator('#libre-indice').click();
    await page.locator('#libre-indices li').first().waitFor();
    for (const line of systems[0].lines) {
        await check(line);
    }
    await page.locator('#libre-conclusion').getByText('Bravo !').waitFor();
    // The same slip in the guided drill, on the second system's expression.
    await page.locator('#mode-guide').check();
    await page.locator('#Button1').click();
    await page.locator('#choix1-1').check();
    await page.locator('#choix2-0').check();
    await page.locator('#rep').fill('y=-74-9x');
    await page.locator('#Button4').click();
    const drill = (await events(page, 'line')).at(-1);
    assert.equal(drill.correct, false);
    await page.locator('#message-ok').click();
    const { figures, slips: told } = await openReport(page);
    assert.equal(figures['Systèmes résolus'], '1 sur 2');
    assert.equal(figures['Lignes refusées'], '3');
    assert.equal(figures['Indices demandés'], '1');
    // The sign of a term kept as it moves across, twice in the free mode and
    // once in the drill: one slip, counted three times.
    assert.equal(slip, 'signe-transpose');
    assert.equal(drill.interaction.split('_').at(-1), slip);
    assert.deepEqual(told, ['Le signe d\'un terme qui change de côté : 3 fois']);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('the teacher\'s panel: the free mode in the link and a package equal to the script\'s', async () => {
    const page = await newPage();
    await page.goto(`${site.url}index.html?serie=${SEED}&nombre=${COUNT}&niveau=${LEVEL}`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    await page.getByRole('link', { name: 'Pour l\'enseignant' }).click();
    const panel = page.getByRole('dialog', { name: 'Pour l\'enseignant' });
    await panel.waitFor();
    const mode = panel.getByLabel('Mode');
    assert.equal(await mode.inputValue(), 'guide');
    const link = `${site.url}index.html?serie=${SEED}&nombre=${COUNT}&niveau=${LEVEL}`;
    assert.equal(await panel.getByLabel('Lien vers la série').inputValue(), link);
    await mode.selectOption('libre');
    assert.equal(await panel.getByLabel('Lien vers la série').inputValue(), `${link}&mode=libre`);
    const [download] = await Promise.all([
        page.waitForEvent('download'),
        panel.getByRole('button', { name: 'Paquet pour Moodle (SCORM)' }).click(),
    ]);
    const name = `trevane-serie-${SEED}-${COUNT}-niveau-${LEVEL}-libre.zip`;
    assert.equal(download.suggestedFilename(), name);
    const panelZip = new Uint8Array(readFileSync(await download.path()));
    await panel.getByText(`Paquet enregistré : ${name}.`).waitFor();
    assert.equal(strFromU8(unzipSync(panelZip)['imsmanifest.xml']), strFromU8(unzipSync(scriptZip)['imsmanifest.xml']));
    assert.ok(Buffer.from(panelZip).equals(Buffer.from(scriptZip)), 'the same bytes');
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

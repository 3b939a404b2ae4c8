// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORM package in Chromium: played in a frame under scorm-again's SCORM
// 1.2 run-time (status, score, interactions, resume), the page with no LMS,
// and the teacher's panel, whose package must be the script's, byte for byte.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { strFromU8, unzipSync } from 'fflate';

import { repositoryRoot, siteDirectory } from './support/site.mjs';
import {
    choose, closeMessage, closeMessages, launchPackage, lmsPage, lmsState, resumed, startLmsSession,
} from './support/lms.mjs';
import { events } from './support/pupil.mjs';
import { NOT_RECORDED, OTHER_TAB } from '../../web/site/scorm.js';

const require = createRequire(import.meta.url);

const SEED = 20261216;
const COUNT = 2;

let browser;
let site;
let lms;
let scriptZip;
let session;

before(async () => {
    session = await startLmsSession();
    ({ lms, site, browser } = session);
    const zipPath = join(lms.folder, 'script.zip');
    execFileSync(join(repositoryRoot, 'scripts', 'web'),
        ['--scorm', zipPath, '--seed', String(SEED), '--count', String(COUNT)],
        { stdio: ['ignore', 'ignore', 'inherit'] });
    scriptZip = new Uint8Array(readFileSync(zipPath));
    lms.addPackage('script', scriptZip);
});

after(async () => {
    await session?.close();
});

const newPage = (saved, options) => lmsPage(browser, saved, options);

async function waitForEvents(frame, type, count) {
    await frame.waitForFunction(([t, n]) =>
        window.trevaneEvents.filter((e) => e.type === t).length >= n, [type, count]);
    return events(frame, type);
}

// Plays the system in view to « Bravo ! » as a pupil who presses each line's
// button with the line empty first, then types what the page expected. On
// the line named by hinted, the pupil asks for every hint the page offers.
// Returns the messages that closed the system.
async function playSystem(frame, { hinted, details } = {}) {
    await choose(frame, 1);
    await choose(frame, 2);
    let button = 'Button4';
    for (;;) {
        const pressed = (await events(frame, 'line')).length;
        await frame.locator(`#${button}`).click();
        const wrong = (await waitForEvents(frame, 'line', pressed + 1))[pressed];
        assert.equal(wrong.correct, false);
        await closeMessage(frame);
        let presses = 1;
        if (wrong.line === hinted) {
            // Hints come from the second refusal, one at a time, the last
            // one showing the expected line.
            await frame.locator(`#${button}`).click();
            await waitForEvents(frame, 'line', pressed + ++presses);
            for (let k = 0; k < 10 && await frame.locator('#message-hint').isVisible(); ++k) {
                await frame.locator('#message-hint').click();
                await frame.locator('#message').getByText(`Indice ${k + 1} sur`).waitFor();
            }
            await closeMessage(frame);
        }
        for (const [i, field] of wrong.fields.entries()) {
            await frame.locator(`#${field.id}`).fill(wrong.expected[i]);
        }
        await frame.locator(`#${button}`).click();
        const right = (await waitForEvents(frame, 'line', pressed + presses + 1))[pressed + presses];
        assert.equal(right.lastHintShown, right.line === hinted, JSON.stringify(right));
        assert.equal(right.correct, true, JSON.stringify(right));
        if (right.line === 'couple') {
            await frame.locator('#message').getByText('Bravo !').waitFor();
            return closeMessages(frame, details);
        }
        button = 'Button5';
    }
}

// Shows the index-th system of the series with « Nouveau système », and
// returns its equations.
async function showSystem(frame, index) {
    const shown = (await events(frame, 'system')).length;
    await frame.locator('#Button1').click();
    const [system] = (await waitForEvents(frame, 'system', shown + 1)).slice(shown);
    assert.equal(system.index, index);
    return [await frame.locator('#eq1').textContent(), await frame.locator('#eq2').textContent()];
}

const launch = (page, name) => launchPackage(page, lms.url, name);

function interactionsOf(cmi) {
    return Object.values(cmi.interactions).map((i) => ({
        id: i.id, type: i.type, response: i.student_response,
        pattern: i.correct_responses[0]?.pattern, result: i.result, weighting: i.weighting,
    }));
}

// The interactions an LMS must hold for the page's presses of valider: one
// each, in order; a press after the last hint is marked in its id and weighs 0.
function expectedInteractions(lines) {
    for (const line of lines) {
        // The system, the line and the hint's mark, then the choice, the
        // hints taken and a refused line's slip, for the class view.
        const head = `s${line.system}-${line.line}${line.lastHintShown ? '-indice' : ''}`;
        assert.match(line.interaction, new RegExp(`^${head}_[xy][12]_${line.hintsGiven}`
            + `${line.correct ? '' : '_[a-z0-9-]+'}$`));
    }
    return lines.map((line) => ({
        id: line.interaction,
        type: 'fill-in',
        response: line.fields.map((field) => field.text).join(' | '),
        pattern: line.expected.join(' | '),
        result: line.correct ? 'correct' : 'wrong',
        weighting: line.lastHintShown ? '0' : '1',
    }));
}

// What the LMS kept, as a test run's record: the core, then one line for
// each interaction.
function printRecord(cmi) {
    const lines = [`cmi.suspend_data = ${cmi.suspend_data}`];
    for (const [key, value] of Object.entries(cmi.core)) {
        if (typeof value === 'object') {
            lines.push(...Object.entries(value).map(([k, v]) => `cmi.core.${key}.${k} = ${v}`));
        } else if (value !== '') {
            lines.push(`cmi.core.${key} = ${value}`);
        }
    }
    for (const [n, i] of Object.entries(cmi.interactions)) {
        lines.push(`cmi.interactions.${n}: ${i.id} ${i.type} ${i.time} weighting ${i.weighting}`
            + ` ${i.result} « ${i.student_response} » expected « ${i.correct_responses[0].pattern} »`);
    }
    console.log(lines.join('\n'));
}

test('the script\'s manifest read back: ADL SCORM 1.2, one SCO launching the series', () => {
    const entries = unzipSync(scriptZip);
    const names = Object.keys(entries);
    assert.equal(names[0], 'imsmanifest.xml');
    const xml = strFromU8(entries['imsmanifest.xml']);
    assert.match(xml, /<schema>ADL SCORM<\/schema>\s*<schemaversion>1\.2<\/schemaversion>/);
    const resources = [...xml.matchAll(/<resource [^>]*>/g)].map((m) => m[0]);
    assert.equal(resources.length, 1);
    assert.match(resources[0], /adlcp:scormtype="sco"/);
    assert.match(resources[0], new RegExp(`href="index.html\\?serie=${SEED}&amp;nombre=${COUNT}"`));
    const files = [...xml.matchAll(/<file href="([^"]*)"\/>/g)].map((m) => m[1]);
    assert.deepEqual(files, names.slice(1), 'the files listed are the files zipped');
    const built = readFileSync(join(siteDirectory(), 'scorm-files.txt'), 'utf8').trim().split('\n');
    assert.deepEqual(files, built, 'every file of the built site');
    for (const needed of ['index.html', 'scorm.js', 'teacher.js', 'sw.js']) {
        assert.ok(files.includes(needed), needed);
    }
    for (const name of files) {
        assert.ok(Buffer.from(entries[name]).equals(readFileSync(join(siteDirectory(), name))), name);
    }
});

test('two systems in an LMS: quit after the first, resume at the second', async () => {
    const page = await newPage();
    let frame = await launch(page, 'script');
    assert.deepEqual((await events(frame, 'start'))[0], { seed: SEED, count: COUNT, firstSystem: 1, level: 2 });
    assert.equal(await frame.locator('#enseignant-lien').isVisible(), false,
        'no teacher\'s panel for a pupil in the LMS');

    await showSystem(frame, 1);
    assert.deepEqual(await playSystem(frame, { hinted: 'fe1' }), ['Bravo !']);
    let state = await lmsState(page);
    assert.equal(state.launch, `index.html?serie=${SEED}&nombre=${COUNT}`);
    assert.equal(state.cmi.core.lesson_status, 'incomplete');
    assert.deepEqual(state.cmi.core.score, { raw: '50', min: '0', max: '100' });
    assert.equal(state.cmi.core.exit, 'suspend');
    const firstLines = await events(frame, 'line');
    assert.ok(firstLines.length >= 21, `${firstLines.length} presses`);
    // Moodle's player waits for each commit: one at the start, one a hint
    // or a solved system, the presses between them a few at a time.
    const commits = state.calls.filter((c) => c === 'LMSCommit').length;
    assert.ok(commits < firstLines.length / 2, `${commits} commits for ${firstLines.length} presses`);
    assert.deepEqual(interactionsOf(state.cmi), expectedInteractions(firstLines));
    const hinted = interactionsOf(state.cmi).filter((i) => /^s1-fe1(-indice)?_/.test(i.id));
    assert.deepEqual(hinted.map((i) => [i.id.replace(/_[xy][12]_/, '_…_'), i.result, i.weighting]), [
        ['s1-fe1_…_0_case-vide', 'wrong', '1'], ['s1-fe1_…_0_case-vide', 'wrong', '1'],
        ['s1-fe1-indice_…_4', 'correct', '0'],
    ], 'the line done after its last hint');

    // The pupil looks at the second system, then leaves.
    const second = await showSystem(frame, 2);
    await frame.goto('about:blank');
    state = await lmsState(page);
    assert.deepEqual(state.calls.filter((c) => c === 'LMSInitialize' || c === 'LMSFinish'),
        ['LMSInitialize', 'LMSFinish']);
    assert.equal(state.calls.at(-1), 'LMSFinish');
    assert.match(state.cmi.core.session_time, /^\d\d+:\d\d:\d\d/);
    assert.notEqual(state.cmi.core.session_time, '00:00:00');
    assert.equal(state.cmi.core.lesson_location, '2');
    assert.deepEqual(JSON.parse(state.cmi.suspend_data), { serie: SEED, nombre: COUNT, niveau: 2, resolus: [1] });
    assert.deepEqual(state.refused, []);
    assert.deepEqual(state.errors, []);
    assert.deepEqual(page.errors, []);
    await page.context().close();

    // Reopened, as an LMS launches a suspended attempt again.
    const saved = state.cmi;
    const again = await newPage(resumed(saved));
    frame = await launch(again, 'script');
    assert.equal((await events(frame, 'start'))[0].firstSystem, 2);
    assert.deepEqual(await showSystem(frame, 2), second, 'the second system of the series');
    assert.deepEqual(await playSystem(frame, { hinted: 'couple' }),
        ['Bravo !', `Série terminée : ${COUNT} systèmes résolus sur ${COUNT}.`]);
    state = await lmsState(again);
    assert.equal(state.cmi.core.lesson_status, 'completed');
    assert.equal(state.cmi.core.score.raw, '100');
    assert.equal(state.cmi.core.exit, '');
    assert.equal(state.calls.at(-1), 'LMSFinish', 'finished at completion');
    assert.deepEqual(interactionsOf(state.cmi),
        [...expectedInteractions(firstLines), ...expectedInteractions(await events(frame, 'line'))],
        'the first session\'s interactions kept, the second\'s after them');
    assert.deepEqual(state.refused, []);
    assert.deepEqual(state.errors, []);
    assert.deepEqual(again.errors, []);
    printRecord(state.cmi);
    await again.context().close();
});

test('the page without an LMS is the plain page', async () => {
    const page = await newPage();
    await page.goto(`${site.url}index.html?serie=${SEED}&nombre=${COUNT}`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    assert.deepEqual((await events(page, 'start'))[0], { seed: SEED, count: COUNT, firstSystem: 1, level: 2 });
    assert.equal(await page.evaluate(() => 'trevaneBeforeStart' in window), false);
    assert.equal(await page.evaluate(() => 'trevaneLms' in window), false);
    assert.equal(await page.getByRole('link', { name: 'Pour l\'enseignant' }).isVisible(), true);
    await showSystem(page, 1);
    await playSystem(page);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('the teacher\'s panel: link, command and a package equal to the script\'s', async () => {
    const page = await newPage();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'],
        { origin: site.url.replace(/\/$/, '') });
    await page.goto(`${site.url}index.html?serie=77&nombre=3`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    await page.getByRole('link', { name: 'Pour l\'enseignant' }).click();
    const panel = page.getByRole('dialog', { name: 'Pour l\'enseignant' });
    await panel.waitFor();
    // It opens on the series in view.
    assert.equal(await panel.getByLabel('Numéro de la série').inputValue(), '77');
    assert.equal(await panel.getByLabel('Nombre de systèmes').inputValue(), '3');

    await panel.getByLabel('Numéro de la série').fill(String(SEED));
    await panel.getByLabel('Nombre de systèmes').fill(String(COUNT));
    const link = `${site.url}index.html?serie=${SEED}&nombre=${COUNT}`;
    assert.equal(await panel.getByLabel('Lien vers la série').inputValue(), link);
    // The same sheet as the panel prints: without the correction unless it is ticked.
    assert.equal(await panel.locator('#enseignant-commande').textContent(),
        `trevane --worksheet fiche.pdf --seed ${SEED} --count ${COUNT} --no-correction`);
    await panel.getByRole('button', { name: 'Copier le lien' }).click();
    await panel.getByText('Lien copié.').waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);

    const [download] = await Promise.all([
        page.waitForEvent('download'),
        panel.getByRole('button', { name: 'Paquet pour Moodle (SCORM)' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), `trevane-serie-${SEED}-${COUNT}.zip`);
    const panelZip = new Uint8Array(readFileSync(await download.path()));
    await panel.getByText(`Paquet enregistré : trevane-serie-${SEED}-${COUNT}.zip.`).waitFor();
    const fromPanel = unzipSync(panelZip);
    const fromScript = unzipSync(scriptZip);
    assert.deepEqual(Object.keys(fromPanel), Object.keys(fromScript));
    assert.equal(strFromU8(fromPanel['imsmanifest.xml']), strFromU8(fromScript['imsmanifest.xml']));
    for (const name of Object.keys(fromScript)) {
        assert.ok(Buffer.from(fromPanel[name]).equals(Buffer.from(fromScript[name])), name);
    }
    assert.ok(Buffer.from(panelZip).equals(Buffer.from(scriptZip)), 'the same bytes');
    assert.deepEqual(page.errors, []);
    await page.context().close();

    // The panel's package plays the whole series in one session.
    lms.addPackage('panel', panelZip);
    const lmsPage = await newPage();
    const frame = await launch(lmsPage, 'panel');
    await showSystem(frame, 1);
    await playSystem(frame);
    assert.equal((await lmsState(lmsPage)).cmi.core.lesson_status, 'incomplete');
    await showSystem(frame, 2);
    await playSystem(frame);
    const state = await lmsState(lmsPage);
    assert.equal(state.cmi.core.lesson_status, 'completed');
    assert.equal(state.cmi.core.score.raw, '100');
    assert.equal(state.calls.at(-1), 'LMSFinish');
    assert.deepEqual(interactionsOf(state.cmi), expectedInteractions(await events(frame, 'line')));
    assert.deepEqual(state.refused, []);
    assert.deepEqual(lmsPage.errors, []);
    await lmsPage.context().close();
});

test('offline, the teacher\'s panel makes the package from the service worker\'s cache', async () => {
    const page = await newPage();
    await page.goto(`${site.url}index.html`);
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
            await new Promise((resolve) =>
                navigator.serviceWorker.addEventListener('controllerchange', resolve));
        }
    });
    await page.context().setOffline(true);
    const answered = [];
    page.on('response', (response) =>
        answered.push([new URL(response.url()).pathname, response.fromServiceWorker()]));
    await page.goto(`${site.url}index.html?serie=${SEED}&nombre=${COUNT}`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    await page.getByRole('link', { name: 'Pour l\'enseignant' }).click();
    const panel = page.getByRole('dialog', { name: 'Pour l\'enseignant' });
    const [download] = await Promise.all([
        page.waitForEvent('download'),
        panel.getByRole('button', { name: 'Paquet pour Moodle (SCORM)' }).click(),
    ]);
    const zip = new Uint8Array(readFileSync(await download.path()));
    assert.ok(Buffer.from(zip).equals(Buffer.from(scriptZip)), 'the script\'s bytes, offline');
    for (const needed of ['/scorm-files.txt', '/vendor/fflate.js', '/scorm-package.js', '/sw.js']) {
        assert.ok(answered.some(([path, fromWorker]) => path === needed && fromWorker), needed);
    }
    assert.deepEqual(answered.filter(([, fromWorker]) => !fromWorker), [], 'every file from the worker');
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('the teacher\'s panel by keyboard, its errors, and axe', async () => {
    const page = await newPage();
    await page.goto(`${site.url}index.html`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    const opener = page.getByRole('link', { name: 'Pour l\'enseignant' });
    await opener.focus();
    await page.keyboard.press('Enter');
    const panel = page.getByRole('dialog', { name: 'Pour l\'enseignant' });
    await panel.waitFor();
    const seed = panel.getByLabel('Numéro de la série');
    const start = (await events(page, 'start'))[0];
    assert.equal(await seed.inputValue(), String(start.seed), 'the series in view');
    assert.equal(await seed.evaluate((e) => e === document.activeElement), true);

    // Tab to « Tirer une série au hasard », Enter: another series.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    assert.match(await seed.inputValue(), /^[0-9]+$/);
    assert.notEqual(await seed.inputValue(), String(start.seed));

    const cases = [
        ['4294967296', '10', 'La série doit être un entier de 0 à 4294967295.', 'Numéro de la série'],
        ['12a', '10', 'La série doit être un entier de 0 à 4294967295.', 'Numéro de la série'],
        ['', '10', 'La série doit être un entier de 0 à 4294967295.', 'Numéro de la série'],
        ['12', '61', 'Le nombre de systèmes doit être un entier de 1 à 60.', 'Nombre de systèmes'],
        ['12', '0', 'Le nombre de systèmes doit être un entier de 1 à 60.', 'Nombre de systèmes'],
    ];
    for (const [seedText, countText, message, field] of cases) {
        await seed.fill(seedText);
        await panel.getByLabel('Nombre de systèmes').fill(countText);
        assert.equal(await panel.locator('#enseignant-erreur').textContent(), message);
        assert.equal(await panel.getByLabel(field).getAttribute('aria-invalid'), 'true');
        assert.equal(await panel.getByRole('button', { name: 'Paquet pour Moodle (SCORM)' })
            .isDisabled(), true);
        assert.equal(await panel.getByLabel('Lien vers la série').inputValue(), '');
    }
    await seed.fill('4294967295');
    await panel.getByLabel('Nombre de systèmes').fill('60');
    assert.equal(await panel.locator('#enseignant-erreur').textContent(), '');
    assert.equal(await panel.locator('[aria-invalid]').count(), 0);
    assert.equal(await panel.getByRole('button', { name: 'Paquet pour Moodle (SCORM)' })
        .isDisabled(), false);

    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    for (const colorScheme of ['light', 'dark']) {
        await page.emulateMedia({ colorScheme });
        const results = await page.evaluate(() => window.axe.run(document, {
            runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
        }));
        assert.deepEqual(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target)}`),
            [], colorScheme);
    }

    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'hidden' });
    assert.equal(await opener.evaluate((e) => e === document.activeElement), true,
        'focus back on the link');

    // The panel's own address opens it, on the series of the address.
    await page.goto(`${site.url}index.html?serie=5&nombre=4#enseignant`);
    await panel.waitFor();
    assert.equal(await seed.inputValue(), '5');
    assert.equal(await panel.getByLabel('Nombre de systèmes').inputValue(), '4');
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('an LMS that throws at the start: the page plays as outside one, and says nothing is recorded', async () => {
    const page = await newPage(undefined, { faults: { throws: ['LMSGetValue'] } });
    const frame = await launch(page, 'script');
    assert.equal(await frame.locator('#avis-lms').textContent(), NOT_RECORDED);
    assert.equal(await frame.locator('#avis-lms').isVisible(), true);
    assert.equal(await frame.locator('#Button1').isEnabled(), true);
    await showSystem(frame, 1);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('an LMS that refuses every commit: said at once, and again at the series\' end', async () => {
    const page = await newPage({ suspend_data: JSON.stringify({ serie: SEED, nombre: COUNT, niveau: 2, resolus: [1] }),
        core: { lesson_status: 'incomplete', entry: 'resume' } }, { faults: { refuse: { LMSCommit: '101' } } });
    const frame = await launch(page, 'script');
    assert.equal(await frame.locator('#avis-lms').textContent(), NOT_RECORDED, 'at the first commit');
    assert.equal(await frame.locator('#avis-lms').getAttribute('role'), 'alert');
    await showSystem(frame, 2);
    const details = [];
    assert.deepEqual(await playSystem(frame, { details }),
        ['Bravo !', `Série terminée : ${COUNT} systèmes résolus sur ${COUNT}.`]);
    assert.ok(details[1].endsWith(NOT_RECORDED), details[1]);
    assert.equal(details[0], '', '« Bravo ! » as it is');
    assert.equal(await frame.locator('#avis-lms').isVisible(), true);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('a commit refused once: the notice shown, then gone when the next commit is kept with all it missed', async () => {
    const page = await newPage(undefined, { faults: { refuse: { LMSCommit: '101' } } });
    const frame = await launch(page, 'script');
    await frame.locator('#avis-lms').waitFor();
    await page.evaluate(() => { window.lmsFaults = {}; });
    await showSystem(frame, 1);
    await playSystem(frame);
    assert.equal(await frame.locator('#avis-lms').isVisible(), false);
    const state = await lmsState(page);
    assert.deepEqual(JSON.parse(state.cmi.suspend_data).resolus, [1]);
    assert.deepEqual(interactionsOf(state.cmi), expectedInteractions(await events(frame, 'line')));
    await page.context().close();
});

test('two tabs of one attempt: the second plays, records nothing and says why', async () => {
    const first = await newPage();
    const firstFrame = await launch(first, 'script');
    const second = await newPage(undefined, { context: first.context() });
    const secondFrame = await launch(second, 'script');
    assert.equal(await secondFrame.locator('#avis-lms').textContent(), OTHER_TAB);
    assert.equal(await firstFrame.locator('#avis-lms').count(), 0);
    await showSystem(secondFrame, 1);
    await playSystem(secondFrame);
    assert.deepEqual((await lmsState(second)).calls, [], 'the second tab\'s LMS is not asked anything');
    // The first tab's record is its own.
    await showSystem(firstFrame, 1);
    await playSystem(firstFrame);
    const state = await lmsState(first);
    assert.deepEqual(JSON.parse(state.cmi.suspend_data).resolus, [1]);
    assert.deepEqual(interactionsOf(state.cmi), expectedInteractions(await events(firstFrame, 'line')));
    await first.context().close();
});

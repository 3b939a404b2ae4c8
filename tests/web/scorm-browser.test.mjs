// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The SCORM package in Chromium: played in a frame under scorm-again's SCORM
// 1.2 run-time (status, score, interactions, resume), the page with no LMS,
// and the teacher's panel, whose package must be the script's, byte for byte.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { strFromU8, unzipSync } from 'fflate';

const root = fileURLToPath(new URL('../..', import.meta.url));
const site = process.env.TREVANE_SITE ?? join(root, 'build-web', 'site');
const SEED = 20261216;
const COUNT = 2;

const TYPES = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
    '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json',
    '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
    '.txt': 'text/plain; charset=utf-8', '.xml': 'application/xml', '.ico': 'image/x-icon',
};

// One origin for the LMS and its packages, as in a real LMS: /host.html the
// run-time, /pkg/NAME/ an unzipped package, /site/ the built site.
const packages = new Map();
function serve(request, response) {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    let body = null;
    if (path === '/host.html') {
        body = readFileSync(join(root, 'tests', 'web', 'scorm-host.html'));
    } else if (path === '/vendor/scorm12.js') {
        body = readFileSync(join(root, 'node_modules', 'scorm-again', 'dist', 'scorm12.js'));
    } else if (path.startsWith('/pkg/')) {
        const [, , name, ...rest] = path.split('/');
        body = packages.get(name)?.[rest.join('/')] ?? null;
    } else if (path.startsWith('/site/')) {
        const file = normalize(join(site, path.slice('/site/'.length) || 'index.html'));
        try {
            body = file.startsWith(site) ? readFileSync(file) : null;
        } catch {
            body = null;
        }
    }
    if (body === null) {
        response.writeHead(404).end();
        return;
    }
    const type = TYPES[extname(path)] ?? 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-store' }).end(body);
}

let server;
let origin;
let browser;
let work;
let scriptZip;

// Every trevane:* event of every frame, in order, for the test to read.
function recordEvents() {
    window.trevaneEvents = [];
    for (const name of ['start', 'system', 'line', 'solved', 'finished']) {
        document.addEventListener(`trevane:${name}`,
            (event) => window.trevaneEvents.push({ type: name, detail: event.detail }));
    }
}

before(async () => {
    work = mkdtempSync(join(tmpdir(), 'trevane-scorm-'));
    const zipPath = join(work, 'script.zip');
    execFileSync(join(root, 'scripts', 'web'),
        ['--scorm', zipPath, '--seed', String(SEED), '--count', String(COUNT)],
        { stdio: ['ignore', 'ignore', 'inherit'] });
    scriptZip = new Uint8Array(readFileSync(zipPath));
    packages.set('script', unzipSync(scriptZip));
    server = createServer(serve);
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    origin = `http://127.0.0.1:${server.address().port}`;
    browser = await chromium.launch({ executablePath: '/usr/bin/chromium' });
});

after(async () => {
    await browser?.close();
    server?.close();
    rmSync(work, { recursive: true, force: true });
});

async function newPage(saved) {
    const context = await browser.newContext();
    await context.addInitScript(recordEvents);
    if (saved) {
        await context.addInitScript((data) => { window.lmsSaved = data; }, saved);
    }
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    return page;
}

function events(frame, type) {
    return frame.evaluate((t) => window.trevaneEvents.filter((e) => e.type === t)
        .map((e) => e.detail), type);
}

async function waitForEvent(frame, type, test = () => true, count = 1) {
    await frame.waitForFunction(([t, n]) =>
        window.trevaneEvents.filter((e) => e.type === t).length >= n, [type, count]);
    return (await events(frame, type)).filter(test).at(-1);
}

async function closeMessage(frame) {
    const ok = frame.locator('#message-ok');
    if (await ok.isVisible()) {
        await ok.click();
    }
}

// Picks the first choice the page accepts in a radio group.
async function choose(frame, ids) {
    for (const id of ids) {
        await frame.locator(`#${id}`).check();
        const refused = frame.locator('#message-ok');
        if (!(await refused.isVisible())) {
            return;
        }
        await refused.click();
    }
    throw new Error(`no choice accepted among ${ids}`);
}

// Plays the system in view to « Bravo ! » as a pupil who first presses each
// line's button with the line empty, then types what the page expected. On
// the line named by hinted, the pupil asks for every hint first.
async function playSystem(frame, { hinted } = {}) {
    await choose(frame, ['choix1-0', 'choix1-1']);
    await choose(frame, ['choix2-0', 'choix2-1']);
    let button = 'Button4';
    for (;;) {
        const pressed = (await events(frame, 'line')).length;
        await frame.locator(`#${button}`).click();
        const wrong = await waitForEvent(frame, 'line', () => true, pressed + 1);
        assert.equal(wrong.correct, false);
        if (wrong.line === hinted) {
            while (await frame.locator('#message-hint').isVisible()) {
                await frame.locator('#message-hint').click();
            }
        }
        await closeMessage(frame);
        for (const [i, field] of wrong.fields.entries()) {
            await frame.locator(`#${field.id}`).fill(wrong.expected[i]);
        }
        await frame.locator(`#${button}`).click();
        const right = await waitForEvent(frame, 'line', () => true, pressed + 2);
        assert.equal(right.correct, true, JSON.stringify(right));
        if (right.line === 'couple') {
            await frame.locator('#message').getByText('Bravo !').waitFor();
            await closeMessage(frame);
            return;
        }
        button = 'Button5';
    }
}

// Shows the next system of the series when the page waits for « Nouveau
// système », and returns its equations.
async function showSystem(frame, index) {
    if ((await events(frame, 'system')).every((e) => e.index !== index)) {
        await frame.locator('#Button1').click();
    }
    await waitForEvent(frame, 'system', (e) => e.index === index);
    return [await frame.locator('#eq1').textContent(), await frame.locator('#eq2').textContent()];
}

async function launch(page, name) {
    await page.goto(`${origin}/host.html?package=/pkg/${name}/`);
    const frame = await (await page.waitForSelector('#sco')).contentFrame();
    await frame.waitForFunction(() => window.trevaneEvents?.some((e) => e.type === 'start'));
    return frame;
}

function lmsState(page) {
    return page.evaluate(() => ({
        cmi: JSON.parse(JSON.stringify(window.API.cmi.toJSON())),
        calls: window.lms.calls.map((call) => call[0]),
        refused: window.lms.refused,
        errors: window.lms.errors,
        launch: window.lms.launch,
    }));
}

function interactionsOf(cmi) {
    return Object.values(cmi.interactions).map((i) => ({
        id: i.id, type: i.type, response: i.student_response,
        pattern: i.correct_responses[0]?.pattern, result: i.result, weighting: i.weighting,
    }));
}

// What every interaction of a played system must look like: each line
// pressed empty, then right; the hinted line's two presses marked as such.
function checkInteractions(list, system, hinted) {
    assert.ok(list.length >= 8, `${list.length} interactions for system ${system}`);
    for (const [n, i] of list.entries()) {
        const line = i.id.replace(/-indice$/, '');
        assert.match(line, new RegExp(`^s${system}-(rep|fe[0-9]+|couple)$`));
        assert.equal(i.type, 'fill-in');
        assert.equal(i.result, n % 2 === 0 ? 'wrong' : 'correct', i.id);
        assert.equal(i.response, n % 2 === 0 ? '' : i.pattern, i.id);
        assert.notEqual(i.pattern, '');
        const hintedPress = line === `s${system}-${hinted}` && n % 2 === 1;
        assert.equal(i.id.endsWith('-indice'), hintedPress, i.id);
        assert.equal(i.weighting, hintedPress ? '0' : '1', i.id);
    }
    assert.equal(list[0].id, `s${system}-rep`);
    assert.equal(list.at(-1).id, `s${system}-couple`);
}

test('the script\'s manifest read back: ADL SCORM 1.2, one SCO launching the series', () => {
    const entries = packages.get('script');
    const names = Object.keys(entries);
    assert.equal(names[0], 'imsmanifest.xml');
    const xml = strFromU8(entries['imsmanifest.xml']);
    assert.match(xml, /<schema>ADL SCORM<\/schema>\s*<schemaversion>1\.2<\/schemaversion>/);
    const hrefs = [...xml.matchAll(/<resource [^>]*href="([^"]*)"/g)].map((m) => m[1]);
    assert.deepEqual(hrefs, [`index.html?serie=${SEED}&amp;nombre=${COUNT}`]);
    const files = [...xml.matchAll(/<file href="([^"]*)"\/>/g)].map((m) => m[1]);
    assert.deepEqual(files, names.slice(1));
    const built = readFileSync(join(site, 'scorm-files.txt'), 'utf8').trim().split('\n');
    assert.deepEqual(files, built);
    for (const needed of ['index.html', 'scorm.js', 'vendor/fflate.js']) {
        assert.ok(files.includes(needed), needed);
    }
    assert.ok(files.some((f) => f.endsWith('.wasm')), 'the core is in the package');
});

test('two systems in an LMS: quit after the first, resume at the second', async () => {
    const page = await newPage();
    let frame = await launch(page, 'script');
    const start = (await events(frame, 'start'))[0];
    assert.deepEqual([start.seed, start.count, start.firstSystem], [SEED, COUNT, 1]);
    assert.equal(await frame.locator('#enseignant-lien').isVisible(), false,
        'no teacher\'s panel for a pupil in the LMS');

    await showSystem(frame, 1);
    await playSystem(frame, { hinted: 'fe1' });
    let lms = await lmsState(page);
    assert.equal(lms.launch, `index.html?serie=${SEED}&nombre=${COUNT}`);
    assert.equal(lms.cmi.core.lesson_status, 'incomplete');
    assert.equal(lms.cmi.core.score.raw, '50');
    assert.equal(lms.cmi.core.score.min, '0');
    assert.equal(lms.cmi.core.score.max, '100');
    assert.equal(lms.cmi.core.exit, 'suspend');
    const first = interactionsOf(lms.cmi);
    checkInteractions(first, 1, 'fe1');

    // The pupil looks at the second system, then leaves.
    const second = await showSystem(frame, 2);
    await frame.goto('about:blank');
    lms = await lmsState(page);
    assert.equal(lms.calls.filter((c) => c === 'LMSInitialize').length, 1);
    assert.equal(lms.calls.at(-1), 'LMSFinish');
    assert.match(lms.cmi.core.session_time, /^\d+:\d\d:\d\d/);
    assert.notEqual(lms.cmi.core.session_time, '00:00:00');
    assert.deepEqual(JSON.parse(lms.cmi.suspend_data), { serie: SEED, nombre: COUNT, resolus: [1] });
    assert.deepEqual(lms.refused, []);
    assert.deepEqual(lms.errors, []);
    await page.context().close();

    // Reopened, as an LMS launches a suspended attempt again.
    const saved = lms.cmi;
    const again = await newPage({
        suspend_data: saved.suspend_data,
        interactions: saved.interactions,
        core: { lesson_status: saved.core.lesson_status, entry: 'resume', score: saved.core.score },
    });
    frame = await launch(again, 'script');
    assert.equal((await events(frame, 'start'))[0].firstSystem, 2);
    assert.deepEqual(await showSystem(frame, 2), second, 'the second system of the series');
    await playSystem(frame, { hinted: 'couple' });
    lms = await lmsState(again);
    assert.equal(lms.cmi.core.lesson_status, 'completed');
    assert.equal(lms.cmi.core.score.raw, '100');
    assert.equal(lms.cmi.core.exit, '');
    assert.equal(lms.calls.at(-1), 'LMSFinish', 'finished at completion');
    const all = interactionsOf(lms.cmi);
    assert.deepEqual(all.slice(0, first.length), first, 'the first session\'s interactions kept');
    checkInteractions(all.slice(first.length), 2, 'couple');
    assert.deepEqual(lms.refused, []);
    assert.deepEqual(lms.errors, []);
    assert.deepEqual(again.errors, []);
    printRecord(lms.cmi);
    await again.context().close();
});

// What the LMS kept, for the record of a test run.
function printRecord(cmi) {
    const flat = [];
    const walk = (prefix, value) => {
        if (value && typeof value === 'object') {
            for (const [key, inner] of Object.entries(value)) {
                walk(`${prefix}.${key}`, inner);
            }
        } else if (value !== '') {
            flat.push(`${prefix} = ${value}`);
        }
    };
    walk('cmi', cmi);
    console.log(flat.join('\n'));
}

test('the page without an LMS is the plain page', async () => {
    const page = await newPage();
    await page.goto(`${origin}/site/index.html?serie=${SEED}&nombre=${COUNT}`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    const start = (await events(page, 'start'))[0];
    assert.deepEqual([start.seed, start.count, start.firstSystem], [SEED, COUNT, 1]);
    assert.equal(await page.evaluate(() => 'trevaneBeforeStart' in window), false);
    assert.equal(await page.evaluate(() => 'trevaneLms' in window), false);
    await showSystem(page, 1);
    await playSystem(page);
    assert.deepEqual(page.errors, []);
    await page.context().close();
});

test('the teacher\'s panel: link, command and a package equal to the script\'s', async () => {
    const page = await newPage();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
    await page.goto(`${origin}/site/index.html?serie=77&nombre=3`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    await page.getByRole('link', { name: 'Pour l\'enseignant' }).click();
    const panel = page.getByRole('dialog', { name: 'Pour l\'enseignant' });
    await panel.waitFor();
    // It opens on the series in view.
    assert.equal(await panel.getByLabel('Numéro de la série').inputValue(), '77');
    assert.equal(await panel.getByLabel('Nombre de systèmes').inputValue(), '3');

    await panel.getByLabel('Numéro de la série').fill(String(SEED));
    await panel.getByLabel('Nombre de systèmes').fill(String(COUNT));
    const link = `${origin}/site/index.html?serie=${SEED}&nombre=${COUNT}`;
    assert.equal(await panel.getByLabel('Lien vers la série').inputValue(), link);
    assert.equal(await panel.locator('#enseignant-commande').textContent(),
        `trevane --worksheet fiche.pdf --seed ${SEED} --count ${COUNT}`);
    await panel.getByRole('button', { name: 'Copier le lien' }).click();
    await panel.getByText('Lien copié.').waitFor();
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);

    const [download] = await Promise.all([
        page.waitForEvent('download'),
        panel.getByRole('button', { name: 'Paquet pour Moodle (SCORM)' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), `trevane-serie-${SEED}-${COUNT}.zip`);
    const panelZip = new Uint8Array(readFileSync(await download.path()));
    const fromPanel = unzipSync(panelZip);
    const fromScript = packages.get('script');
    assert.deepEqual(Object.keys(fromPanel), Object.keys(fromScript));
    assert.equal(strFromU8(fromPanel['imsmanifest.xml']), strFromU8(fromScript['imsmanifest.xml']));
    for (const name of Object.keys(fromScript)) {
        assert.ok(Buffer.from(fromPanel[name]).equals(Buffer.from(fromScript[name])), name);
    }
    assert.ok(Buffer.from(panelZip).equals(Buffer.from(scriptZip)), 'the same bytes');
    await panel.getByText(`Paquet enregistré : trevane-serie-${SEED}-${COUNT}.zip.`).waitFor();
    assert.deepEqual(page.errors, []);
    await page.context().close();

    // The panel's package plays the whole series in one session.
    packages.set('panel', fromPanel);
    const lmsPage = await newPage();
    const frame = await launch(lmsPage, 'panel');
    await showSystem(frame, 1);
    await playSystem(frame);
    await showSystem(frame, 2);
    await playSystem(frame);
    const lms = await lmsState(lmsPage);
    assert.equal(lms.cmi.core.lesson_status, 'completed');
    assert.equal(lms.cmi.core.score.raw, '100');
    assert.equal(lms.calls.at(-1), 'LMSFinish');
    assert.deepEqual(lms.refused, []);
    await lmsPage.context().close();
});

test('the teacher\'s panel by keyboard, its errors, and axe', async () => {
    const page = await newPage();
    await page.goto(`${origin}/site/index.html`);
    await page.waitForFunction(() => window.trevaneEvents.some((e) => e.type === 'start'));
    const opener = page.getByRole('link', { name: 'Pour l\'enseignant' });
    await opener.focus();
    await page.keyboard.press('Enter');
    const panel = page.getByRole('dialog', { name: 'Pour l\'enseignant' });
    await panel.waitFor();
    const seed = panel.getByLabel('Numéro de la série');
    assert.match(await seed.inputValue(), /^[0-9]+$/, 'a series to start from');
    assert.equal(await seed.evaluate((e) => e === document.activeElement), true);

    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    assert.match(await seed.inputValue(), /^[0-9]+$/);

    const cases = [
        ['4294967296', '10', 'La série doit être un entier de 0 à 4294967295.', 'Numéro de la série'],
        ['12a', '10', 'La série doit être un entier de 0 à 4294967295.', 'Numéro de la série'],
        ['12', '61', 'Le nombre de systèmes doit être un entier de 1 à 60.', 'Nombre de systèmes'],
        ['12', '0', 'Le nombre de systèmes doit être un entier de 1 à 60.', 'Nombre de systèmes'],
    ];
    for (const [seedText, countText, message, field] of cases) {
        await seed.fill(seedText);
        await panel.getByLabel('Nombre de systèmes').fill(countText);
        assert.equal(await panel.getByRole('alert').textContent(), message);
        assert.equal(await panel.getByLabel(field).getAttribute('aria-invalid'), 'true');
        assert.equal(await panel.getByRole('button', { name: 'Paquet pour Moodle (SCORM)' })
            .isDisabled(), true);
        assert.equal(await panel.getByLabel('Lien vers la série').inputValue(), '');
    }
    await seed.fill('4294967295');
    await panel.getByLabel('Nombre de systèmes').fill('60');
    assert.equal(await panel.getByRole('alert').textContent(), '');
    assert.equal(await panel.locator('[aria-invalid]').count(), 0);
    assert.equal(await panel.getByRole('button', { name: 'Paquet pour Moodle (SCORM)' })
        .isDisabled(), false);

    await page.addScriptTag({ path: join(root, 'node_modules', 'axe-core', 'axe.min.js') });
    const results = await page.evaluate(() => window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
    }));
    assert.deepEqual(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target)}`), []);

    await page.keyboard.press('Escape');
    await panel.waitFor({ state: 'hidden' });
    assert.equal(await opener.evaluate((e) => e === document.activeElement), true,
        'focus back on the link');
    await page.context().close();
});

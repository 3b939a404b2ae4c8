// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The teacher's own system and the drawing of the two lines, in Chromium,
// Firefox and WebKit: a link with &systeme= opens the drill on that system
// (or the free mode, or says why not), « Voir les droites » shows the
// drawing once it is solved, by keyboard, closable, at 360 px and 1280 px;
// and in Chromium the teacher's panel, which checks the system, gives its
// link, its package and its sheet.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { createRequire } from 'node:module';
import { unzipSync } from 'fflate';
import { repositoryRoot, startSession } from './support/site.mjs';
import { engineNames } from './support/engines.mjs';
import { closeMessage, describeEngine, expectFocus, solveBy, textOf, whenReady } from './support/scenarios.mjs';
import { nativeOwnExercise } from './support/native.mjs';

const run = promisify(execFile);
const screensFolder = process.env.TREVANE_SCREENS ?? path.join(repositoryRoot, 'build-web', 'screens');

// The systems drawn, with what the drawing must say of their point.
const drawn = [
    { name: 'integer', eq1: 'x+14y=-57', eq2: '10x-10y=180', pair: '(13 ; -5)', spoken: 'x égale 13 et y égale moins 5' },
    { name: 'fractional', eq1: '3x+5y=5', eq2: '3x-5y=9', pair: '(7/3 ; -2/5)',
        spoken: 'x égale 7 sur 3 et y égale moins 2 sur 5' },
];

const address = (url, query) => `${new URL('index.html', url).href}?${query}`;
const systemQuery = (eq1, eq2) => `systeme=${encodeURIComponent(`${eq1};${eq2}`)}`;

// The open drawing as the page holds it, in the picture's own units.
const drawing = (page) => page.evaluate(() => {
    const dialog = document.getElementById('droites');
    if (!dialog?.open)
        return null;
    const svg = dialog.querySelector('svg');
    const attributes = (node, names) => names.map((name) => Number(node.getAttribute(name)));
    const box = dialog.getBoundingClientRect();
    const [, , side] = svg.getAttribute('viewBox').split(' ').map(Number);
    return {
        side,
        lines: [...svg.querySelectorAll('line.droite-1, line.droite-2')].map((line) => attributes(line, ['x1', 'y1', 'x2', 'y2'])),
        point: attributes(svg.querySelector('circle'), ['cx', 'cy']),
        texts: [...svg.querySelectorAll('text')].map((text) => {
            const b = text.getBBox();
            return { text: text.textContent, box: [b.x, b.y, b.x + b.width, b.y + b.height] };
        }),
        role: svg.getAttribute('role'),
        name: svg.getAttribute('aria-labelledby').split(' ').map((id) => document.getElementById(id).textContent).join(' '),
        words: document.getElementById('droites-texte').textContent,
        dialog: [box.left, box.right, innerWidth, document.documentElement.scrollWidth],
        focus: document.activeElement?.id,
    };
});

// Where two segments' lines cross.
function crossing([a, b]) {
    const [x1, y1, x2, y2] = a;
    const [x3, y3, x4, y4] = b;
    const d = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4);
    const t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / d;
    return [x1 + t * (x2 - x1), y1 + t * (y2 - y1)];
}

// The drawing shows the system: its point where its lines cross, with its
// coordinates; both lines and every text inside the picture; the same in
// words for the eyes and, spoken, as the picture's name; the dialog within
// the screen.
function checkDrawing(found, { eq1, eq2, pair, spoken }) {
    assert.ok(found, 'the drawing is open');
    assert.equal(found.role, 'img');
    assert.equal(found.lines.length, 2);
    const margin = 28;
    for (const line of found.lines)
        for (const value of line)
            assert.ok(value >= margin - 0.5 && value <= found.side - margin + 0.5, `a line's end ${value} outside the frame`);
    const [cx, cy] = crossing(found.lines);
    assert.ok(Math.hypot(cx - found.point[0], cy - found.point[1]) < 0.75,
        `the point at ${found.point}, the lines crossing at ${cx.toFixed(2)},${cy.toFixed(2)}`);
    const texts = found.texts.map(({ text }) => text);
    for (const text of [eq1, eq2, pair])
        assert.ok(texts.includes(text), `« ${text} » not among ${texts}`);
    for (const { text, box } of found.texts)
        assert.ok(box[0] >= -0.5 && box[1] >= -0.5 && box[2] <= found.side + 0.5 && box[3] <= found.side + 0.5,
            `« ${text} » at ${box.map((v) => v.toFixed(1))} leaves the picture`);
    assert.match(found.name, /^Les droites du système /);
    assert.ok(found.name.includes(spoken), found.name);
    for (const text of [eq1, eq2, pair])
        assert.ok(found.words.includes(text), found.words);
    const [left, right, width, scrollWidth] = found.dialog;
    assert.ok(left >= 0 && right <= width && scrollWidth <= width, `the dialog at ${left}..${right} on ${width} px`);
}

function engineTests(name) {
    describeEngine(name, (held) => {
        before(() => mkdirSync(screensFolder, { recursive: true }));

        test('the link opens the drill on the system; solved, « Voir les droites » draws it, by keyboard', async () => {
            const [system] = drawn;
            const exercise = await nativeOwnExercise(`${system.eq1} ; ${system.eq2}`);
            const page = await held.engine.newPage({ width: 360, height: 740 });
            try {
                await page.goto(address(held.site.url, systemQuery(system.eq1, system.eq2)));
                await whenReady(page);
                assert.equal(await textOf(page, 'eq1'), system.eq1);
                assert.equal(await textOf(page, 'eq2'), system.eq2);
                assert.equal(await textOf(page, 'status'), 'Système proposé par l\'enseignant');
                assert.equal(await page.evaluate(() => document.getElementById('droites-ligne').hidden), true);
                await solveBy(page, exercise, 'click');
                // A series of that one system: its end follows « Bravo ! », then « Mon bilan ».
                await page.click('#message-ok');
                const end = 'Série terminée : 1 système résolu sur 1.';
                await page.waitFor((end) => document.getElementById('message-box').open
                    && document.getElementById('message').textContent.trim() === end, [end], 'the series\' end');
                await closeMessage(page, 'click');
                await page.waitFor(() => document.getElementById('bilan-fermer')?.checkVisibility(), [], '« Mon bilan »');
                await page.click('#bilan-fermer');
                await page.waitFor(() => !document.getElementById('droites-ligne').hidden, [], '« Voir les droites »');
                await page.focus('#voir-droites');
                await page.press('Enter');
                await page.waitFor(() => document.getElementById('droites')?.open, [], 'the drawing');
                await expectFocus(page, 'droites-fermer');
                checkDrawing(await drawing(page), system);
                await page.screenshot(path.join(screensFolder, `web-droites-${system.name}-360-${name}.png`));
                await page.press('Escape');
                await page.waitFor(() => !document.getElementById('droites'), [], 'the drawing closed');
                await expectFocus(page, 'voir-droites');
            } finally {
                await page.close();
            }
        });

        test('the fractional solution drawn, as the free mode asks for it, and closed by its button', async () => {
            const system = drawn[1];
            for (const width of [360, 1280]) {
                const page = await held.engine.newPage({ width, height: width === 360 ? 740 : 800 });
                try {
                    await page.goto(address(held.site.url, 'serie=5'));
                    await whenReady(page);
                    await page.evaluate((eq1, eq2) => {
                        void import(new URL('lines.js', document.baseURI).href).then((lines) => lines.showLines(eq1, eq2));
                    }, system.eq1, system.eq2);
                    await page.waitFor(() => document.getElementById('droites')?.open, [], 'the drawing');
                    checkDrawing(await drawing(page), system);
                    await page.screenshot(path.join(screensFolder, `web-droites-${system.name}-${width}-${name}.png`));
                    await page.click('#droites-fermer');
                    await page.waitFor(() => !document.getElementById('droites'), [], 'the drawing closed');
                } finally {
                    await page.close();
                }
            }
        });

        test('a system the drill cannot guide opens the free mode; a refused one is said', async () => {
            const page = await held.engine.newPage();
            try {
                await page.goto(address(held.site.url, systemQuery('3x+5y=5', '3x-5y=9')));
                await page.waitFor(() => /[?&]mode=libre(&|$)/.test(location.search) && /[?&]systeme=/.test(location.search),
                    [], 'the free mode\'s address');
                await page.goto(address(held.site.url, systemQuery('x+y=2', '2x+2y=5')));
                await whenReady(page);
                assert.match(await textOf(page, 'avis-adresse'),
                    /^L'adresse donne un système que Trevane ne peut pas proposer : Ce système n'a pas de solution : ses deux équations se contredisent\. /);
                // A drawn series stands in its place.
                await page.click('#Button1');
                await page.waitFor(() => document.getElementById('eq1').textContent.trim() !== '', [], 'a system');
            } finally {
                await page.close();
            }
        });
    });
}

for (const name of engineNames)
    engineTests(name);

// ---- the teacher's panel and axe, in Chromium -------------------------------------

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// What axe-core finds against WCAG 2.2 A and AA on the page as it is.
async function violations(page) {
    await page.addScriptTag({ path: axeSource });
    return page.evaluate(() => window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
        resultTypes: ['violations'],
    }).then((results) => results.violations.map((violation) =>
        `${violation.id}: ${violation.nodes.map((node) => node.target.join(' ')).join(', ')}`)));
}

describe('the teacher\'s panel', () => {
    let session;
    let dir;
    before(async () => {
        session = await startSession();
        dir = await mkdtemp(path.join(os.tmpdir(), 'trevane-own-'));
    });
    after(async () => {
        await session?.close();
        if (dir)
            await rm(dir, { recursive: true, force: true });
    });

    async function openPanel(context) {
        const page = await context.newPage();
        await page.goto(`${session.site.url}index.html?serie=3`);
        await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
        await page.evaluate(() => {
            window.printAsked = 0;
            window.print = () => { window.printAsked += 1; };
        });
        await page.getByRole('link', { name: 'Pour l\'enseignant' }).click();
        return { page, panel: page.getByRole('dialog', { name: 'Pour l\'enseignant' }) };
    }

    test('axe finds nothing with the drawing open, or the panel with a system refused and one accepted', async () => {
        for (const [viewport, colorScheme] of [[{ width: 360, height: 640 }, 'light'], [{ width: 1280, height: 800 }, 'dark']]) {
            const context = await session.browser.newContext({ locale: 'fr-FR', viewport, colorScheme });
            try {
                const { page, panel } = await openPanel(context);
                const field = panel.getByLabel('Le système de votre manuel');
                for (const text of ['x+y=2 ; 2x+2y=7', '3x+5y=5 ; 3x-5y=9']) {
                    await field.fill(text);
                    await page.waitForFunction(() => document.getElementById('enseignant-systeme-message').textContent !== '');
                    assert.deepEqual(await violations(page), [], `${text}, ${colorScheme}`);
                }
                await panel.getByRole('button', { name: 'Fermer' }).last().click();
                await page.evaluate(() => import(new URL('lines.js', document.baseURI).href)
                    .then((lines) => lines.showLines('3x+5y=5', '3x-5y=9')));
                await page.waitForFunction(() => document.getElementById('droites')?.open);
                assert.deepEqual(await violations(page), [], `the drawing, ${colorScheme}`);
            } finally {
                await context.close();
            }
        }
    });

    const cases = [
        { name: 'no solution', text: 'x+y=2 ; 2x+2y=7', message: /^Ce système n'a pas de solution : ses deux équations se contredisent\.$/ },
        { name: 'infinitely many', text: '{x+y=2 ; 2x+2y=4}',
            message: /^Ce système a une infinité de solutions : ses deux équations disent la même chose\.$/ },
        { name: 'unreadable', text: 'x+y=2 ; 2x+*3=4', message: /^Je ne sais pas lire / },
        { name: 'guided', text: 'x+14y=-57 ; 10x-10y=180', one: 'x+14y=-57;10x-10y=180', guided: true,
            message: /^Système accepté : sa solution est le couple \(13\u00a0;\u00a0-5\)\. Le lien et le paquet l'ouvrent en mode guidé\.$/ },
        { name: 'two lines', text: 'x+14y=-57\n10x-10y=180', one: 'x+14y=-57;10x-10y=180', guided: true,
            message: /mode guidé\.$/ },
        { name: 'fractional solution', text: '3x+5y=5 ; 3x-5y=9', one: '3x+5y=5;3x-5y=9', guided: false,
            message: /^Système accepté : sa solution est le couple \(7\/3\u00a0;\u00a0-2\/5\)\. Le mode guidé ne peut pas conduire ce système : sa solution n'est pas un couple de nombres entiers\. Le mode libre l'accepte\. Le lien et le paquet l'ouvrent en mode libre\.$/ },
    ];

    test('the typed system is refused with its reason, or accepted with its link in the right mode', async () => {
        const context = await session.browser.newContext({ locale: 'fr-FR' });
        try {
            const { page, panel } = await openPanel(context);
            const field = panel.getByLabel('Le système de votre manuel');
            for (const c of cases) {
                await field.fill(c.text);
                await page.waitForFunction((text) => document.getElementById('enseignant-systeme').value === text
                    && document.getElementById('enseignant-systeme-message').textContent !== '', c.text);
                const shown = await page.evaluate(() => ({
                    message: document.getElementById('enseignant-systeme-message').textContent,
                    invalid: document.getElementById('enseignant-systeme').getAttribute('aria-invalid'),
                    url: document.getElementById('enseignant-systeme-url').value,
                    command: document.getElementById('enseignant-systeme-commande').textContent,
                    disabled: ['copier', 'paquet', 'imprimer'].map((id) => document.getElementById(`enseignant-systeme-${id}`).disabled),
                }));
                assert.match(shown.message, c.message, c.name);
                if (!c.one) {
                    assert.equal(shown.invalid, 'true', c.name);
                    assert.equal(shown.url, '', c.name);
                    assert.deepEqual(shown.disabled, [true, true, true], c.name);
                    continue;
                }
                assert.equal(shown.invalid, null, c.name);
                assert.deepEqual(shown.disabled, [false, false, false], c.name);
                const url = new URL(shown.url);
                assert.equal(url.search, `?systeme=${encodeURIComponent(c.one)}${c.guided ? '' : '&mode=libre'}`, c.name);
                assert.equal(shown.command, `trevane --worksheet fiche.pdf --systeme "${c.one.replace(';', ' ; ')}"`);
            }

            // The link of the guided system opens the drill on it.
            await field.fill(cases[3].text);
            await page.waitForFunction(() => /mode guidé/.test(document.getElementById('enseignant-systeme-message').textContent));
            const link = await page.evaluate(() => document.getElementById('enseignant-systeme-url').value);
            const pupil = await context.newPage();
            await pupil.goto(link);
            await pupil.waitForFunction(() => document.documentElement.dataset.ready === 'true');
            assert.deepEqual(await pupil.evaluate(() => ['eq1', 'eq2'].map((id) => document.getElementById(id).textContent)),
                ['x+14y=-57', '10x-10y=180']);
            await pupil.close();

            // Its package launches the page on it.
            const download = page.waitForEvent('download');
            await panel.getByRole('button', { name: 'Paquet de ce système pour Moodle (SCORM)' }).click();
            const zipPath = path.join(dir, 'own.zip');
            await (await download).saveAs(zipPath);
            const files = unzipSync(new Uint8Array(await readFile(zipPath)));
            const manifest = new TextDecoder().decode(files['imsmanifest.xml']);
            assert.match(manifest, new RegExp(`href="index.html\\?systeme=${encodeURIComponent(cases[3].one).replace(/[+]/g, '\\+')}"`));
            assert.ok(files['trevane-free.wasm'], 'the lazy module is in the package');

            // Its sheet, with the correction, draws the system beside its solution.
            await panel.getByLabel('Avec le corrigé').setChecked(true);
            await panel.getByRole('button', { name: 'Imprimer sa fiche' }).click();
            await page.waitForFunction(() => window.printAsked === 1);
            const pdf = path.join(dir, 'own.pdf');
            await page.pdf({ path: pdf, preferCSSPageSize: true });
            const text = (await run('pdftotext', ['-layout', pdf, '-'])).stdout;
            for (const expected of ['Système de l\'enseignant · page 1/1', 'Système de l\'enseignant · corrigé · page 1/1',
                'Le système a pour solution le couple :', '(13;-5)', '(13 ; -5)', 'x=-57-14y'])
                assert.ok(text.includes(expected), `« ${expected} » not in the sheet:\n${text}`);
        } finally {
            await context.close();
        }
    });
});

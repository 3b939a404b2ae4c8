// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's guide: the page made from its Markdown, what the reader of
// that Markdown accepts and refuses, and the guide's own words.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { guideHtml, guidePage } from '../../web/tools/guide-page.mjs';
import { repositoryRoot, siteDirectory } from './support/site.mjs';

const guide = readFileSync(join(repositoryRoot, 'docs', 'guide-enseignant.md'), 'utf8');

test('the Markdown the guide uses, read into HTML', () => {
    const cases = [
        ['# Titre', '<h1>Titre</h1>'],
        ['Un **mot** et `x=1` et [le lien](index.html).',
            '<p>Un <strong>mot</strong> et <code>x=1</code> et <a href="index.html">le lien</a>.</p>'],
        ['Deux lignes\nd\'un paragraphe', '<p>Deux lignes d\'un paragraphe</p>'],
        ['- un\n- deux', '<ul><li>un\n</li><li>deux\n</li></ul>'],
        ['1. un\n2. deux', '<ol><li>un\n</li><li>deux\n</li></ol>'],
        ['- un :\n  - a\n  - b', '<ul><li>un :<ul><li>a</li><li>b</li></ul>\n</li></ul>'],
        ['`a<b & c`', '<p><code>a&lt;b &amp; c</code></p>'],
        // The guide's pictures stay in docs/, out of the site.
        ['![La vue de la classe](screens/class-results.png)\nTexte', '<p>Texte</p>'],
        // REUSE-IgnoreStart: a licence line the guide's source holds, not this file's.
        ['<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\nTexte', '<p>Texte</p>'],
        // REUSE-IgnoreEnd
    ];
    for (const [markdown, html] of cases)
        assert.equal(guideHtml(markdown).body, html, markdown);
});

test('a construct the reader does not know is refused, not shown raw', () => {
    for (const markdown of ['| a | b |', '> cité', '```\ncode\n```', '* puce'])
        assert.throws(() => guideHtml(markdown), /not read by guide-page/, markdown);
});

test('the guide: titled, in French, without the developers\' words', () => {
    const page = guidePage(guide);
    assert.match(page, /<html lang="fr">/);
    assert.match(page, /<title>Trevane : guide de l'enseignant<\/title>/);
    for (const label of ['Ajouter une activité ou ressource', 'Paquetage SCORM', 'Note la plus haute',
        'Grands caractères', 'Imprimer la fiche', 'Niveau'])
        assert.ok(guide.includes(label), label);
    // The commands to type keep their option names; the prose is the teacher's.
    const prose = guide.replace(/`[^`]*`/g, '');
    for (const jargon of [/\bseed\b/i, /static host/i, /service worker/i, /\bLMS\b/, /\bnpm\b/])
        assert.doesNotMatch(prose, jargon);
});

test('the built site holds the guide page, from the same Markdown', () => {
    const site = siteDirectory();
    const built = join(site, 'guide-enseignant.html');
    assert.ok(existsSync(built), built);
    assert.equal(readFileSync(built, 'utf8'), guidePage(guide));
    assert.ok(existsSync(join(site, 'guide.css')));
    assert.match(readFileSync(join(site, 'teacher.js'), 'utf8'), /guide-enseignant\.html/);
});

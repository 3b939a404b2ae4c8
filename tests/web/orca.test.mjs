// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page under the Orca screen reader in Debian's Chromium: one exercise by
// keyboard, and one free solution, judged on what Orca hands to the speech synthesizer
// (tests/a11y/page_orca_test.py, which starts its own desktop and says what
// is wrong at each step).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { repositoryRoot, siteDirectory } from './support/site.mjs';

function runOrca(options) {
    const script = path.join(repositoryRoot, 'tests', 'a11y', 'page_orca_test.py');
    const run = spawn('/usr/bin/python3', [script, siteDirectory(), ...options], { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    run.stdout.on('data', (chunk) => { output += chunk; });
    run.stderr.on('data', (chunk) => { output += chunk; });
    return new Promise((resolve) => run.on('close', (code) => resolve({ code, output })));
}

// One more run when the first fails: now and then Orca keeps its focus mode
// when the focus leaves a field for a button, and then says none of the
// boxes that « valider » opens, whatever the page; a fault of the page's
// own fails both runs.
for (const [what, options] of [['an exercise', []], ['a free solution', ['--libre']]]) {
    test(`Orca says what a blind pupil needs, once, at every step of ${what}`, { timeout: 600_000 }, async () => {
        let { code, output } = await runOrca(options);
        // The transcript goes to the log whatever the outcome.
        console.log(output);
        if (code !== 0) {
            console.log('# Orca, second run');
            ({ code, output } = await runOrca(options));
            console.log(output);
        }
        assert.equal(code, 0, output.split('\n').filter((line) => /FAULT|FAIL|Error/.test(line)).join('\n'));
    });
}

// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The page under the Orca screen reader in Debian's Chromium: one exercise by
// keyboard, and one free solution, judged on what Orca hands to the speech
// synthesizer (tests/a11y/page_orca_test.py, which starts its own desktop and
// says what is wrong at each step); and what those runs stand on: two runs'
// Orcas at once, as two test runs on one machine have them
// (tests/a11y/orca_apart_test.py), and Orca's speech client, which loses no
// event of the dummy output (tests/a11y/speech_events_test.py).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import path from 'node:path';
import { repositoryRoot, siteDirectory } from './support/site.mjs';

function runPython(name, ...args) {
    const script = path.join(repositoryRoot, 'tests', 'a11y', name);
    const run = spawn('/usr/bin/python3', [script, ...args], { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    run.stdout.on('data', (chunk) => { output += chunk; });
    run.stderr.on('data', (chunk) => { output += chunk; });
    return new Promise((resolve) => run.on('close', (code) => resolve({ code, output })));
}

for (const [what, options] of [['an exercise', []], ['a free solution', ['--libre']]]) {
    test(`Orca says what a blind pupil needs, once, at every step of ${what}`, { timeout: 600_000 }, async () => {
        const { code, output } = await runPython('page_orca_test.py', siteDirectory(), ...options);
        // The transcript goes to the log whatever the outcome.
        console.log(output);
        assert.equal(code, 0, output.split('\n').filter((line) => /FAULT|FAIL|Error/.test(line)).join('\n'));
    });
}

// /usr/bin/orca --replace ends every other Orca of the user on the machine:
// another run's would end this one's in the middle of an exercise, and
// nothing more would be said.
test('two desktops\' Orcas run at once and leave each other alone', { timeout: 120_000 }, async () => {
    const { code, output } = await runPython('orca_apart_test.py');
    assert.equal(code, 0, output.split('\n').filter((line) => /FAULT|Error/.test(line)).join('\n'));
});

// Orca reads the page in Say All on load, one piece at a time, each at the end
// of the last: an end lost left it in Say All for the rest of the run, where
// it says none of the boxes.
test('Orca\'s speech client hears the end of every message, however late its callback', { timeout: 120_000 }, async () => {
    const { code, output } = await runPython('speech_events_test.py');
    assert.equal(code, 0, output.split('\n').filter((line) => /FAULT|Error/.test(line)).join('\n'));
});

// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The LMS stand-in's folder, served: tests/web/scorm-host.html (a small LMS
// around scorm-again's SCORM 1.2 run-time) and each package unzipped into a
// folder of its own beside it, all from one origin as an LMS serves them.

import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { unzipSync } from 'fflate';

import { repositoryRoot, serveSite } from './site.mjs';

const require = createRequire(import.meta.url);

export async function serveLms() {
    const folder = mkdtempSync(join(tmpdir(), 'trevane-lms-'));
    copyFileSync(join(repositoryRoot, 'tests', 'web', 'scorm-host.html'), join(folder, 'host.html'));
    copyFileSync(require.resolve('scorm-again/scorm12'), join(folder, 'scorm12.js'));
    const server = await serveSite(folder);
    return {
        folder,
        url: server.url,
        // The package's files under NAME/; host.html?package=NAME/ plays it.
        addPackage(name, zip) {
            const entries = unzipSync(zip);
            for (const [path, bytes] of Object.entries(entries)) {
                mkdirSync(dirname(join(folder, name, path)), { recursive: true });
                writeFileSync(join(folder, name, path), bytes);
            }
            return entries;
        },
        async close() {
            await server.close();
            rmSync(folder, { recursive: true, force: true });
        },
    };
}

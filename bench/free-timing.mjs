// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the free mode's timing (bench/free_timing.cpp), built as a WASI
// program in the WebAssembly core's flags, under node:
//   node bench/free-timing.mjs build-web/core/trevane_free_timing.wasm [RUNS]
import { readFile } from 'node:fs/promises';
import { WASI } from 'node:wasi';

const [file, runs = '5'] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: ['trevane_free_timing', runs] });
const module = await WebAssembly.compile(await readFile(file));
// The one import the core's own loader gives too (web/site/core.js).
const env = { emscripten_notify_memory_growth() {} };
const instance = await WebAssembly.instantiate(module, { env, wasi_snapshot_preview1: wasi.wasiImport });
process.exitCode = wasi.start(instance);

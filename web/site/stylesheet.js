// SPDX-FileCopyrightText: 2026 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The styles of a part of the page that is loaded when first needed (the
// report, the sheet, the teacher's panel). The build bundles this into each
// of them, so that it costs no request of its own.

/** @type {Map<string, Promise<void>>} */
const loaded = new Map();

/**
 * Adds the stylesheet once; settles when it has loaded, or failed to: the
 * part then works unstyled.
 * @param {string} href
 * @returns {Promise<void>}
 */
export function stylesheet(href) {
    let done = loaded.get(href);
    // The portable edition carries the styles in its script: no file to load.
    const carried = globalThis.trevanePortable?.styles;
    if (!done && carried) {
        const style = document.createElement('style');
        style.textContent = carried[href] ?? '';
        document.head.append(style);
        done = Promise.resolve();
        loaded.set(href, done);
    }
    if (!done) {
        done = new Promise((resolve) => {
            const link = document.createElement('link');
            link.rel = 'stylesheet';
            link.href = href;
            link.onload = () => resolve();
            link.onerror = () => resolve();
            document.head.append(link);
        });
        loaded.set(href, done);
    }
    return done;
}

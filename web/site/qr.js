// SPDX-FileCopyrightText: 2027 The Trevane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A QR code of a series' link, for the board: byte mode, error correction
// level M, versions 1 to 10 (up to 213 bytes, more than any link of a series
// needs), drawn as SVG. The build bundles it into the teacher's panel.

// Error correction level M: codewords of correction per block, and blocks,
// for versions 1 to 10.
const ECC_PER_BLOCK = [10, 16, 26, 18, 24, 16, 18, 22, 22, 26];
const BLOCKS = [1, 1, 1, 2, 2, 4, 4, 4, 5, 5];
// The centres of the alignment patterns along each side, versions 2 to 10.
const ALIGNMENT = [[], [6, 18], [6, 22], [6, 26], [6, 30], [6, 34], [6, 22, 38], [6, 24, 42],
    [6, 26, 46], [6, 28, 50]];
export const MAX_VERSION = 10;

// The modules left for data and correction once the patterns are drawn.
function dataModules(version) {
    let modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const aligned = Math.floor(version / 7) + 2;
        modules -= (25 * aligned - 10) * aligned - 55;
        if (version >= 7) {
            modules -= 36;
        }
    }
    return modules;
}

function dataCodewords(version) {
    return Math.floor(dataModules(version) / 8) - ECC_PER_BLOCK[version - 1] * BLOCKS[version - 1];
}

// Bytes that a version holds in byte mode: 4 bits of mode, 8 (16 from
// version 10) of length.
export function capacity(version) {
    return dataCodewords(version) - (version < 10 ? 2 : 3);
}

// Multiplication in GF(256) modulo x^8 + x^4 + x^3 + x^2 + 1.
function multiply(x, y) {
    let z = 0;
    for (let i = 7; i >= 0; --i) {
        z = (z << 1) ^ ((z >>> 7) * 0x11d);
        z ^= ((y >>> i) & 1) * x;
    }
    return z;
}

// The Reed-Solomon correction codewords of one block.
function correction(data, degree) {
    const divisor = new Array(degree).fill(0);
    divisor[degree - 1] = 1;
    let root = 1;
    for (let i = 0; i < degree; ++i) {
        for (let j = 0; j < degree; ++j) {
            divisor[j] = multiply(divisor[j], root);
            if (j + 1 < degree) {
                divisor[j] ^= divisor[j + 1];
            }
        }
        root = multiply(root, 2);
    }
    const remainder = new Array(degree).fill(0);
    for (const byte of data) {
        const factor = byte ^ remainder.shift();
        remainder.push(0);
        divisor.forEach((coefficient, i) => {
            remainder[i] ^= multiply(coefficient, factor);
        });
    }
    return remainder;
}

// The message's codewords: mode, length, bytes, terminator, padding; then
// cut into blocks, each with its correction, and interleaved.
function codewords(bytes, version) {
    const bits = [];
    const put = (value, length) => {
        for (let i = length - 1; i >= 0; --i) {
            bits.push((value >>> i) & 1);
        }
    };
    const capacityBits = dataCodewords(version) * 8;
    put(0b0100, 4);
    put(bytes.length, version < 10 ? 8 : 16);
    for (const byte of bytes) {
        put(byte, 8);
    }
    put(0, Math.min(4, capacityBits - bits.length));
    put(0, (8 - (bits.length % 8)) % 8);
    for (let pad = 0xec; bits.length < capacityBits; pad ^= 0xec ^ 0x11) {
        put(pad, 8);
    }
    const data = [];
    for (let i = 0; i < bits.length; i += 8) {
        data.push(bits.slice(i, i + 8).reduce((byte, bit) => (byte << 1) | bit, 0));
    }
    const blocks = BLOCKS[version - 1];
    const degree = ECC_PER_BLOCK[version - 1];
    const total = Math.floor(dataModules(version) / 8);
    const shortBlocks = blocks - (total % blocks);
    const shortData = Math.floor(total / blocks) - degree;
    const dataBlocks = [];
    for (let b = 0, at = 0; b < blocks; ++b) {
        const length = shortData + (b < shortBlocks ? 0 : 1);
        dataBlocks.push(data.slice(at, at + length));
        at += length;
    }
    const eccBlocks = dataBlocks.map((block) => correction(block, degree));
    const out = [];
    for (let i = 0; i <= shortData; ++i) {
        for (const block of dataBlocks) {
            if (i < block.length) {
                out.push(block[i]);
            }
        }
    }
    for (let i = 0; i < degree; ++i) {
        for (const block of eccBlocks) {
            out.push(block[i]);
        }
    }
    return out;
}

const MASKS = [
    (x, y) => (x + y) % 2 === 0,
    (x, y) => y % 2 === 0,
    (x) => x % 3 === 0,
    (x, y) => (x + y) % 3 === 0,
    (x, y) => (Math.floor(x / 3) + Math.floor(y / 2)) % 2 === 0,
    (x, y) => ((x * y) % 2) + ((x * y) % 3) === 0,
    (x, y) => (((x * y) % 2) + ((x * y) % 3)) % 2 === 0,
    (x, y) => (((x + y) % 2) + ((x * y) % 3)) % 2 === 0,
];

// The symbol's modules, rows of booleans (true is dark), before any mask,
// with which of them are patterns rather than data.
function drawPatterns(version) {
    const size = version * 4 + 17;
    const dark = Array.from({ length: size }, () => new Array(size).fill(false));
    const fixed = Array.from({ length: size }, () => new Array(size).fill(false));
    const set = (x, y, on) => {
        dark[y][x] = on;
        fixed[y][x] = true;
    };
    for (let i = 0; i < size; ++i) {
        set(6, i, i % 2 === 0);
        set(i, 6, i % 2 === 0);
    }
    // The three finders, each with its light separator.
    for (const [cx, cy] of [[3, 3], [size - 4, 3], [3, size - 4]]) {
        for (let dy = -4; dy <= 4; ++dy) {
            for (let dx = -4; dx <= 4; ++dx) {
                const x = cx + dx;
                const y = cy + dy;
                if (x >= 0 && x < size && y >= 0 && y < size) {
                    const ring = Math.max(Math.abs(dx), Math.abs(dy));
                    set(x, y, ring !== 2 && ring !== 4);
                }
            }
        }
    }
    const centres = ALIGNMENT[version - 1];
    for (const cy of centres) {
        for (const cx of centres) {
            const onFinder = (cx === 6 && cy === 6) || (cx === 6 && cy === size - 7) || (cx === size - 7 && cy === 6);
            if (onFinder) {
                continue;
            }
            for (let dy = -2; dy <= 2; ++dy) {
                for (let dx = -2; dx <= 2; ++dx) {
                    set(cx + dx, cy + dy, Math.max(Math.abs(dx), Math.abs(dy)) !== 1);
                }
            }
        }
    }
    // Reserved for the format, written once the mask is chosen.
    drawFormat(set, size, 0);
    if (version >= 7) {
        let remainder = version;
        for (let i = 0; i < 12; ++i) {
            remainder = (remainder << 1) ^ ((remainder >>> 11) * 0x1f25);
        }
        const bits = (version << 12) | remainder;
        for (let i = 0; i < 18; ++i) {
            const on = ((bits >>> i) & 1) === 1;
            const a = size - 11 + (i % 3);
            const b = Math.floor(i / 3);
            set(a, b, on);
            set(b, a, on);
        }
    }
    return { size, dark, fixed };
}

// The format's 15 bits (level M, the mask), in its two places.
function drawFormat(set, size, mask) {
    const data = mask; // level M's two bits are 00
    let remainder = data;
    for (let i = 0; i < 10; ++i) {
        remainder = (remainder << 1) ^ ((remainder >>> 9) * 0x537);
    }
    const bits = ((data << 10) | remainder) ^ 0x5412;
    const bit = (i) => ((bits >>> i) & 1) === 1;
    for (let i = 0; i <= 5; ++i) {
        set(8, i, bit(i));
    }
    set(8, 7, bit(6));
    set(8, 8, bit(7));
    set(7, 8, bit(8));
    for (let i = 9; i < 15; ++i) {
        set(14 - i, 8, bit(i));
    }
    for (let i = 0; i < 8; ++i) {
        set(size - 1 - i, 8, bit(i));
    }
    for (let i = 8; i < 15; ++i) {
        set(8, size - 15 + i, bit(i));
    }
    set(8, size - 8, true);
}

// The data in two-column strips, right to left, going up then down.
function drawData(symbol, words) {
    const { size, dark, fixed } = symbol;
    let i = 0;
    for (let right = size - 1; right >= 1; right -= 2) {
        if (right === 6) {
            right = 5;
        }
        const upward = ((right + 1) & 2) === 0;
        for (let vertical = 0; vertical < size; ++vertical) {
            const y = upward ? size - 1 - vertical : vertical;
            for (const x of [right, right - 1]) {
                if (!fixed[y][x] && i < words.length * 8) {
                    dark[y][x] = ((words[i >>> 3] >>> (7 - (i & 7))) & 1) === 1;
                    ++i;
                }
            }
        }
    }
}

// What makes a symbol harder to read: long runs, blocks, finder-like
// stretches and an unbalanced share of dark modules.
function penalty(dark) {
    const size = dark.length;
    let score = 0;
    const lines = [...dark, ...dark.map((_, x) => dark.map((row) => row[x]))];
    const finderLike = [[1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0], [0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1]];
    for (const line of lines) {
        let run = 1;
        for (let i = 1; i <= size; ++i) {
            if (i < size && line[i] === line[i - 1]) {
                ++run;
            } else {
                if (run >= 5) {
                    score += run - 2;
                }
                run = 1;
            }
        }
        for (let i = 0; i + 11 <= size; ++i) {
            if (finderLike.some((pattern) => pattern.every((on, k) => line[i + k] === (on === 1)))) {
                score += 40;
            }
        }
    }
    let darkCount = 0;
    for (let y = 0; y < size; ++y) {
        for (let x = 0; x < size; ++x) {
            darkCount += dark[y][x] ? 1 : 0;
            if (x + 1 < size && y + 1 < size && dark[y][x] === dark[y][x + 1]
                && dark[y][x] === dark[y + 1][x] && dark[y][x] === dark[y + 1][x + 1]) {
                score += 3;
            }
        }
    }
    score += Math.floor(Math.abs(darkCount * 20 - size * size * 10) / (size * size)) * 10;
    return score;
}

// The smallest symbol that holds the text (UTF-8), as rows of booleans;
// null when the text is longer than version 10 holds.
export function qrModules(text) {
    const bytes = new TextEncoder().encode(text);
    let version = 1;
    while (version <= MAX_VERSION && capacity(version) < bytes.length) {
        ++version;
    }
    if (version > MAX_VERSION) {
        return null;
    }
    const words = codewords(bytes, version);
    let best = null;
    for (let mask = 0; mask < MASKS.length; ++mask) {
        const symbol = drawPatterns(version);
        drawData(symbol, words);
        const { size, dark, fixed } = symbol;
        for (let y = 0; y < size; ++y) {
            for (let x = 0; x < size; ++x) {
                if (!fixed[y][x] && MASKS[mask](x, y)) {
                    dark[y][x] = !dark[y][x];
                }
            }
        }
        drawFormat((x, y, on) => {
            dark[y][x] = on;
        }, size, mask);
        const score = penalty(dark);
        if (best === null || score < best.score) {
            best = { score, dark };
        }
    }
    return best.dark;
}

// The symbol as SVG, dark on white with its quiet zone of four modules,
// one path of horizontal runs; null when the text is too long.
export function qrSvg(text, label) {
    const modules = qrModules(text);
    if (!modules) {
        return null;
    }
    const side = modules.length + 8;
    let path = '';
    modules.forEach((row, y) => {
        for (let x = 0; x < row.length; ++x) {
            if (row[x]) {
                let end = x;
                while (end < row.length && row[end]) {
                    ++end;
                }
                path += `M${x + 4} ${y + 4}h${end - x}v1h-${end - x}z`;
                x = end;
            }
        }
    });
    const escaped = label.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/"/g, '&quot;');
    return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${side} ${side}" role="img" aria-label="${escaped}"`
        + ` shape-rendering="crispEdges"><rect width="${side}" height="${side}" fill="#fff"/>`
        + `<path fill="#000" d="${path}"/></svg>`;
}

#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders data/icons/trevane.svg into the hicolor PNGs and the 32x32 XPM.

The XPM is the window's own icon: 32x32 in at most 16 colours, so the
rendering is mapped onto a fixed palette of the drawing's colours and their
blends with the tile, which keeps the edges smooth without dithering noise.
Needs rsvg-convert (Debian package librsvg2-bin); run it after editing the SVG
and commit what it writes.
"""
import pathlib
import struct
import subprocess
import zlib

ICONS = pathlib.Path(__file__).resolve().parent.parent / "data" / "icons"
SVG = ICONS / "trevane.svg"
PNG_SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)

TILE = (0xFD, 0xF6, 0xE3)
INKS = {
    "border": (0x2B, 0x3A, 0x55),
    "brace": (0x1D, 0x2B, 0x64),
    "blue": (0x1F, 0x6F, 0xD1),
    "green": (0x2E, 0x9B, 0x4A),
    "red": (0xD8, 0x32, 0x2B),
}


def mix(ink, amount_of_tile):
    return tuple(round(i * (1 - amount_of_tile) + t * amount_of_tile) for i, t in zip(ink, TILE))


def palette():
    colours = [TILE, *INKS.values()]
    colours += [mix(ink, 0.5) for ink in INKS.values()]
    colours += [mix(INKS["border"], 0.25), mix(INKS["brace"], 0.25),
                mix(INKS["border"], 0.75), mix(INKS["red"], 0.75)]
    assert len(colours) <= 15, "one of the 16 colours is kept for transparency"
    return colours


def render_png(size):
    return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), str(SVG)],
                          check=True, capture_output=True).stdout


def decode_rgba(png):
    """Decodes the 8-bit RGBA, non-interlaced PNG that rsvg-convert writes."""
    pos, chunks = 8, []
    width = height = 0
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour_type, interlace) == (8, 6, 0)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            up_left = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[x] = (line[x] + predictor) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


def nearest(colours, rgb):
    """Index of the closest colour, weighted as the eye sees differences."""
    def distance(colour):
        mean_red = (colour[0] + rgb[0]) / 2
        dr, dg, db = (a - b for a, b in zip(colour, rgb))
        return (2 + mean_red / 256) * dr * dr + 4 * dg * dg + (3 - mean_red / 256) * db * db
    return min(range(len(colours)), key=lambda i: distance(colours[i]))


def write_xpm(rows, path):
    colours = palette()
    symbols = "abcdefghijklmno"
    lines = []
    for row in rows:
        lines.append("".join(" " if a < 128 else symbols[nearest(colours, (r, g, b))]
                             for r, g, b, a in row))
    used = sorted({c for line in lines for c in line} - {" "})
    header = [f'"{len(rows[0])} {len(rows)} {len(used) + 1} 1",', '"  c None",']
    header += [f'"{s} c #{"%02X%02X%02X" % colours[symbols.index(s)]}",' for s in used]
    body = [f'"{line}",' for line in lines]
    body[-1] = body[-1].rstrip(",")
    text = "/* XPM */\n/* Trevane's window icon, made by scripts/render_icons.py from trevane.svg. */\n"
    text += "static const char *trevane_xpm[] = {\n" + "\n".join(header + body) + "\n};\n"
    path.write_text(text)


def main():
    for size in PNG_SIZES:
        (ICONS / f"trevane-{size}.png").write_bytes(render_png(size))
    write_xpm(decode_rgba(render_png(32)), ICONS / "trevane.xpm")


if __name__ == "__main__":
    main()

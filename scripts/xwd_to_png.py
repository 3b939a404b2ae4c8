#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Trevane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Converts the X dump that Xvfb keeps of its screen (-fbdir) to PNG, with the
# standard library alone, so that scripts/clean-install needs no image tool.
#
#   xwd_to_png.py Xvfb_screen0 OUT.png
import struct
import sys
import zlib

HEADER_FIELDS = 25  # CARD32 fields of an XWD version 7 header, big-endian
COLOR_ENTRY_BYTES = 12


def read_xwd(path):
    with open(path, "rb") as dump:
        data = dump.read()
    header = struct.unpack(">%dI" % HEADER_FIELDS, data[: 4 * HEADER_FIELDS])
    header_size, version = header[0], header[1]
    width, height = header[4], header[5]
    byte_order, bits_per_pixel, bytes_per_line = header[7], header[11], header[12]
    masks = header[14:17]
    ncolors = header[19]
    if version != 7 or bits_per_pixel != 32:
        raise SystemExit(f"{path}: only 32-bit XWD version 7 dumps are read here")
    start = header_size + ncolors * COLOR_ENTRY_BYTES
    # Each channel is one byte of the 32-bit pixel; its place follows from
    # its mask and the pixel's byte order (0 = least significant first).
    places = []
    for mask in masks:
        shift = (mask & -mask).bit_length() - 1
        places.append(shift // 8 if byte_order == 0 else 3 - shift // 8)
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line : start + y * bytes_per_line + 4 * width]
        rgb = bytearray(3 * width)
        for channel, place in enumerate(places):
            rgb[channel::3] = line[place::4]
        rows.append(b"\x00" + bytes(rgb))
    return width, height, b"".join(rows)


def write_png(path, width, height, raw):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n")
        png.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        png.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        png.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit("usage: xwd_to_png.py XWD_FILE OUT.png")
    write_png(sys.argv[2], *read_xwd(sys.argv[1]))

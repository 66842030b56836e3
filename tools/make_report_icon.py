#!/usr/bin/env python3
"""Writes data/Images/Shortcut.ico, the icon of the pages the program writes
(the interpretation report): a chart wheel in the program's colours, drawn at
16, 32 and 48 pixels. Deterministic: the same file on every run."""
import math
import struct
import sys
import zlib
from pathlib import Path

INK = (153, 0, 119, 255)
RING = (255, 255, 221, 255)


def pixel(size, x, y):
    c = (size - 1) / 2
    r = math.hypot(x - c, y - c) / (size / 2)
    angle = math.degrees(math.atan2(y - c, x - c)) % 30
    if 0.86 <= r <= 1.0:
        return INK
    if 0.66 <= r < 0.86:
        return INK if angle < 30 * 0.08 or angle > 30 * 0.92 else RING
    if 0.6 <= r < 0.66:
        return INK
    if r < 0.6 and (abs(x - c) < size / 28 + 0.5 or abs(y - c) < size / 28 + 0.5):
        return INK
    return (0, 0, 0, 0)


def png(size):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(size, x, y)) for x in range(size)) for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data/Images/Shortcut.ico"
    images = [png(s) for s in (16, 32, 48)]
    offset = 6 + 16 * len(images)
    entries = b""
    for s, data in zip((16, 32, 48), images):
        entries += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out.write_bytes(struct.pack("<HHH", 0, 1, len(images)) + entries + b"".join(images))


if __name__ == "__main__":
    main()

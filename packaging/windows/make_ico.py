#!/usr/bin/env python3
"""Writes miarowid.ico beside this script from ui/resources/miarowid.png.

The icon holds one classic image, a 4-bit (16-colour) bitmap with its transparency mask, which
every Windows version and resource compiler reads. Run it again after the PNG changes; a test
checks that the two still show the same picture. Standard library only.
"""
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def read_png(path):
    """Returns (width, height, palette of (r, g, b, a), rows of palette indices)."""
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos, idat, palette, alpha = 8, b"", [], b""
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i : i + 3]) for i in range(0, length, 3)]
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
    if colour != 3 or depth not in (1, 2, 4, 8) or interlace or len(palette) > 16:
        sys.exit(f"{path}: needs a non-interlaced PNG of at most 16 palette colours")
    if width > 256 or height > 256:
        sys.exit(f"{path}: {width} x {height} is larger than an icon holds")
    palette = [p + ((alpha[i] if i < len(alpha) else 255),) for i, p in enumerate(palette)]

    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = line[i - 1] if i else 0
            up = previous[i]
            corner = previous[i - 1] if i else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = bytes(line)
        per_byte = 8 // depth
        rows.append(
            [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1) for x in range(width)]
        )
    return width, height, palette, rows


def write_ico(path, width, height, palette, rows):
    # A transparent pixel is masked out and drawn black, as Windows expects of a masked icon.
    colours = [(0, 0, 0) if a < 128 else (r, g, b) for r, g, b, a in palette]
    colours += [(0, 0, 0)] * (16 - len(colours))
    xor_stride = ((width * 4 + 31) // 32) * 4
    and_stride = ((width + 31) // 32) * 4
    xor_rows, and_rows = [], []
    for row in reversed(rows):  # bitmaps run bottom-up
        line, mask = bytearray(xor_stride), bytearray(and_stride)
        for x, index in enumerate(row):
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
            if palette[index][3] < 128:
                mask[x // 8] |= 0x80 >> (x % 8)
        xor_rows.append(bytes(line))
        and_rows.append(bytes(mask))
    pixels = b"".join(xor_rows) + b"".join(and_rows)
    # BITMAPINFOHEADER: the height counts the colour bitmap and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0, len(pixels), 0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    image = header + table + pixels
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4, len(image), 6 + 16)
    path.write_bytes(directory + entry + image)


if __name__ == "__main__":
    png = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else HERE / "../../ui/resources/miarowid.png"
    ico = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else HERE / "miarowid.ico"
    write_ico(ico, *read_png(png))

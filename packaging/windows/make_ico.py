#!/usr/bin/env python3
"""Writes miarowid.ico beside this script from ui/resources/miarowid.png and icons/miarowid-N.png.

The icon holds the classic image, a 4-bit (16-colour) 32 x 32 bitmap with its transparency mask,
which every Windows version and resource compiler reads and which is the window's own icon, and
true-colour images of 16, 24 and 48 px (32-bit bitmaps with alpha) and 256 px (PNG, as Windows
stores its large images) for Explorer's views, the Start menu and scaled taskbars. Run it again
after the PNGs change (ui/resources/make_icon.sh does); a test checks that the icon still shows
the PNGs' pictures. Standard library only.
"""
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def read_png(path):
    """Returns (width, height, palette of (r, g, b, a), rows of palette indices) for a palette
    PNG, or (width, height, None, rows of (r, g, b, a)) for an 8-bit RGBA one."""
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
    rgba = colour == 6 and depth == 8 and not interlace
    if not rgba and (colour != 3 or depth not in (1, 2, 4, 8) or interlace or len(palette) > 16):
        sys.exit(f"{path}: needs a non-interlaced PNG of at most 16 palette colours, or 8-bit RGBA")
    if rgba:
        depth = 32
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
            back = 4 if rgba else 1  # the filters look one pixel back, or one byte
            left = line[i - back] if i >= back else 0
            up = previous[i]
            corner = previous[i - back] if i >= back else 0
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
        if rgba:
            rows.append([tuple(line[x * 4 : x * 4 + 4]) for x in range(width)])
            continue
        per_byte = 8 // depth
        rows.append(
            [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1) for x in range(width)]
        )
    return width, height, (None if rgba else palette), rows


def classic_image(width, height, palette, rows):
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
    return 16, 4, header + table + pixels


def true_colour_image(width, height, rows):
    # A 32-bit bitmap carries its alpha; the mask still follows it, set where nothing is drawn.
    and_stride = ((width + 31) // 32) * 4
    colour, masks = [], []
    for row in reversed(rows):
        mask = bytearray(and_stride)
        for x, (r, g, b, a) in enumerate(row):
            colour.append(bytes((b, g, r, a)))
            if a == 0:
                mask[x // 8] |= 0x80 >> (x % 8)
        masks.append(bytes(mask))
    pixels = b"".join(colour) + b"".join(masks)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, len(pixels), 0, 0, 0, 0)
    return 0, 32, header + pixels


def write_ico(path, images):
    """images: (width, height, colour count, bits per pixel, image bytes), in directory order."""
    offset = 6 + 16 * len(images)
    directory, data = struct.pack("<HHH", 0, 1, len(images)), b""
    for width, height, colours, bits, image in images:
        directory += struct.pack(
            "<BBBBHHII", width % 256, height % 256, colours, 0, 1, bits, len(image), offset + len(data)
        )
        data += image
    path.write_bytes(directory + data)


if __name__ == "__main__":
    resources = HERE / "../../ui/resources"
    images = []
    width, height, palette, rows = read_png(resources / "miarowid.png")
    images.append((width, height) + classic_image(width, height, palette, rows))
    for size in (16, 24, 48, 256):
        png = resources / "icons" / f"miarowid-{size}.png"
        width, height, palette, rows = read_png(png)
        if palette is not None or (width, height) != (size, size):
            sys.exit(f"{png}: needs an 8-bit RGBA image of {size} x {size}")
        if size == 256:
            images.append((size, size, 0, 32, png.read_bytes()))  # stored as PNG, as Windows does
        else:
            images.append((size, size) + true_colour_image(width, height, rows))
    write_ico(HERE / "miarowid.ico", images)

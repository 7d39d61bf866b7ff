#!/usr/bin/env python3
"""Draws the program's icon: a light-grey chart grid with white grid lines, crossed by one red
and one black wave. Writes the 32 x 32 16-colour PNG the window uses and a scalable SVG of the
same picture for the desktop's menus, and the Windows program's icon file: the 32 x 32 picture
and the same enlarged pixel for pixel to 64, 128 and 256, each as PNG. Run from the repository
root after changing the picture."""
import math
import struct
import zlib

# The 16 colours of the classic VGA palette; the icon uses four of them.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, GREY, DARK_GREY, RED, WHITE = 0, 7, 8, 9, 15
SIZE = 32
GRID = 6  # grid lines at 1, 7, 13, 19, 25, 31


def red_wave(x):
    return 15.5 - 10 * math.sin(2 * math.pi * x / 26)


def black_wave(x):
    return 15.5 - 12 * math.exp(-x / 30) * math.sin(2 * math.pi * (x - 7) / 18)


def pixels():
    rows = [[GREY] * SIZE for _ in range(SIZE)]
    for i in range(SIZE):
        for line in range(1, SIZE, GRID):
            rows[line][i] = WHITE
            rows[i][line] = WHITE
    for i in range(SIZE):
        rows[0][i] = rows[SIZE - 1][i] = rows[i][0] = rows[i][SIZE - 1] = DARK_GREY
    for wave, colour in ((black_wave, BLACK), (red_wave, RED)):
        for step in range(2 * (SIZE - 2)):
            x = 1 + step / 2
            y = wave(x)
            for dy in (-0.5, 0.5):
                row = min(SIZE - 2, max(1, int(round(y + dy))))
                rows[row][int(x)] = colour
    return rows


# The sizes of the Windows icon, each a whole multiple of the picture.
ICON_SIZES = (32, 64, 128, 256)


def enlarged(rows, factor):
    return [[colour for colour in row for _ in range(factor)] for row in rows for _ in range(factor)]


def png(rows):
    size = len(rows)
    raw = b"".join(
        b"\0" + bytes((row[i] << 4) | row[i + 1] for i in range(0, size, 2)) for row in rows
    )

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    palette = b"".join(bytes(c) for c in PALETTE)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(rows):
    images = [png(enlarged(rows, size // SIZE)) for size in ICON_SIZES]
    offset = 6 + 16 * len(images)
    directory = b""
    for size, image in zip(ICON_SIZES, images):
        # A width or height of 256 is written as 0; 1 plane, 32 bits: the PNG says the rest.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(image),
                                 offset)
        offset += len(image)
    return struct.pack("<HHH", 0, 1, len(images)) + directory + b"".join(images)


def svg():
    def path(wave):
        points = [f"{1 + s / 4:.2f} {wave(1 + s / 4):.2f}" for s in range(4 * (SIZE - 2) + 1)]
        return "M" + " L".join(points)

    grid = "".join(
        f'<path d="M{line + 0.5} 1V31M1 {line + 0.5}H31"/>' for line in range(1, SIZE, GRID)
    )
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 32 32">
<rect x="0.5" y="0.5" width="31" height="31" fill="#c0c0c0" stroke="#808080"/>
<g stroke="#ffffff" stroke-width="1">{grid}</g>
<path fill="none" stroke-width="1.6" stroke-linecap="round" stroke="#000000" d="{path(black_wave)}"/>
<path fill="none" stroke-width="1.6" stroke-linecap="round" stroke="#ff0000" d="{path(red_wave)}"/>
</svg>
"""


if __name__ == "__main__":
    with open("assets/icons/wavedemo.png", "wb") as out:
        out.write(png(pixels()))
    with open("assets/icons/wavedemo.ico", "wb") as out:
        out.write(ico(pixels()))
    with open("assets/icons/wavedemo.svg", "w") as out:
        out.write(svg())

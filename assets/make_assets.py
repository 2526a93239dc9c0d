#!/usr/bin/env python3
"""Draws the program's pictures and writes them in the forms the builds need.

Writes, beside this script: corvane.ico (the icon group), hand.cur (the link's pointer),
snowflake.bmp and tree.bmp (the holiday pictures), and the same two holiday pictures as
C++ arrays in src/render/holiday_pictures.{h,cpp}, so the simulated platform and the tests
draw exactly the pixels the Windows program carries.

Standard library only, and deterministic: running it again gives the same bytes. Given a
folder (make_assets.py FOLDER), it writes all six files there instead, so that a test can
compare them with the committed ones.
"""

import math
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
RENDER = HERE.parent / "src" / "render"

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
CYAN = (0, 255, 255)

# The standard 16-colour palette, which every display of the era could show exactly.
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
PALETTE_2 = [BLACK, WHITE]

SNOWFLAKE_SIDE = 32
TREE_WIDTH, TREE_HEIGHT = 64, 85
HAND_HOT_SPOT = (9, 1)


# --- Drawing on grids of pixels: rows top-down, a pixel is (r, g, b) or None (transparent)

def canvas(width, height, fill):
    return [[fill] * width for _ in range(height)]


def plot(grid, x, y, colour):
    if 0 <= y < len(grid) and 0 <= x < len(grid[0]):
        grid[y][x] = colour


def line(grid, x1, y1, x2, y2, colour):
    """A one-pixel line with both end pixels, stepping along its longer axis."""
    steps = max(abs(x2 - x1), abs(y2 - y1))
    for i in range(steps + 1):
        t = i / steps if steps else 0.0
        plot(grid, math.floor(x1 + (x2 - x1) * t + 0.5), math.floor(y1 + (y2 - y1) * t + 0.5),
             colour)


def mirrored_line(grid, x1, y1, x2, y2, colour):
    """A segment and its images in the picture's vertical and horizontal centre lines,
    as the screensaver draws its figures."""
    right, bottom = len(grid[0]) - 1, len(grid) - 1
    for fx in (False, True):
        for fy in (False, True):
            line(grid,
                 right - x1 if fx else x1, bottom - y1 if fy else y1,
                 right - x2 if fx else x2, bottom - y2 if fy else y2, colour)


def from_art(rows, colours):
    """A picture drawn as text: each character names its pixel's colour."""
    width = max(len(r) for r in rows)
    return [[colours[ch] for ch in r.ljust(width)] for r in rows]


# --- The pictures

def icon_picture(side, colours):
    """The program's figure: nested diamonds in the screensaver's colours with a web of
    strands between them, each drawn once and mirrored into all four quadrants, on a black
    tile with rounded corners."""
    grid = canvas(side, side, BLACK)
    corner = side // 8
    for y in range(side):
        for x in range(side):
            dx = max(corner - x, x - (side - 1 - corner), 0)
            dy = max(corner - y, y - (side - 1 - corner), 0)
            if dx * dx + dy * dy > corner * corner:
                grid[y][x] = None
    centre = side // 2 - 1
    rings = 4 if side >= 32 else 2
    step = (centre - 1) // rings
    for i in range(rings):
        r = step * (i + 1)
        colour = colours[i % len(colours)]
        mirrored_line(grid, centre - r, centre, centre, centre - r, colour)
    # Strands from the corners of the tile to the outer diamond.
    strand = colours[-1]
    outer = step * rings
    mirrored_line(grid, corner, corner, centre - outer // 2, centre - outer // 2, strand)
    if side >= 32:  # a small tile has room for the diagonal only
        mirrored_line(grid, 1, centre - outer // 2, centre - outer // 2, 1, strand)
    return grid


HAND_ART = [
    "",
    "         XX",
    "        X..X",
    "        X..X",
    "        X..X",
    "        X..X",
    "        X..XXX",
    "        X..X..XXX",
    "        X..X..X..X",
    "        X..X..X..XXX",
    "        X..X..X..X..X",
    "  XX    X..X..X..X..X",
    " X..X   X...........X",
    " X...X  X...........X",
    "  X...X X...........X",
    "   X...XX...........X",
    "    X...............X",
    "     X..............X",
    "      X.............X",
    "       X...........X",
    "       X...........X",
    "        X.........X",
    "        X.........X",
    "        XXXXXXXXXXX",
]


def hand_picture():
    """A pointing hand, black outline and white fill, the index finger's tip on the hot
    spot."""
    art = from_art(HAND_ART, {" ": None, "X": BLACK, ".": WHITE})
    grid = canvas(32, 32, None)
    for y, row in enumerate(art):
        for x, colour in enumerate(row):
            grid[y][x] = colour
    hx, hy = HAND_HOT_SPOT
    assert grid[hy][hx] is not None and grid[hy - 1][hx] is None, "hot spot off the tip"
    return grid


def snowflake_picture():
    """A white six-armed flake, each arm with two side branches, tipped with cyan."""
    side = SNOWFLAKE_SIDE
    grid = canvas(side, side, BLACK)
    cx = cy = side // 2 - 0.5
    arm = 13.0
    tips = []
    for k in range(6):
        a = math.pi / 2 + k * math.pi / 3
        ex, ey = cx + arm * math.cos(a), cy - arm * math.sin(a)
        line(grid, round(cx), round(cy), round(ex), round(ey), WHITE)
        tips.append((ex, ey))
        for along, length in ((0.45, 4.0), (0.7, 3.0)):
            bx, by = cx + arm * along * math.cos(a), cy - arm * along * math.sin(a)
            for turn in (-math.pi / 3, math.pi / 3):
                b = a + turn
                tx, ty = bx + length * math.cos(b), by - length * math.sin(b)
                line(grid, round(bx), round(by), round(tx), round(ty), WHITE)
                if along > 0.5:
                    tips.append((tx, ty))
    for tx, ty in tips:
        plot(grid, round(tx), round(ty), CYAN)
    return grid


def inside_polygon(x, y, points):
    inside = False
    for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            inside = not inside
    return inside


def tree_picture():
    """An evergreen in three tiers on a brown trunk, a star on top and a few baubles."""
    w, h = TREE_WIDTH, TREE_HEIGHT
    grid = canvas(w, h, BLACK)
    centre = w / 2 - 0.5
    light, dark = (34, 139, 34), (0, 100, 0)
    trunk_top = 73
    for x in range(27, 37):
        for y in range(trunk_top, h):
            grid[y][x] = (101, 67, 33) if x < 34 else (80, 50, 25)
    # Each tier widens downwards, lit from the left.
    tiers = [(8, 30, 13), (20, 50, 22), (35, trunk_top + 1, 31)]
    for top, bottom, half_width in tiers:
        for y in range(top, bottom):
            reach = 1 + (half_width - 1) * (y - top) / (bottom - 1 - top)
            for x in range(w):
                offset = x - centre
                if abs(offset) > reach:
                    continue
                grid[y][x] = light if offset < 0 else dark
    star = []
    for k in range(10):
        r = 5.5 if k % 2 == 0 else 2.3
        a = math.pi / 2 + k * math.pi / 5
        star.append((centre + r * math.cos(a), 5.5 - r * math.sin(a)))
    for y in range(12):
        for x in range(w):
            if inside_polygon(x + 0.5, y + 0.5, star):
                grid[y][x] = (255, 215, 0)
    baubles = [((220, 20, 60), [(27, 22), (40, 40), (22, 56), (45, 64), (31, 47)]),
               ((255, 200, 0), [(36, 27), (24, 42), (37, 56), (20, 67), (33, 66)]),
               ((30, 144, 255), [(31, 33), (44, 50), (28, 60), (40, 68), (15, 64)])]
    for colour, places in baubles:
        for x, y in places:
            for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
                plot(grid, x + dx, y + dy, colour)
            plot(grid, x - 1, y - 1, WHITE)  # a glint
    return grid


# --- File formats

def rows_bottom_up(grid):
    return list(reversed(grid))


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def pack_bits(values, bits):
    """Packs small numbers into bytes, most significant bits first, each row padded to
    whole 32-bit words as Windows bitmaps require."""
    per_byte = 8 // bits
    out = bytearray()
    for i in range(0, len(values), per_byte):
        byte = 0
        for j, v in enumerate(values[i:i + per_byte]):
            byte |= v << (8 - bits * (j + 1))
        out.append(byte)
    return pad4(bytes(out))


def nearest(palette, colour):
    return min(range(len(palette)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(palette[i], colour)))


def bitmap_info(width, height, bits, colours):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 0, 0, colours, 0)


def icon_image(grid, palette):
    """One image of an icon or cursor resource: the header (twice the height, for the
    colour rows and the mask), the palette, the colour rows and the transparency mask."""
    width, height = len(grid[0]), len(grid)
    bits = 1 if len(palette) == 2 else 4
    data = bytearray(bitmap_info(width, 2 * height, bits, len(palette)))
    for r, g, b in palette:
        data += struct.pack("<BBBB", b, g, r, 0)
    for row in rows_bottom_up(grid):
        data += pack_bits([0 if p is None else nearest(palette, p) for p in row], bits)
    for row in rows_bottom_up(grid):
        data += pack_bits([1 if p is None else 0 for p in row], 1)
    return bytes(data)


def icon_file(images, kind, hot_spots=None):
    """An .ico (kind 1) or .cur (kind 2) file: the directory, then the images."""
    head = struct.pack("<HHH", 0, kind, len(images))
    offset = len(head) + 16 * len(images)
    entries, bodies = b"", b""
    for i, (grid, palette, data) in enumerate(images):
        width, height = len(grid[0]), len(grid)
        if kind == 2:
            field1, field2 = hot_spots[i]
        else:
            field1, field2 = 1, 1 if len(palette) == 2 else 4
        colour_count = len(palette) if len(palette) < 256 else 0
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, colour_count, 0,
                               field1, field2, len(data), offset)
        bodies += data
        offset += len(data)
    return head + entries + bodies


def bmp_file(grid):
    """A 24-bit Windows bitmap."""
    width, height = len(grid[0]), len(grid)
    pixels = bytearray()
    for row in rows_bottom_up(grid):
        pixels += pad4(b"".join(struct.pack("<BBB", b, g, r) for r, g, b in row))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835,
                       0, 0)
    offset = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + info + pixels


# --- The C++ copy of the holiday pictures

CPP_HEADER = """\
#pragma once

// Generated by assets/make_assets.py from the same drawing as snowflake.bmp and tree.bmp.

#include "common/image.h"

namespace corvane {

inline constexpr int kSnowflakeSide = %d;
inline constexpr int kTreeWidth = %d;
inline constexpr int kTreeHeight = %d;

// The falling flake (a white flake with a few cyan pixels on black, so that an OR onto the
// screen leaves the flake's surroundings alone) and the evergreen tree.
const Image& snowflake_picture();
const Image& tree_picture();

}  // namespace corvane
"""

CPP_SOURCE = """\
// Generated by assets/make_assets.py; run it again instead of editing this file.

#include "render/holiday_pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace corvane {

namespace {

// Pixels as 0x00RRGGBB, rows top-down, as an Image stores them.
%s

%s

template <std::size_t N>
Image picture(int width, int height, const std::array<std::uint32_t, N>& pixels) {
    Image image(width, height);
    std::copy(pixels.begin(), pixels.end(), image.pixels());
    return image;
}

}  // namespace

const Image& snowflake_picture() {
    static const Image image = picture(kSnowflakeSide, kSnowflakeSide, kSnowflake);
    return image;
}

const Image& tree_picture() {
    static const Image image = picture(kTreeWidth, kTreeHeight, kTree);
    return image;
}

}  // namespace corvane
"""


def cpp_array(name, grid):
    values = ["0x%06X" % ((r << 16) | (g << 8) | b) for row in grid for r, g, b in row]
    per_line = 9
    lines = ["    " + ", ".join(values[i:i + per_line]) + ","
             for i in range(0, len(values), per_line)]
    return "constexpr std::array<std::uint32_t, %d> %s = {\n%s\n};" % (
        len(values), name, "\n".join(lines))


def main(argv):
    assets, render = (HERE, RENDER) if len(argv) < 2 else (pathlib.Path(argv[1]),) * 2
    icon_colours = [PALETTE_16[i] for i in (14, 13, 11, 10, 9, 15)]
    icon_images = [
        icon_picture(32, [WHITE]),
        icon_picture(32, icon_colours),
        icon_picture(16, icon_colours),
    ]
    palettes = [PALETTE_2, PALETTE_16, PALETTE_16]
    ico = icon_file([(g, p, icon_image(g, p)) for g, p in zip(icon_images, palettes)], 1)
    hand = hand_picture()
    cur = icon_file([(hand, PALETTE_2, icon_image(hand, PALETTE_2))], 2, [HAND_HOT_SPOT])
    flake, tree = snowflake_picture(), tree_picture()

    (assets / "corvane.ico").write_bytes(ico)
    (assets / "hand.cur").write_bytes(cur)
    (assets / "snowflake.bmp").write_bytes(bmp_file(flake))
    (assets / "tree.bmp").write_bytes(bmp_file(tree))
    (render / "holiday_pictures.h").write_text(
        CPP_HEADER % (SNOWFLAKE_SIDE, TREE_WIDTH, TREE_HEIGHT), newline="\n")
    (render / "holiday_pictures.cpp").write_text(
        CPP_SOURCE % (cpp_array("kSnowflake", flake), cpp_array("kTree", tree)), newline="\n")


if __name__ == "__main__":
    main(sys.argv)

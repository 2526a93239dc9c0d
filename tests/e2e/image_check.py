#!/usr/bin/env python3
"""Pixel checks on screenshots for the end-to-end tests (standard library only).

    image_check.py lit SHOT                      fraction of lit pixels
    image_check.py symmetry SHOT                 fractions of lit pixels with a pixel of the same
                                                 colour at their mirror image across the vertical
                                                 and the horizontal centre line
    image_check.py pixel SHOT X Y                "R G B" of one pixel
    image_check.py changed SHOT1 SHOT2 [L T R B] fraction of pixels that differ, outside
                                                 the rectangle when one is given
    image_check.py share SHOT L T R B R G B      fraction of the rectangle in exactly that colour
    image_check.py stamps SHOT PICTURE           how many places show the picture whole: at least
                                                 90% of its pixels that are not black have all
                                                 their bits lit there (a copy, or an OR onto the
                                                 pattern as the snowflakes are drawn)
"""
import subprocess
import sys

CONVERT = "/usr/bin/convert"  # the real ImageMagick, whatever else is on the PATH
LIT = 40  # a channel above this counts as drawn on the black screensaver
NEAR = 2  # mirror images may land a pixel or two apart after rounding
SAME = 8  # and a channel of the mirror's colour may differ a little


class Shot:
    def __init__(self, path):
        data = subprocess.run([CONVERT, path, "-depth", "8", "ppm:-"], check=True,
                              stdout=subprocess.PIPE).stdout
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maximum
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        self.width, self.height = int(fields[1]), int(fields[2])
        self.rgb = data[pos + 1:]

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def lit(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height and max(self.at(x, y)) > LIT


def lit_fraction(shot, step=2):
    total = lit = 0
    for y in range(0, shot.height, step):
        for x in range(0, shot.width, step):
            total += 1
            lit += shot.lit(x, y)
    return lit / total


def similar(a, b):
    return all(abs(x - y) <= SAME for x, y in zip(a, b))


def symmetry(shot, step=3):
    """Shares of lit pixels that have a pixel of the same colour near their mirror image."""
    lit = across_vertical = across_horizontal = 0
    w, h = shot.width, shot.height

    def matched(colour, points):
        return any(0 <= x < w and 0 <= y < h and similar(colour, shot.at(x, y)) for x, y in points)

    for y in range(0, h, step):
        for x in range(0, w, step):
            if not shot.lit(x, y):
                continue
            lit += 1
            colour = shot.at(x, y)
            mx, my = w - 1 - x, h - 1 - y
            near = [(d, e) for d in range(-NEAR, NEAR + 1) for e in (-1, 0, 1)]
            across_vertical += matched(colour, [(mx + d, y + e) for d, e in near])
            across_horizontal += matched(colour, [(x + e, my + d) for d, e in near])
    if lit == 0:
        return 0.0, 0.0
    return across_vertical / lit, across_horizontal / lit


def changed(a, b, exclude=None):
    total = differ = 0
    for y in range(0, a.height, 2):
        for x in range(0, a.width, 2):
            if exclude and exclude[0] <= x < exclude[2] and exclude[1] <= y < exclude[3]:
                continue
            total += 1
            differ += a.at(x, y) != b.at(x, y)
    return differ / max(total, 1)


def share(shot, rect, color):
    left, top, right, bottom = rect
    total = same = 0
    for y in range(top, bottom):
        for x in range(left, right):
            total += 1
            same += shot.at(x, y) == color
    return same / max(total, 1)


STAMP_SHARE = 0.9  # later figures may cover a little of a picture


def stamps(shot, picture):
    """Places (left, top) where the picture shows, anchored on its first lit pixel."""
    marks = [(x, y, picture.at(x, y)) for y in range(picture.height)
             for x in range(picture.width) if any(picture.at(x, y))]
    if not marks:
        return []
    allowed = len(marks) - int(STAMP_SHARE * len(marks))
    ax, ay, anchor = marks[0]

    def shows(screen, mark):
        return all(s & m == m for s, m in zip(screen, mark))

    found = []
    for top in range(0, shot.height - picture.height + 1):
        for left in range(0, shot.width - picture.width + 1):
            if not shows(shot.at(left + ax, top + ay), anchor):
                continue
            # A picture of plain areas also shows, nearly, a pixel or two away: one place.
            if any(abs(left - l) < picture.width // 2 and abs(top - t) < picture.height // 2
                   for l, t in found):
                continue
            missing = 0
            for x, y, mark in marks:
                if not shows(shot.at(left + x, top + y), mark):
                    missing += 1
                    if missing > allowed:
                        break
            else:
                found.append((left, top))
    return found


def main(argv):
    command = argv[1]
    if command == "lit":
        print(f"{lit_fraction(Shot(argv[2])):.4f}")
    elif command == "symmetry":
        v, h = symmetry(Shot(argv[2]))
        print(f"{v:.4f} {h:.4f}")
    elif command == "pixel":
        print(*Shot(argv[2]).at(int(argv[3]), int(argv[4])))
    elif command == "changed":
        rect = tuple(int(v) for v in argv[4:8]) if len(argv) >= 8 else None
        print(f"{changed(Shot(argv[2]), Shot(argv[3]), rect):.4f}")
    elif command == "share":
        values = [int(v) for v in argv[3:10]]
        print(f"{share(Shot(argv[2]), values[:4], tuple(values[4:])):.4f}")
    elif command == "stamps":
        print(len(stamps(Shot(argv[2]), Shot(argv[3]))))
    else:
        sys.exit(f"unknown check {command}")


if __name__ == "__main__":
    main(sys.argv)

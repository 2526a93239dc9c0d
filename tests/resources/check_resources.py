#!/usr/bin/env python3
"""Checks what the built corvane+.scr carries: the version block, string 1 (the name the
Display control panel lists), the icon group's three images, the hand pointer, and that it
needs no DLL beyond those every Windows has."""
import re
import struct
import subprocess
import sys
from pathlib import Path

SKIP = 77


def resource(scr, *selector):
    return subprocess.run(["wrestool", "-x", "--raw", *selector, scr],
                          check=True, capture_output=True).stdout


def version_nodes(data, offset=0, end=None, path=()):
    """Walks the version block's tree of nodes: (path of keys, text value) for each."""
    end = len(data) if end is None else end
    while offset + 6 <= end:
        length, value_length, is_text = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            break
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        value_size = value_length * 2 if is_text else value_length
        value = data[value_start:value_start + value_size]
        if is_text:
            yield path + (key,), value.decode("utf-16-le").rstrip("\0")
        children = (value_start + value_size + 3) & ~3
        yield from version_nodes(data, children, offset + length, path + (key,))
        offset = (offset + length + 3) & ~3


def icon_images(group):
    # GRPICONDIR: reserved, type, count; then 14-byte entries: width, height, colours, ...
    _, kind, count = struct.unpack_from("<HHH", group)
    images = []
    for i in range(count):
        width, height, colours, _, _, bits = struct.unpack_from("<BBBBHH", group, 6 + 14 * i)
        images.append((width or 256, height or 256, colours, bits))
    return kind, images


def main():
    scr = sys.argv[1]
    if not Path(scr).is_file():
        print(f"no program at {scr} (build the windows preset first)")
        return SKIP
    failures = []

    def check(what, ok):
        print(("ok   " if ok else "FAIL ") + what)
        if not ok:
            failures.append(what)

    version = resource(scr, "--type=16")
    fixed = version.find(struct.pack("<I", 0xFEEF04BD))
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", version, fixed + 8)
    check("file version 1.5.0.30", (file_ms, file_ls) == (0x00010005, 0x0000001E))
    check("product version 1.5.0.30", (product_ms, product_ls) == (0x00010005, 0x0000001E))
    block_path = ("VS_VERSION_INFO", "StringFileInfo", "040904B0")
    strings = {path[-1]: text for path, text in version_nodes(version) if path[:-1] == block_path}
    check("U.S. English Unicode block", bool(strings))
    for key, value in [("Comments", "Free screensaver"),
                       ("FileDescription", "Screensaver executable"),
                       ("FileVersion", "1.05.0030"), ("ProductVersion", "1.05.0030"),
                       ("ProductName", "Corvane Vuzi"), ("InternalName", "corvane+"),
                       ("OriginalFilename", "corvane+.scr")]:
        check(f'{key} is "{value}"', strings.get(key) == value)

    # String 1 is the second entry of string block 1: a length, then UTF-16 characters.
    block = resource(scr, "--type=6", "--name=1")
    (length0,) = struct.unpack_from("<H", block, 0)
    (length1,) = struct.unpack_from("<H", block, 2 + 2 * length0)
    start = 4 + 2 * length0
    check('string 1 is "Corvane Vuzi"',
          block[start:start + 2 * length1].decode("utf-16-le") == "Corvane Vuzi")

    kind, images = icon_images(resource(scr, "--type=14"))
    check("an icon group", kind == 1)
    check("three icon images: 32x32 2 colours, 32x32 16 colours, 16x16 16 colours",
          sorted(images) == sorted([(32, 32, 2, 1), (32, 32, 16, 4), (16, 16, 16, 4)]))

    cursor = resource(scr, "--type=1")
    hot_x, hot_y = struct.unpack_from("<HH", cursor, 0)
    header_width, header_height = struct.unpack_from("<ii", cursor, 8)
    check("hand pointer 32x32 with hot spot 9, 1",
          (hot_x, hot_y, header_width, header_height) == (9, 1, 32, 64))

    dump = subprocess.run(["i686-w64-mingw32-objdump", "-p", scr], check=True,
                          capture_output=True, text=True).stdout
    dlls = {d.lower() for d in re.findall(r"DLL Name: (\S+)", dump)}
    system = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "shell32.dll",
              "ole32.dll", "oleaut32.dll", "comctl32.dll", "msvcrt.dll", "uxtheme.dll",
              "atl.dll"}
    check(f"only system DLLs ({', '.join(sorted(dlls))})", dlls <= system)

    print("resources: " + ("all checks passed" if not failures else f"{len(failures)} failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (corpus/NAME/) beside this script.

The seeds reach every rule of each reader at once, so that fuzzing spends its time on
damaged variants instead of rediscovering the formats: for the settings file every colour
scheme with every draw style, with and without the automatic change, each scheme's reading
threshold and the values either side of it, every holiday line and density edge; for the
command line every mode and the forms of a preview handle; for the registry reader every
status, type, size and termination.
"""
import pathlib
import shutil
import struct

HERE = pathlib.Path(__file__).resolve().parent

# The settings file's codes, as the program writes them.
STYLES = {"lines": 21, "boxes": 29, "crosshatch": 56, "webs": 71, "ellipses": 0}
SCHEMES = {  # code, reading threshold
    "greens": (0x7889, 0x7779),
    "underwater": (0x7461, 0x7381),
    "the_blues": (0x7132, 0x6F04),
    "red_and_gold": (0x6046, 0x5997),
    "holiday_contemporary": (0x5889, 0x5779),
    "holiday_traditional": (0x5461, 0x5381),
    "black_and_white": (0x5132, 0x4F04),
    "starburst": (0x4046, 0x3811),
    "corvane": (0x3553, 0x3072),
    "web_safe": (0x2816, 0x2613),
    "old_school": (0x2537, 0x2356),
    "millions_of_colors": (0x1024, 0x0916),
}
AUTO_CHANGE = 0x0BADBEEF
HOLIDAY_LINES = [1981, 26, 6, 1953]  # neither extra, snowflakes, trees, both
DENSITIES = [0, 1, 50, 99, 100, 101, -1]


def number_line(value):
    return ("-" if value < 0 else " ") + str(abs(value)) + " \r\n"


def settings_seeds():
    seeds = {}
    n = 0
    for scheme, (code, _) in SCHEMES.items():
        for style, style_code in STYLES.items():
            for auto in (False, True):
                first = code ^ style_code ^ (AUTO_CHANGE if auto else 0)
                density = DENSITIES[n % len(DENSITIES)]
                # Half the seeds carry the holiday line, as files written in the season do.
                holiday = [HOLIDAY_LINES[n % 4]] if n % 2 else []
                lines = [first] + holiday + [density]
                name = f"{style}_{scheme}" + ("_auto" if auto else "") + ("_season" if holiday else "")
                seeds[name] = "".join(number_line(v) for v in lines)
                n += 1
    for scheme, (_, threshold) in SCHEMES.items():
        for offset in (0, 1):
            seeds[f"threshold_{scheme}_{offset}"] = number_line(threshold + offset) + number_line(50)
    seeds.update({
        "empty": "",
        "first_line_only": number_line(4145),
        "flag_alone": number_line(AUTO_CHANGE) + number_line(50),
        "highest_without_flag": number_line(0x7889 ^ 71) + number_line(50),
        "lowest_int": number_line(-(2**31)) + number_line(50),
        "highest_int": number_line(2**31 - 1) + number_line(50),
        "beyond_32_bits": " 2147483648 \r\n -2147483649 \r\n 50 \r\n",
        "plus_sign_tabs_and_lf": "+4145\t+1953\n+7\n",
        "not_numbers": "Webs\r\nGreens\r\n 50 \r\n",
        "number_then_letters": " 4145x \r\n 50.5 \r\n 7e1 \r\n",
        "holiday_line_unreadable": " 4145 \r\n snow \r\n 50 \r\n",
        "nul_and_high_bytes": " 4145\x00 \r\n \xff50 \r\n",
    })
    return seeds


def command_line_seeds():
    lines = [
        "", "/s", "/S", "/c", "/c:1234", "/C", "/a", "/p 1234", "/p:1234", "/P 5", "/p",
        "/p \t12\n34 ", "/p -1234", "/p +77", "/p 12.5", "/p 13.5", "/p .5e3", "/p 1e9",
        "/p 2147483647", "/p 2147483648", "/p -2147483649", "/p 1e400", "/p 0x10", "/p e5",
        "/p 1e", "/p 1e+", "/p 2.5E-1", "/p -.5", "/p .", "/p +-1", "/p 12\r34", "/p 0001",
        '"C:\\Program Files\\corvane+.scr" /p 4242', "C:\\WINDOWS\\corvane+.scr /s",
        '  "C:\\no end quote /c', "corvane+.scr\t\t/c:0",
    ]
    return {f"line_{i:02}": line for i, line in enumerate(lines)}


def registry_seeds():
    def answer(status, type_, data):
        return bytes([status]) + struct.pack("<I", type_) + data

    return {
        "text_with_nul": answer(0, 1, b"C:\\Tools\\msinfo32.exe\x00"),
        "text_without_nul": answer(0, 1, b"C:\\Tools"),
        "text_inner_nuls": answer(0, 1, b"ab\x00cd\x00\x00"),
        "text_empty": answer(0, 1, b""),
        "text_only_nul": answer(0, 1, b"\x00"),
        "text_full_buffer": answer(0, 1, b"x" * 1024),
        "text_over_buffer": answer(0, 1, b"x" * 1023 + b"\x00y"),
        "number": answer(0, 4, struct.pack("<I", 0x12345678)),
        "number_zero": answer(0, 4, b"\x00\x00\x00\x00"),
        "number_short": answer(0, 4, b"\x1f\x00"),
        "number_long": answer(0, 4, b"\xff" * 9),
        "number_empty": answer(0, 4, b""),
        "expand_text": answer(0, 2, b"%SystemRoot%\x00"),
        "binary": answer(0, 3, b"\x01\x02"),
        "access_denied": answer(5, 1, b"C:\\x\x00"),
        "more_data": answer(234, 1, b""),
    }


def write(name, seeds):
    folder = HERE / "corpus" / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for seed, content in seeds.items():
        data = content if isinstance(content, bytes) else content.encode("latin-1")
        (folder / seed).write_bytes(data)


if __name__ == "__main__":
    write("settings_reader_fuzz", settings_seeds())
    write("command_line_fuzz", command_line_seeds())
    write("registry_value_fuzz", registry_seeds())

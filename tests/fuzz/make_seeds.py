#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (corpus/NAME/) beside this script.

    make_seeds.py PATH/TO/corvane-sim            writes them
    make_seeds.py PATH/TO/corvane-sim --check    only says whether the corpora are current

The seeds reach every rule of each reader at once, so that fuzzing spends its time on
damaged variants instead of rediscovering the formats: for the settings file every colour
scheme with every draw style, with and without the automatic change, each scheme's reading
threshold and the values either side of it, every holiday line and density edge; for the
command line every mode and the forms of a preview handle; for the registry reader every
status, type, size and termination; for corvane's command line every flag with values
inside, on and beyond its limits, every style and scheme by name; for its environment
window ids and dates well and badly formed, with each of the target's command lines.

The well-formed settings files are the program's own: corvane-sim writes them as the
properties dialog saves them, and lists the schemes' codes and thresholds. Only inputs that
the program never writes are spelled out here.
"""
import filecmp
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent

STYLES = ["lines", "boxes", "crosshatch", "webs"]  # as corvane-sim names them
# The hidden style, which the file does not store: its first line is the scheme's code alone.
HIDDEN_STYLE = "ellipses"
EXTRAS = [[], ["--snowflakes"], ["--trees"], ["--snowflakes", "--trees"]]
DENSITIES = [0, 1, 50, 99, 100, 101, -1]  # 101 and -1 the dialog never saves


def number_line(value):
    return ("-" if value < 0 else " ") + str(abs(value)) + " \r\n"


class Program:
    """corvane-sim's settings files and scheme codes."""

    def __init__(self, path):
        self.path = path

    def run(self, *args):
        return subprocess.run([self.path, *args], check=True, capture_output=True).stdout.decode("latin-1")

    def settings_file(self, *choices, season="out"):
        return self.run("settings-file", *choices, "--season", season)

    def schemes(self):
        """(name, code, threshold) of every scheme, in the program's table order."""
        rows = [line.split() for line in self.run("scheme-codes").splitlines()]
        return [(name, int(code), int(threshold)) for name, code, threshold in rows]


def seed_name(scheme):
    return "millions_of_colors" if scheme == "millions" else scheme.replace("-", "_")


def first_number(text):
    return int(text.split("\r\n")[0])


def settings_seeds(program):
    schemes = list(reversed(program.schemes()))  # the reader's order
    auto_change_code = first_number(program.settings_file("--auto-change")) ^ first_number(
        program.settings_file())
    seeds = {}
    n = 0
    for scheme, code, _ in schemes:
        for style in STYLES + [HIDDEN_STYLE]:
            for auto in (False, True):
                density = DENSITIES[n % len(DENSITIES)]
                # Half the seeds carry the holiday line, as files written in the season do.
                in_season = n % 2 == 1
                choices = ["--style", style if style != HIDDEN_STYLE else STYLES[0],
                           "--scheme", scheme, "--density", str(min(max(density, 0), 100))]
                choices += ["--auto-change"] if auto else []
                choices += EXTRAS[n % 4] if in_season else []
                lines = program.settings_file(*choices, season="in" if in_season else "out")
                lines = lines.split("\r\n")[:-1]
                if style == HIDDEN_STYLE:
                    lines[0] = str(code ^ (auto_change_code if auto else 0))
                lines[-1] = str(density)
                name = f"{style}_{seed_name(scheme)}" + ("_auto" if auto else "") + (
                    "_season" if in_season else "")
                seeds[name] = "".join(number_line(int(v)) for v in lines)
                n += 1
    for scheme, _, threshold in schemes:
        for offset in (0, 1):
            seeds[f"threshold_{seed_name(scheme)}_{offset}"] = number_line(
                threshold + offset) + number_line(50)
    designed = program.settings_file()
    highest_scheme, _, _ = schemes[0]
    seeds.update({
        "empty": "",
        "first_line_only": designed.split("\n")[0] + "\n",
        "flag_alone": number_line(auto_change_code) + number_line(50),
        "highest_without_flag": program.settings_file("--style", STYLES[-1], "--scheme",
                                                      highest_scheme),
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


def corvane_options_seeds(program):
    """corvane's arguments, one between each NUL and the next."""
    schemes = [name for name, _, _ in program.schemes()]
    lines = [
        [], ["--root"], ["-window"], ["--window-id", "0x2a"], ["-window-id", "4194311"],
        ["--window-id", "0"], ["--window-id", "0x1FFFFFFFF"], ["--window-id", "0x"],
        ["--density", "0"], ["--density", "100"], ["--density", "101"], ["--density", "-1"],
        ["--density", "5x"], ["--max-fps", "0"], ["--max-fps", "1000000"], ["--max-fps", "-3"],
        ["--seed", "2147483647"], ["--seed", "2147483648"], ["--frames", "1"],
        ["--frames", "1000000000"], ["--frames", "0"],
        ["--auto-change", "--snowflakes", "--trees", "--fps", "-sync"],
        ["--display", ":1"], ["-display", ""],
        ["--visual", "TrueColor", "-mono", "-install", "-noinstall", "-pair", "--geometry",
         "640x480+0+0", "-fg", "red", "-bg", "blue"],
        ["--root", "--help"], ["root"], ["---root"], ["--colour", "red"], ["--style"],
        ["--style", ""], ["--scheme", "web-safe\r\n\x7f\xff'"], ["--a\nb"], ["x" * 100],
    ]
    lines += [["--style", style] for style in STYLES + [HIDDEN_STYLE]]
    lines += [["-scheme", scheme] for scheme in schemes]
    return {f"args_{i:02}": "\0".join(line) for i, line in enumerate(lines)}


def corvane_environment_seeds():
    """A byte choosing the command line (bits 2 to 4) and the variables set (bits 0 and 1),
    then XSCREENSAVER_WINDOW, a NUL and CORVANE_TODAY."""
    def seed(window=None, today=None, command_line=0):
        flags = (1 if window is not None else 0) | (2 if today is not None else 0)
        return chr(flags | command_line << 2) + (window or "") + "\0" + (today or "")

    windows = ["0x400007", "4194311", "00042", "", "0", "0x", "0x1FFFFFFFF", "nonsense",
               "42\nrm -rf /"]
    days = ["12-24", "06-15", "1-1", "02-29", "", "02-30", "13-01", "12-0", "1224", "12-24x",
            " 12-24"]
    seeds = {f"window_{i:02}": seed(window=w, command_line=i % 8) for i, w in enumerate(windows)}
    seeds.update({f"today_{i:02}": seed(today=d, command_line=i % 8) for i, d in enumerate(days)})
    seeds.update({
        "neither": seed(),
        "both": seed("0x400007", "12-24", 1),
        "both_empty": seed("", "", 2),
        "window_id_first": seed("nonsense", None, 3),
    })
    return seeds


def write(folder, seeds):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    for seed, content in seeds.items():
        data = content if isinstance(content, bytes) else content.encode("latin-1")
        (folder / seed).write_bytes(data)


def write_all(program, corpus):
    write(corpus / "settings_reader_fuzz", settings_seeds(program))
    write(corpus / "command_line_fuzz", command_line_seeds())
    write(corpus / "registry_value_fuzz", registry_seeds())
    write(corpus / "corvane_options_fuzz", corvane_options_seeds(program))
    write(corpus / "corvane_environment_fuzz", corvane_environment_seeds())


def differences(comparison, path=""):
    found = [f"{path}{name}" for name in comparison.left_only + comparison.right_only +
             comparison.diff_files + comparison.funny_files]
    for name, sub in comparison.subdirs.items():
        found += differences(sub, f"{path}{name}/")
    return found


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3) or sys.argv[2:] not in ([], ["--check"]):
        sys.exit(f"usage: {sys.argv[0]} PATH/TO/corvane-sim [--check]")
    program = Program(sys.argv[1])
    if sys.argv[2:] == ["--check"]:
        with tempfile.TemporaryDirectory() as scratch:
            write_all(program, pathlib.Path(scratch))
            found = differences(filecmp.dircmp(HERE / "corpus", scratch, ignore=[]))
        if found:
            sys.exit("seeds not as the program writes them now (run make_seeds.py): " +
                     ", ".join(sorted(found)))
        print("the seed corpora are current")
    else:
        write_all(program, HERE / "corpus")

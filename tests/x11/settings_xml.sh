#!/usr/bin/env bash
# corvane.xml, which XScreenSaver's settings program reads: it is valid XML, it offers
# every style, scheme and setting the program has, and every argument it can write is one
# the program accepts. `cmake --install` puts the hack, the .xml and the man page where
# XScreenSaver and man look.
set -u
source "$(dirname "$0")/lib.sh"
x11_init "$@"
XML=$(dirname "$0")/../../src/frontends/x11/corvane.xml

xmllint --noout "$XML" || fault "xmllint finds corvane.xml invalid"

# The names the program accepts, as its own error message lists them.
allowed() {
    "$CORVANE" "--$1" none 2>&1 | sed -n "s/.*is not one of //p" | tr -d ' ' | tr ',' '\n' | sort
}
allowed style >"$WORK/styles"
allowed scheme >"$WORK/schemes"
[[ $(wc -l <"$WORK/styles") == 4 && $(wc -l <"$WORK/schemes") == 12 ]] ||
    fault "cannot read the names from the program's error messages"

# Every argument list the .xml can produce: each choice, each check box, each slider at its
# ends and its default; with the names it offers for style and scheme.
python3 - "$XML" "$WORK" <<'PY' || fault "corvane.xml does not offer what the program has"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
work = sys.argv[2]
assert root.get("name") == "corvane", "the screensaver's name"
assert root.get("_label") == "Corvane Vuzi", "the name the settings program shows"
assert root.find("xscreensaver-updater") is not None, "no <xscreensaver-updater/>"
lines, offered = [], {}
for command in root.iter("command"):
    lines.append(command.get("arg"))
for select in root.iter("select"):
    options = select.findall("option")
    defaults = [o for o in options if o.get("arg-set") is None]
    assert len(defaults) == 1, f"select {select.get('id')}: one choice without an argument"
    offered[select.get("id")] = [o.get("id") for o in options]
    for o in options:
        if o.get("arg-set"):
            lines.append(o.get("arg-set"))
            flag, value = o.get("arg-set").split()
            assert flag == "--" + select.get("id") and value == o.get("id"), o.get("arg-set")
for boolean in root.iter("boolean"):
    for key in ("arg-set", "arg-unset"):
        if boolean.get(key):
            lines.append(boolean.get(key))
for number in root.iter("number"):
    low, high, default = (int(number.get(k)) for k in ("low", "high", "default"))
    assert low <= default <= high, number.get("id")
    for value in (low, high, default):
        lines.append(number.get("arg").replace("%", str(value)))
flags = {line.split()[0] for line in lines}
for flag in ("--style", "--scheme", "--density", "--max-fps", "--auto-change", "--snowflakes", "--trees", "--fps"):
    assert flag in flags, f"no control writes {flag}"
with open(f"{work}/arguments", "w") as out:
    out.write("\n".join(lines) + "\n")
for group in ("style", "scheme"):
    with open(f"{work}/{group}s.xml", "w") as out:
        out.write("\n".join(sorted(offered[group])) + "\n")
PY
cmp -s "$WORK/styles" "$WORK/styles.xml" || fault "the .xml's styles are not the program's"
cmp -s "$WORK/schemes" "$WORK/schemes.xml" || fault "the .xml's schemes are not the program's"

# Without a display the program reads its whole command line first: "no display" means
# every flag was taken.
while read -r line; do
    # shellcheck disable=SC2086
    env -u DISPLAY "$CORVANE" $line >/dev/null 2>"$WORK/err"
    grep -q 'no display' "$WORK/err" || fault "'$line' is refused: $(cat "$WORK/err")"
done <"$WORK/arguments"
[[ $(wc -l <"$WORK/arguments") -ge 20 ]] || fault "too few arguments read from corvane.xml"

if [[ -n "${CORVANE_BUILD_DIR:-}" ]]; then
    cmake --install "$CORVANE_BUILD_DIR" --prefix "$WORK/usr" >/dev/null ||
        fault "cmake --install failed"
    for file in libexec/xscreensaver/corvane share/xscreensaver/config/corvane.xml \
        share/man/man6/corvane.6 share/applications/screensavers/corvane.desktop; do
        [[ -f "$WORK/usr/$file" ]] || fault "cmake --install did not put $file"
    done
    [[ -x "$WORK/usr/libexec/xscreensaver/corvane" ]] || fault "the installed hack cannot run"
fi

finish

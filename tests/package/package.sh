#!/usr/bin/env bash
# The release packages: scripts/package builds them, lintian finds nothing to warn about
# in the Debian package, each file is where the programs that read it look, the .desktop
# file is valid, the Windows zip holds what its README says, the web page's archive holds
# the page and nothing from another site, and SHA256SUMS checks out.
# Usage: package.sh SOURCE-FOLDER
set -u
source "$(dirname "$0")/../../scripts/lib/common.sh"
SOURCE=$(realpath "$1")
require_tools dpkg-buildpackage lintian desktop-file-validate xmllint python3 readelf
make_work_folder corvane-package

version=$(sed -n 's/^project(corvane_vuzi VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
revision=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
deb="$WORK/dist/corvane_${revision}_$(dpkg --print-architecture).deb"
zip="$WORK/dist/corvane-vuzi-$version-windows.zip"
web="$WORK/dist/corvane-vuzi-$version-web.tar.gz"

log "scripts/package"
"$SOURCE/scripts/package" "$WORK/dist" >"$WORK/package.log" 2>&1 ||
    { tail -30 "$WORK/package.log"; fail "scripts/package failed"; }
[[ "$revision" == "$version"-* ]] || fault "debian/changelog's $revision is not version $version"
for file in "$deb" "$zip" "$web" "$WORK/dist/SHA256SUMS"; do
    [[ -s "$file" ]] || fail "no $(basename "$file")"
done
(cd "$WORK/dist" && sha256sum --quiet -c SHA256SUMS) || fault "SHA256SUMS does not match"
[[ $(wc -l <"$WORK/dist/SHA256SUMS") == 3 ]] || fault "SHA256SUMS does not list the three packages"
for file in "$deb" "$zip" "$web"; do
    grep -qE "^[0-9a-f]{64}  $(basename "$file")\$" "$WORK/dist/SHA256SUMS" ||
        fault "SHA256SUMS does not list $(basename "$file")"
done

log "lintian"
lintian --fail-on error,warning "$deb" >"$WORK/lintian.log" 2>&1 ||
    fault "lintian: $(grep -E '^[EW]:' "$WORK/lintian.log" | tr '\n' ' ')"
grep -E '^[EW]:' "$WORK/lintian.log" && fault "lintian reports errors or warnings"

log "the package's files"
dpkg-deb -x "$deb" "$WORK/root" || fail "dpkg-deb -x failed"
hack="$WORK/root/usr/libexec/xscreensaver/corvane"
# path  mode (what the programs that read it need)
expected=(
    "usr/libexec/xscreensaver/corvane                       755"
    "usr/share/xscreensaver/config/corvane.xml              644"
    "usr/share/man/man6/corvane.6.gz                        644"
    "usr/share/applications/screensavers/corvane.desktop    644"
    "usr/share/doc/corvane/copyright                        644"
    "usr/share/doc/corvane/changelog.Debian.gz              644"
    "usr/share/lintian/overrides/corvane                    644"
)
for row in "${expected[@]}"; do
    read -r path mode <<<"$row"
    if [[ -f "$WORK/root/$path" ]]; then
        [[ $(stat -c %a "$WORK/root/$path") == "$mode" ]] || fault "$path: mode $(stat -c %a "$WORK/root/$path"), not $mode"
    else
        fault "no $path in the package"
    fi
done
extra=$(cd "$WORK/root" && find . -type f | sed 's|^\./||' | sort |
    grep -vxF -f <(printf '%s\n' "${expected[@]}" | awk '{print $1}'))
[[ -z "$extra" ]] || fault "files nobody asked for: $extra"

readelf -S "$hack" | grep -q '\.debug_info' && fault "the hack is not stripped"
"$hack" --help | grep -q -- '--fps' || fault "the packaged hack does not run or has no --fps"
xmllint --noout "$WORK/root/usr/share/xscreensaver/config/corvane.xml" || fault "corvane.xml is not valid"
zcat "$WORK/root/usr/share/man/man6/corvane.6.gz" | grep -q 'MIT licence' ||
    fault "the man page does not name the licence"
grep -q '^License: Expat' "$WORK/root/usr/share/doc/corvane/copyright" ||
    fault "the copyright file does not name the licence"
zcat "$WORK/root/usr/share/doc/corvane/changelog.Debian.gz" | head -1 | grep -qF "($revision)" ||
    fault "the changelog does not start with $revision"

log "the .desktop file"
desktop="$WORK/root/usr/share/applications/screensavers/corvane.desktop"
desktop-file-validate "$desktop" >"$WORK/desktop.log" 2>&1 || fault "desktop-file-validate: $(cat "$WORK/desktop.log")"
grep -E ': (error|warning):' "$WORK/desktop.log" && fault "desktop-file-validate warns"
# mate-screensaver runs Exec= and lists only entries whose TryExec= exists.
for key in Exec TryExec; do
    program=$(sed -n "s/^$key=\([^ ]*\).*/\1/p" "$desktop")
    [[ "$program" == /usr/libexec/xscreensaver/corvane ]] || fault "$key= names '$program'"
done
grep -qx 'Name=Corvane Vuzi' "$desktop" || fault "the .desktop file's name is not Corvane Vuzi"
grep -qx 'Categories=Screensaver;' "$desktop" || fault "the .desktop file is not in the Screensaver category"

log "the Windows zip"
python3 - "$zip" "$SOURCE/LICENSE" <<'PY' || fault "the zip does not hold what it should"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    names = sorted(z.namelist())
    assert names == ["LICENSE.txt", "README.txt", "corvane+.scr"], names
    assert z.read("corvane+.scr")[:2] == b"MZ", "corvane+.scr is not a Windows program"
    readme = z.read("README.txt").decode("ascii")
    assert "Install" in readme and "Windows folder" in readme, "README.txt says nothing of installing"
    licence = z.read("LICENSE.txt").decode("ascii")
    assert licence.replace("\r\n", "\n") == open(sys.argv[2]).read(), "LICENSE.txt is not LICENSE"
    assert "\r\n" in licence and "\n" not in licence.replace("\r\n", ""), "LICENSE.txt lacks CRLF"
PY

log "the web page's archive"
listing=$(tar -tzf "$web" | sort | tr '\n' ' ')
folder="corvane-vuzi-$version-web"
expected_listing="$folder/ $folder/LICENSE.txt $folder/corvane.js $folder/corvane.wasm $folder/favicon.ico $folder/index.html $folder/page.css $folder/page.js "
[[ "$listing" == "$expected_listing" ]] || fault "the web archive holds $listing"
mkdir -p "$WORK/web" && tar -xzf "$web" -C "$WORK/web" || fault "the web archive does not unpack"
page="$WORK/web/$folder"
[[ $(head -c 4 "$page/corvane.wasm" | od -An -tx1 | tr -d ' ') == 0061736d ]] ||
    fault "corvane.wasm is not WebAssembly"
for file in corvane.js page.js page.css favicon.ico; do
    grep -qF "$file" "$page/index.html" || fault "index.html does not load $file"
done
# Nothing is loaded from another site: no address in a src, href or url() but the page's own.
grep -nE '(src|href)="(https?:)?//|url\((["'"'"'])?(https?:)?//|@import' \
    "$page/index.html" "$page/page.css" "$page/page.js" && fault "the page loads something from another site"
cmp -s "$page/LICENSE.txt" "$SOURCE/LICENSE" || fault "LICENSE.txt in the web archive is not LICENSE"

finish

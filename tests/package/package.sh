#!/usr/bin/env bash
# The release packages: scripts/package builds them, lintian finds nothing to say about the
# Debian package even pedantically, each file is where the programs that read it look, the
# .desktop file and the AppStream metadata are valid, the Windows zip holds what its
# README says, the installer works under Wine (installer.sh), the winget manifests are
# valid and name the installer, the web page's archive holds the page and nothing from
# another site, the wallpaper zip holds the one-file page and the hosts' files, SHA256SUMS
# checks out, a second run gives the same bytes, and with a
# certificate (a throwaway one, made here) the programs are signed, and without one not.
# Usage: package.sh SOURCE-FOLDER
set -u
source "$(dirname "$0")/../../scripts/lib/common.sh"
SOURCE=$(realpath "$1")
require_tools dpkg-buildpackage lintian desktop-file-validate xmllint python3 readelf \
    makensis osslsigncode openssl appstreamcli wine
python3 -c 'import jsonschema, yaml' 2>/dev/null || skip "python3-jsonschema or python3-yaml is not installed"
make_work_folder corvane-package

version=$(sed -n 's/^project(corvane_vuzi VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
revision=$(dpkg-parsechangelog -l "$SOURCE/debian/changelog" -S Version)
deb="$WORK/dist/corvane_${revision}_$(dpkg --print-architecture).deb"
zip="$WORK/dist/corvane-vuzi-$version-windows.zip"
setup="$WORK/dist/corvane-vuzi-$version-setup.exe"
web="$WORK/dist/corvane-vuzi-$version-web.tar.gz"
wallpaper="$WORK/dist/corvane-vuzi-$version-wallpaper.zip"
# The files that a release publishes and that two runs make alike.
archives=("$zip" "$setup" "$web" "$wallpaper")

# package FOLDER PARTS [VARIABLE=VALUE...]: scripts/package of the parts (all, or a list
# such as "windows web") into $WORK/FOLDER, its output in $WORK/FOLDER.log; the variables
# set for it alone.
package() {
    local folder=$1 parts=()
    [[ $2 == all ]] || read -ra parts <<<"$2"
    shift 2
    env "$@" "$SOURCE/scripts/package" "$WORK/$folder" "${parts[@]}" >"$WORK/$folder.log" 2>&1 ||
        { tail -30 "$WORK/$folder.log"; fail "scripts/package into $folder failed"; }
}
signed() { osslsigncode verify -CAfile "$CERT" -in "$1" >"$WORK/verify.log" 2>&1; }

log "scripts/package, unsigned"
package dist all DEB_BUILD_OPTIONS= CORVANE_SIGN_CERT= CORVANE_SIGN_KEY= CORVANE_SIGN_TIMESTAMP=
[[ "$revision" == "$version"-* ]] || fault "debian/changelog's $revision is not version $version"
for file in "$deb" "${archives[@]}" "$WORK/dist/SHA256SUMS"; do
    [[ -s "$file" ]] || fail "no $(basename "$file")"
done
(cd "$WORK/dist" && sha256sum --quiet -c SHA256SUMS) || fault "SHA256SUMS does not match"
[[ $(wc -l <"$WORK/dist/SHA256SUMS") == 5 ]] || fault "SHA256SUMS does not list the five packages"
for file in "$deb" "${archives[@]}"; do
    grep -qE "^[0-9a-f]{64}  $(basename "$file")\$" "$WORK/dist/SHA256SUMS" ||
        fault "SHA256SUMS does not list $(basename "$file")"
done
[[ $(grep -c '^== unsigned' "$WORK/dist.log") == 1 ]] ||
    fault "scripts/package does not say once that it builds unsigned"
grep -qE '100% tests passed, 0 tests failed out of [1-9]' "$WORK/dist.log" ||
    fault "the package build's unit tests did not all pass"

log "a second run makes the same archives"
package dist-again "windows web" CORVANE_SIGN_CERT= CORVANE_SIGN_KEY=
for file in "${archives[@]}"; do
    cmp -s "$file" "$WORK/dist-again/$(basename "$file")" || fault "$(basename "$file") differs from one run to the next"
done

log "signed with a throwaway certificate"
mkdir -p "$WORK/key"
CERT="$WORK/key/cert.pem"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Corvane Vuzi test" \
    -addext extendedKeyUsage=codeSigning -keyout "$WORK/key/key.pem" -out "$CERT" >"$WORK/openssl.log" 2>&1 ||
    fail "openssl cannot make a certificate: $(tail -2 "$WORK/openssl.log")"
package dist-signed windows CORVANE_SIGN_CERT="$CERT" CORVANE_SIGN_KEY="$WORK/key/key.pem"
grep -q '^== unsigned' "$WORK/dist-signed.log" && fault "scripts/package says unsigned with a certificate"
for kind in unsigned signed; do
    folder=dist
    [[ $kind == signed ]] && folder=dist-signed
    python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extract("corvane+.scr", sys.argv[2])' \
        "$WORK/$folder/$(basename "$zip")" "$WORK/zips/$kind" || fault "no corvane+.scr in the $kind zip"
done
# file  signed
verified=(
    "dist-signed/$(basename "$setup")  yes"
    "zips/signed/corvane+.scr          yes"
    "dist/$(basename "$setup")         no"
    "zips/unsigned/corvane+.scr        no"
)
for row in "${verified[@]}"; do
    read -r file expected <<<"$row"
    if signed "$WORK/$file"; then actual=yes; else actual=no; fi
    [[ $actual == "$expected" ]] || fault "$file: signed is $actual: $(tail -2 "$WORK/verify.log" | tr '\n' ' ')"
done

log "the installer under Wine (signed)"
CORVANE_SIGN_CERT="$CERT" "$(dirname "$0")/installer.sh" "$WORK/dist-signed/$(basename "$setup")" "$version" ||
    fault "the installer under Wine"

log "the winget manifests"
python3 - "$WORK/dist/winget" "$SOURCE/packaging/winget/schemas" "$setup" "$version" <<'PY' ||
import hashlib, json, os, sys, jsonschema, yaml
folder, schemas, setup, version = sys.argv[1:]
sha256 = hashlib.sha256(open(setup, "rb").read()).hexdigest()
kinds = {}
for name in sorted(os.listdir(folder)):
    manifest = yaml.safe_load(open(os.path.join(folder, name)))
    kind = manifest["ManifestType"]
    schema = json.load(open(os.path.join(schemas, f"manifest.{kind}.{manifest['ManifestVersion']}.json")))
    jsonschema.validate(manifest, schema)
    assert manifest["PackageVersion"] == version, (name, manifest["PackageVersion"])
    kinds[kind] = manifest
assert sorted(kinds) == ["defaultLocale", "installer", "version"], sorted(kinds)
installer = kinds["installer"]
assert (installer["InstallerType"], installer["Scope"]) == ("nullsoft", "user"), installer
[entry] = installer["Installers"]
assert entry["InstallerSha256"].lower() == sha256, (entry["InstallerSha256"], sha256)
assert entry["InstallerUrl"].endswith("/" + os.path.basename(setup)), entry["InstallerUrl"]
assert kinds["defaultLocale"]["License"] == "MIT"
PY
    fault "the winget manifests are not valid or do not name the installer"

log "lintian --pedantic"
lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" >"$WORK/lintian.log" 2>&1 ||
    fault "lintian: $(grep -E '^[EWIPX]:' "$WORK/lintian.log" | tr '\n' ' ')"
grep -E '^[EWIPX]:' "$WORK/lintian.log" && fault "lintian has something to say"

log "the package's files"
METAINFO=org.example.corvane_vuzi.corvane.metainfo.xml
dpkg-deb -x "$deb" "$WORK/root" || fail "dpkg-deb -x failed"
hack="$WORK/root/usr/libexec/xscreensaver/corvane"
# path  mode (what the programs that read it need)
expected=(
    "usr/libexec/xscreensaver/corvane                       755"
    "usr/share/xscreensaver/config/corvane.xml              644"
    "usr/share/man/man6/corvane.6.gz                        644"
    "usr/bin/corvane-wayland                                755"
    "usr/share/man/man6/corvane-wayland.6.gz                644"
    "usr/share/applications/screensavers/corvane.desktop    644"
    "usr/share/doc/corvane/copyright                        644"
    "usr/share/doc/corvane/changelog.Debian.gz              644"
    "usr/share/lintian/overrides/corvane                    644"
    "usr/share/metainfo/$METAINFO                           644"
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
"$WORK/root/usr/bin/corvane-wayland" --help | grep -q -- '--background' ||
    fault "the packaged corvane-wayland does not run or has no --background"
xmllint --noout "$WORK/root/usr/share/xscreensaver/config/corvane.xml" || fault "corvane.xml is not valid"
zcat "$WORK/root/usr/share/man/man6/corvane.6.gz" | grep -q 'MIT licence' ||
    fault "the man page does not name the licence"
grep -q '^License: Expat' "$WORK/root/usr/share/doc/corvane/copyright" ||
    fault "the copyright file does not name the licence"
zcat "$WORK/root/usr/share/doc/corvane/changelog.Debian.gz" | head -1 | grep -qF "($revision)" ||
    fault "the changelog does not start with $revision"

log "the AppStream metadata"
metainfo="$WORK/root/usr/share/metainfo/$METAINFO"
appstreamcli validate --no-net --pedantic "$metainfo" >"$WORK/appstream.log" 2>&1 ||
    fault "appstreamcli validate: $(cat "$WORK/appstream.log")"
grep -qF "<release version=\"$version\"" "$metainfo" || fault "the metadata's latest release is not $version"
grep -qF '<binary>corvane</binary>' "$metainfo" || fault "the metadata does not name the hack"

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
expected_listing="$folder/ $folder/LICENSE.txt $folder/corvane.js $folder/corvane.wasm $folder/favicon.ico $folder/hosts.js $folder/icon-192.png $folder/icon-512.png $folder/index.html $folder/manifest.webmanifest $folder/page.css $folder/page.js $folder/sw.js "
[[ "$listing" == "$expected_listing" ]] || fault "the web archive holds $listing"
mkdir -p "$WORK/web" && tar -xzf "$web" -C "$WORK/web" || fault "the web archive does not unpack"
page="$WORK/web/$folder"
[[ $(head -c 4 "$page/corvane.wasm" | od -An -tx1 | tr -d ' ') == 0061736d ]] ||
    fault "corvane.wasm is not WebAssembly"
for file in corvane.js page.js hosts.js page.css favicon.ico manifest.webmanifest; do
    grep -qF "$file" "$page/index.html" || fault "index.html does not load $file"
done
# Nothing is loaded from another site: no address in a src, href or url() but the page's own.
grep -nE '(src|href)="(https?:)?//|url\((["'"'"'])?(https?:)?//|@import' \
    "$page/index.html" "$page/page.css" "$page/page.js" "$page/sw.js" && fault "the page loads something from another site"
cmp -s "$page/LICENSE.txt" "$SOURCE/LICENSE" || fault "LICENSE.txt in the web archive is not LICENSE"

log "the wallpaper zip"
python3 - "$wallpaper" "$SOURCE/LICENSE" <<'PY' || fault "the wallpaper zip does not hold what it should"
import json, re, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    names = z.namelist()
    assert names == ["index.html", "project.json", "LivelyInfo.json", "LivelyProperties.json",
                     "LICENSE.txt"], names
    page = z.read("index.html").decode("utf-8")
    # One file: the program inside its script, nothing loaded beside it or from elsewhere.
    assert "data:application/octet-stream;base64," in page, "the program is not inside the page"
    assert not re.search(r'<script src=|<link |(src|href)="|url\(', page), "the page loads other files"
    project = json.loads(z.read("project.json"))
    assert project["type"] == "web" and project["file"] == "index.html", project
    info = json.loads(z.read("LivelyInfo.json"))
    assert info["Type"] == 1 and info["FileName"] == "index.html", info
    properties = json.loads(z.read("LivelyProperties.json"))
    assert sorted(properties) == sorted(project["general"]["properties"]), properties
    assert z.read("LICENSE.txt").decode("ascii") == open(sys.argv[2]).read(), "LICENSE.txt is not LICENSE"
PY

finish

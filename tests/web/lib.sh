# shellcheck shell=bash
# Shared by the web page's tests and benchmark: the page's folder (the web preset's build),
# a local web server for it on 127.0.0.1, and headless Chromium driven by page_driver.py.
# web_init takes corvane-sim as its argument; a missing page or browser skips (77).
# shellcheck disable=SC2034  # variables set here are read by the scripts that source it

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/common.sh"
WEB_TESTS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The page as the web preset builds it, unless CORVANE_WEB_PAGE names another folder.
PAGE_DIR=${CORVANE_WEB_PAGE:-$REPO_ROOT/build/web/page}

web_init() {
    SIM=$(realpath "${1:-$CORVANE_SIM}")
    [[ -x "$SIM" ]] || fail "usage: $0 CORVANE-SIM"
    CORVANE_SIM=$SIM
    [[ -f "$PAGE_DIR/index.html" && -f "$PAGE_DIR/corvane.wasm" ]] ||
        skip "no page in $PAGE_DIR (cmake --preset web && cmake --build --preset web)"
    require_tools chromium python3 "$COMPARE" "$CONVERT"
    make_work_folder corvane-web
    start_server
}

# start_server: python's http.server for the page on a free port of 127.0.0.1; its address
# in PAGE_URL. A page with a .wasm needs http: a browser will not fetch it from file://.
start_server() {
    python3 -u -m http.server --bind 127.0.0.1 --directory "$PAGE_DIR" 0 >"$WORK/server.log" 2>&1 &
    SERVER_PID=$!
    end_at_exit "$SERVER_PID"
    wait_for 20 grep -qs 'Serving HTTP on .* port [0-9]' "$WORK/server.log" ||
        fail "the web server did not start: $(cat "$WORK/server.log")"
    local port
    port=$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$WORK/server.log" | head -n 1)
    PAGE_URL="http://127.0.0.1:$port/index.html"
}

# serve_with_policy POLICY: a second server for the page whose answers carry the
# Content-Security-Policy POLICY (tests/web/page_server.py); its address in POLICY_URL.
serve_with_policy() {
    local log="$WORK/policy-server.$RANDOM.log" port
    python3 -u "$WEB_TESTS/page_server.py" "$PAGE_DIR" "$1" >"$log" 2>&1 &
    end_at_exit "$!"
    wait_for 20 grep -qs 'Serving HTTP on .* port [0-9]' "$log" ||
        fail "the web server with a policy did not start: $(cat "$log")"
    port=$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$log" | head -n 1)
    POLICY_URL="http://127.0.0.1:$port/index.html"
}

# page_driver COMMAND ARGUMENT...: headless Chromium on the page (tests/web/page_driver.py).
page_driver() { python3 "$WEB_TESTS/page_driver.py" "$@"; }

# require_npm PACKAGE...: skips (77) unless node and each npm package (npm ci in tests/web, as
# scripts/install-deps does) are there.
require_npm() {
    require_tools node
    local package
    for package in "$@"; do
        [[ -f "$WEB_TESTS/node_modules/$package/package.json" ]] ||
            skip "no $package in $WEB_TESTS/node_modules (npm ci --prefix $WEB_TESTS)"
    done
}

# require_firefox: skips (77) unless Firefox (firefox-esr) and puppeteer-core are there.
require_firefox() {
    require_tools firefox-esr
    require_npm puppeteer-core
}

# require_webkit: skips (77) unless WebKit's WebDriver (webkit2gtk-driver) and its MiniBrowser
# are there; then an X display for MiniBrowser, which has no headless mode (Xvfb).
MINIBROWSER=${MINIBROWSER:-/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser}
require_webkit() {
    require_tools WebKitWebDriver Xvfb xdpyinfo
    [[ -x "$MINIBROWSER" ]] || skip "no MiniBrowser at $MINIBROWSER (webkit2gtk-driver)"
    start_xvfb 2400x1500
}

# webkit_stills CASES: page_driver.py's stills in WebKit (tests/web/webkit_stills.py).
webkit_stills() { MINIBROWSER=$MINIBROWSER python3 "$WEB_TESTS/webkit_stills.py" "$@"; }

# lighthouse URL YYYY-MM-DD: Lighthouse's accessibility score of the page in headless Chromium,
# as it loads, with the overlay and with the settings panel open (tests/web/lighthouse.mjs).
lighthouse() { CHROME_PATH=$(command -v chromium) node "$WEB_TESTS/lighthouse.mjs" "$@"; }

# firefox_stills CASES [PIXEL_RATIO]: page_driver.py's stills, in headless Firefox
# (tests/web/firefox_stills.mjs).
firefox_stills() { FIREFOX=$(command -v firefox-esr) node "$WEB_TESTS/firefox_stills.mjs" "$@"; }

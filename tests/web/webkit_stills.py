#!/usr/bin/env python3
"""The page's stills in WebKit (Debian's webkit2gtk-driver: WebKitWebDriver and MiniBrowser),
over the W3C WebDriver protocol with nothing but the standard library, for the web page's
pixel tests: the cases and the lines printed are those of page_driver.py's stills.

    webkit_stills.py CASES

Each line of CASES: WIDTHxHEIGHT 1 URL OUT.png; the page's still in a window whose page area
is WIDTHxHEIGHT, screenshot to OUT.png. WebDriver sets neither the device pixel ratio nor the
page's date, so the cases are at ratio 1 and on today's date. MiniBrowser here has no
headless mode: it needs an X display (DISPLAY; Xvfb will do). WEBKIT_DRIVER names the driver
(WebKitWebDriver), MINIBROWSER the browser (Debian's).

It waits for signals from the page (its state, its count of frames), giving up on a page whose
frames have not moved for five minutes, so that it holds on a busy machine.
"""
import base64
import json
import os
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

DRIVER = os.environ.get("WEBKIT_DRIVER", "WebKitWebDriver")
MINIBROWSER = os.environ.get("MINIBROWSER",
                             "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
PATIENCE = 300
SETTLED = "['still', 'message'].includes(document.documentElement.dataset.state)"
FRAMES = "window.corvanePage ? window.corvanePage.frames() : 0"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebKit:
    def __init__(self):
        port = free_port()
        self.base = f"http://127.0.0.1:{port}"
        self.driver = subprocess.Popen([DRIVER, f"--port={port}"], stdin=subprocess.DEVNULL,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 60
        while not self._answers():
            if time.monotonic() > deadline or self.driver.poll() is not None:
                raise RuntimeError(f"{DRIVER} did not start")
            time.sleep(0.1)
        answer = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": MINIBROWSER, "args": ["--automation"]}}}})
        self.session = "/session/" + answer["sessionId"]

    def _answers(self):
        try:
            with urllib.request.urlopen(self.base + "/status", timeout=5):
                return True
        except OSError:
            return False

    def call(self, method, path, body=None):
        request = urllib.request.Request(
            self.base + path, method=method, headers={"Content-Type": "application/json"},
            data=None if body is None else json.dumps(body).encode())
        try:
            with urllib.request.urlopen(request, timeout=PATIENCE) as answer:
                return json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{method} {path}: {error.read().decode(errors='replace')}") \
                from error

    def page(self, method, path, body=None):
        return self.call(method, self.session + path, body)

    def evaluate(self, expression):
        return self.page("POST", "/execute/sync", {"script": f"return {expression};", "args": []})

    def close(self):
        try:
            self.page("DELETE", "")
        except (RuntimeError, OSError):
            pass
        self.driver.terminate()
        try:
            self.driver.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
            self.driver.wait()

    def page_area(self, width, height):
        """Resizes the window until the page's area is width x height (the window's frame
        and toolbar around it); True once it is."""
        for _ in range(4):
            inner = self.evaluate("[innerWidth, innerHeight]")
            if inner == [width, height]:
                return True
            rect = self.page("GET", "/window/rect")
            self.page("POST", "/window/rect", {"width": rect["width"] + width - inner[0],
                                               "height": rect["height"] + height - inner[1]})
        return self.evaluate("[innerWidth, innerHeight]") == [width, height]

    def wait_while_drawing(self):
        last, since = None, time.monotonic()
        while not self.evaluate(SETTLED):
            frames = self.evaluate(FRAMES)
            if frames != last:
                last, since = frames, time.monotonic()
            elif time.monotonic() - since > PATIENCE:
                return
            time.sleep(0.05)


def still(browser, line):
    size, _, url, out = line.split()[:4]
    width, height = (int(n) for n in size.split("x"))
    browser.page("POST", "/url", {"url": "about:blank"})
    if not browser.page_area(width, height):
        print(f"fail {out} the page's area is {browser.evaluate('[innerWidth, innerHeight]')}")
        return
    browser.page("POST", "/url", {"url": url})
    browser.wait_while_drawing()
    state = browser.evaluate("document.documentElement.dataset.state")
    if state != "still":
        print(f"fail {out} the page's state is {state}")
        return
    # WebKit's screenshot is of what it last painted: the still's own present first.
    browser.page("POST", "/execute/async", {"script": (
        "const done = arguments[0];"
        " requestAnimationFrame(() => requestAnimationFrame(() => done()));"), "args": []})
    with open(out, "wb") as picture:
        picture.write(base64.b64decode(browser.page("GET", "/screenshot")))
    canvas = browser.evaluate(
        "(c => c.width + 'x' + c.height)(document.getElementById('picture'))")
    print(f"ok {out} canvas {canvas}", flush=True)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    browser = WebKit()
    try:
        with open(argv[1], encoding="utf-8") as cases:
            for line in cases:
                if line.strip():
                    still(browser, line)
    finally:
        browser.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

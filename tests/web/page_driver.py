#!/usr/bin/env python3
"""Drives headless Chromium through the DevTools protocol over a pipe (--remote-debugging-pipe),
with nothing but the standard library, for the web page's tests and benchmark.

    page_driver.py stills CASES            each line of CASES: WIDTHxHEIGHT SCALE URL OUT.png
                                           [YYYY-MM-DD]; the page's still, screenshot to OUT.png
                                           (SCALE 0: the browser's own device pixel ratio), on
                                           that date when one is given
    page_driver.py message URL...          the page's state and the message it shows, if any
    page_driver.py hidden URL              frames drawn while the page is hidden, and after
    page_driver.py figures URL WxH [unpresented]
                                           the page's figures once its still is drawn, the
                                           browser's processor time after the first second
                                           among them; unpresented: the canvas is not
                                           updated until the still
    page_driver.py share URL WxH SECONDS   the browser's processor time over SECONDS of the
                                           running page: share of a core (all its processes,
                                           and each kind of process), frames, presents
    page_driver.py first_picture URL N     when the first picture showed, N loads
    page_driver.py panel URL               the settings panel's and the overlay's texts
    page_driver.py dialogs URL             the panels as dialogs: name, focus, Escape, the link
    page_driver.py touch URL               the buttons for touch: shown, used, faded
    page_driver.py contrast URL            the lowest contrast of a text in each panel
    page_driver.py narrow URL WxH          where the panels and the message lie on a small screen
    page_driver.py full_screen URL         full screen by click and key, and how it ends
    page_driver.py panel_movement URL      movements over the panels, then over the picture
    page_driver.py pace URL...             the page's pace, as asked and with less motion
    page_driver.py layout URL WxH SCALE    the canvas's size and place, and the page's
    page_driver.py resize URL WxH WxH OUT  the still, the window resized, the new still
    page_driver.py app URL                 the manifest and installability as Chromium sees them
    page_driver.py new_version URL SW      the caches of the page's origin, then again once the
                                           service worker SW (its file) carries a new version
    page_driver.py offline URL WxH OUT     the page's still once its service worker controls it;
                                           then the server gone (the URL unreachable), the
                                           page loaded again and its still, screenshot to OUT
    page_driver.py host_calls URL CALLS    each line of CALLS a call as a wallpaper host makes it:
                                           the address after it, and whether the picture started over
    page_driver.py host_pause URL          the frames while a host pauses the page, and after
    page_driver.py host_frame_limit URL N  presents, animation frames and frames under a host's
                                           limit of N a second
    page_driver.py host_choices URL        the settings panel's choices, as JSON
    page_driver.py host_first URL CALL OUT a host's call as the page loads, before its program
                                           runs: the address, and the still at 640x480, to OUT.png

Arguments that start with -- are passed on to the browser, except --today=YYYY-MM-DD, which
sets the page's date (its clock keeps running from noon of that day). Each prints one line per
result; the calling script judges them. CHROMIUM names the browser (chromium).

The commands wait for signals from the page (its state, its count of frames and of slices
run), each with a generous limit, so that they hold on a busy machine.
"""
import base64
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

CHROMIUM = os.environ.get("CHROMIUM", "chromium")
# Flags for a browser in a container, run as root, with no desktop around it.
# However busy the machine, a page that is still drawing gets this long before a command
# gives up on it.
PATIENCE = 300
FLAGS = ["--headless=new", "--no-sandbox", "--hide-scrollbars", "--disable-gpu",
         "--no-first-run", "--no-default-browser-check", "--disable-extensions",
         "--disable-background-networking", "--disable-sync", "--mute-audio",
         "--disable-dev-shm-usage", "--window-size=800,600"]


with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "shifted_date.js"),
          encoding="utf-8") as _script:
    SHIFTED_DATE = _script.read()


def shifted_date(today):
    """A script that moves the page's Date (and with it the program's date) to noon of
    `today`, the clock running on from there (shifted_date.js)."""
    year, month, day = (int(n) for n in today.split("-"))
    return f"({SHIFTED_DATE})({year}, {month}, {day});"


def session_ticks(session):
    """Processor time so far, user and system in clock ticks, of every process in the
    session (with the children they have waited for): the whole browser's, by the kind of
    process (its --type: renderer, gpu-process, utility, zygote; the browser's own has none)."""
    ticks = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", encoding="ascii", errors="replace") as stat:
                text = stat.read()
            with open(f"/proc/{entry}/cmdline", encoding="utf-8", errors="replace") as command:
                # Chromium rewrites its children's arguments as one string.
                arguments = command.read().replace("\0", " ").split()
        except OSError:
            continue
        # After the command's name: state, ppid, pgrp, session, ... utime (14), stime,
        # cutime, cstime (17), counting from 1 at the process id.
        fields = text[text.rindex(")") + 2:].split()
        if int(fields[3]) == session:
            kind = next((a[len("--type="):] for a in arguments if a.startswith("--type=")),
                        "browser")
            ticks[kind] = ticks.get(kind, 0) + sum(int(n) for n in fields[11:15])
    return ticks


class Browser:
    def __init__(self, extra_flags=(), today=None, own_session=False):
        self.profile = tempfile.mkdtemp(prefix="corvane-web-profile.")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        def pipes():  # the browser reads commands on fd 3 and writes answers on fd 4
            # Copies first: either end may already be fd 3 or 4, and dup2 onto itself
            # would leave it closed at exec.
            reader, writer = os.dup(to_browser_read), os.dup(from_browser_write)
            os.dup2(reader, 3)
            os.dup2(writer, 4)

        self.process = subprocess.Popen(
            [CHROMIUM, *FLAGS, *extra_flags, "--remote-debugging-pipe",
             "--user-data-dir=" + self.profile, "about:blank"],
            preexec_fn=pipes, close_fds=False, start_new_session=own_session,
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.target = target
        self.session = self.call("Target.attachToTarget", targetId=target,
                                 flatten=True)["sessionId"]
        self.page("Page.enable")
        self.page("Runtime.enable")
        if today:
            self.page("Page.addScriptToEvaluateOnNewDocument", source=shifted_date(today))

    def processor_seconds(self):
        """The processor time the browser, all its processes, has used so far (started with
        own_session, it leads a session of its own)."""
        return sum(self.processor_seconds_by_kind().values())

    def processor_seconds_by_kind(self):
        """processor_seconds, by the kind of process (session_ticks)."""
        tick = os.sysconf("SC_CLK_TCK")
        return {kind: n / tick for kind, n in session_ticks(self.process.pid).items()}

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:  # pylint: disable=broad-except
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        subprocess.run(["rm", "-rf", self.profile], check=False)

    def _read_message(self):
        while b"\0" not in self.buffer:
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise RuntimeError("the browser closed its pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read_message()
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise RuntimeError(f"{method}: {answer['error']}")
                return answer.get("result", {})
            self.events.append(answer)

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def navigate(self, url):
        self.page("Page.navigate", url=url)

    def wait_for(self, expression, seconds=PATIENCE):
        """Polls the expression until it is truthy; its last value."""
        deadline = time.monotonic() + seconds
        while True:
            value = self.evaluate(expression)
            if value or time.monotonic() > deadline:
                return value
            time.sleep(0.05)

    def wait_while_drawing(self, expression, stalled=PATIENCE):
        """Polls the expression until it is truthy, for as long as the page draws frames:
        it gives up once the count of frames has not moved for `stalled` seconds."""
        last, since = None, time.monotonic()
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            frames = self.evaluate(FRAMES)
            if frames != last:
                last, since = frames, time.monotonic()
            elif time.monotonic() - since > stalled:
                return value
            time.sleep(0.05)

    def state(self):
        return self.evaluate("document.documentElement.dataset.state")

    def screenshot(self, path):
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))


SETTLED = "['still', 'message'].includes(document.documentElement.dataset.state)"
STARTED = "['running', 'still', 'message'].includes(document.documentElement.dataset.state)"


def stills(browser, cases_path):
    with open(cases_path, encoding="utf-8") as cases:
        for line in cases:
            if not line.strip():
                continue
            size, scale, url, out, *today = line.split()
            width, height = (int(n) for n in size.split("x"))
            browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=float(scale), mobile=False)
            dated = today and browser.page("Page.addScriptToEvaluateOnNewDocument",
                                           source=shifted_date(today[0]))["identifier"]
            browser.navigate(url)
            browser.wait_while_drawing(SETTLED)
            if dated:
                browser.page("Page.removeScriptToEvaluateOnNewDocument", identifier=dated)
            state = browser.state()
            if state != "still":
                print(f"fail {out} the page's state is {state}")
                continue
            browser.screenshot(out)
            canvas = browser.evaluate(
                "[document.getElementById('picture').width,"
                " document.getElementById('picture').height].join('x')")
            print(f"ok {out} canvas {canvas}")


def message(browser, *urls):
    for url in urls:
        browser.navigate(url)
        browser.wait_for(STARTED)
        shown = browser.evaluate("!document.getElementById('message').hidden")
        text = browser.evaluate("document.getElementById('message').textContent")
        print(f"{browser.state()}\t{'shown' if shown else 'hidden'}\t{text}")


FRAMES = "window.corvanePage ? window.corvanePage.frames() : 0"


def hidden(browser, url):
    browser.navigate(url)
    if not browser.wait_for(f"({FRAMES}) > 0"):
        print("fail no frames before hiding")
        return
    window = browser.call("Browser.getWindowForTarget", targetId=browser.target)["windowId"]
    browser.call("Browser.setWindowBounds", windowId=window, bounds={"windowState": "minimized"})
    browser.wait_for("document.hidden")
    print("hidden", browser.evaluate("document.hidden"))
    time.sleep(0.3)  # a frame already under way ends
    before = browser.evaluate(FRAMES)
    time.sleep(1.5)
    after = browser.evaluate(FRAMES)
    print("while_hidden", after - before)
    browser.call("Browser.setWindowBounds", windowId=window, bounds={"windowState": "normal"})
    browser.wait_for("!document.hidden")
    print("visible_again", not browser.evaluate("document.hidden"))
    browser.wait_for(f"({FRAMES}) > {after} + 100")
    print("after_showing", browser.evaluate(FRAMES) - after)


# For its first second of frames, the browser is still compiling the program's optimised
# code (on other threads; the first frames run in its quick first translation): a cost of
# starting, as corvane-sim's start-up is, and the benchmark does not count either.
WARM_UP_SECONDS = 1


def figures(browser, url, size, presenting="presented"):
    """The page's figures once its still is drawn at that window size: frames, the
    milliseconds spent running frames and presenting, when the program was ready and the
    first picture shown (after the page's navigation started), the renderer's own measure
    of its main thread's work (Performance.getMetrics), and the processor time of the whole
    browser (every process) from WARM_UP_SECONDS after the start to the still, with the
    frames run meanwhile (processor_frames) and the frames before (warm_up_frames).
    "unpresented" holds the canvas's updates back to one a day, so the still comes first."""
    width, height = (int(n) for n in size.split("x"))
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=False)
    if presenting == "unpresented":
        browser.page("Page.addScriptToEvaluateOnNewDocument", source=(
            "addEventListener('corvane-ready', () => corvanePage.limitPresents(1 / 86400));"))
    browser.page("Performance.enable")
    browser.navigate(url)
    browser.wait_for(STARTED)
    time.sleep(WARM_UP_SECONDS)
    frames, processor = browser.evaluate(FRAMES), browser.processor_seconds()
    browser.wait_while_drawing(SETTLED)
    processor = browser.processor_seconds() - processor
    metrics = {m["name"]: m["value"] for m in browser.page("Performance.getMetrics")["metrics"]}
    page = browser.evaluate(
        "({state: document.documentElement.dataset.state, frames: corvanePage.frames(),"
        " run_ms: corvanePage.runMs(), present_ms: corvanePage.presentMs(),"
        " presents: corvanePage.presents(),"
        " ready_ms: Number(document.documentElement.dataset.ready),"
        " first_picture_ms: Number(document.documentElement.dataset.firstPicture)})")
    page["task_seconds"] = metrics.get("TaskDuration")
    page["script_seconds"] = metrics.get("ScriptDuration")
    page["processor_seconds"] = processor
    page["processor_frames"] = page["frames"] - frames
    page["warm_up_frames"] = frames
    print(json.dumps(page))


def share(browser, url, size, seconds):
    """The browser's processor time over SECONDS of the page running at that window size,
    after a second past its start: the share of one core, the frames and presents meanwhile."""
    width, height = (int(n) for n in size.split("x"))
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=False)
    browser.navigate(url)
    browser.wait_for("document.documentElement.dataset.state === 'running'")
    time.sleep(1)
    counts = "[corvanePage.frames(), corvanePage.presents()]"
    before, start = browser.evaluate(counts), time.monotonic()
    first = browser.processor_seconds_by_kind()
    time.sleep(float(seconds))
    after, last = browser.evaluate(counts), browser.processor_seconds_by_kind()
    wall = time.monotonic() - start
    by_kind = {kind: last[kind] - first.get(kind, 0) for kind in last}
    processor = sum(by_kind.values())
    print(json.dumps({"state": browser.state(), "pace": browser.evaluate(
        "Number(document.documentElement.dataset.pace)"), "seconds": wall,
        "processor_seconds": processor, "share": processor / wall,
        "share_by_process": {kind: n / wall for kind, n in by_kind.items()},
        "frames": after[0] - before[0], "presents": after[1] - before[1]}))


def first_picture(browser, url, times):
    """When the first picture showed, in milliseconds after the navigation started."""
    for _ in range(int(times)):
        browser.navigate(url)
        print(browser.wait_for("Number(document.documentElement.dataset.firstPicture)"))
        browser.navigate("about:blank")


def panel(browser, url):
    browser.navigate(url)
    browser.wait_for("document.documentElement.dataset.state === 'running'")
    browser.page("Input.dispatchKeyEvent", type="keyDown", key="F1", code="F1",
                 windowsVirtualKeyCode=112)
    print("about", json.dumps(browser.evaluate("document.getElementById('about').innerText")))
    browser.page("Input.dispatchKeyEvent", type="keyDown", key="Escape", code="Escape",
                 windowsVirtualKeyCode=27)
    print("about_closed", browser.evaluate("document.getElementById('about').hidden"))
    browser.page("Input.dispatchKeyEvent", type="keyDown", key=" ", code="Space",
                 windowsVirtualKeyCode=32)
    print("properties", json.dumps(browser.evaluate(
        "document.getElementById('properties').innerText")))
    # Picks Webs and Greens: the address follows.
    browser.evaluate("document.querySelector('#properties [value=webs]').click();"
                     "document.querySelector('#properties [value=greens]').click()")
    print("address", browser.evaluate("location.search"))
    print("state", browser.state())
    # The speed slider to its last step, Unlimited: the address follows.
    browser.evaluate("const s = document.querySelector('#properties [name=speed-step]');"
                     "s.value = s.max; s.dispatchEvent(new Event('input', {bubbles: true}));"
                     "s.dispatchEvent(new Event('change', {bubbles: true}))")
    print("speed", browser.evaluate("document.querySelector('#properties .speed').innerText"))
    print("address", browser.evaluate("location.search"))


ACTIVE = ("(document.activeElement.closest('.panel, #controls') || document.activeElement).id"
          " + ' ' + document.activeElement.tagName.toLowerCase()")
DIALOG = ("(d => [d.getAttribute('role'), d.getAttribute('aria-modal'),"
          " document.getElementById(d.getAttribute('aria-labelledby')).textContent].join(' '))")


def dialogs(browser, url):
    """The panels as dialogs: a role and a name, the focus on their button, kept inside on
    Tab and Shift+Tab, Escape closing them, the focus back where it was; Enter on the
    overlay's link opens it and leaves the overlay open."""
    browser.navigate(url)
    browser.wait_for("document.documentElement.dataset.state === 'running'")
    for name, panel in (("Space", "properties"), ("F1", "about")):
        # Opened from the settings button, which has the focus.
        mouse_to(browser, 300, 200)
        browser.wait_for("!document.getElementById('controls').hidden")
        browser.evaluate("document.getElementById('show-settings').focus()")
        press(browser, name)
        print(name, "dialog", browser.evaluate(f"{DIALOG}(document.getElementById('{panel}'))"))
        print(name, "focus", browser.evaluate(ACTIVE))
        for tab in ("Tab", "ShiftTab"):
            places = set()
            for _ in range(12):
                press(browser, tab)
                places.add(browser.evaluate(ACTIVE).split()[0])
            print(name, tab, " ".join(sorted(places)))
        press(browser, "Escape")
        print(name, "escape", browser.evaluate(f"document.getElementById('{panel}').hidden"),
              "focus", browser.evaluate(ACTIVE))
    press(browser, "F1")
    targets = len(browser.call("Target.getTargets")["targetInfos"])
    browser.evaluate("document.querySelector('#about a').focus()")
    press(browser, "Enter")
    deadline = time.monotonic() + 60
    while (len(browser.call("Target.getTargets")["targetInfos"]) == targets and
           time.monotonic() < deadline):
        time.sleep(0.1)
    print("link", "opened" if len(browser.call("Target.getTargets")["targetInfos"]) > targets
          else "not opened", "overlay", "open" if browser.evaluate(
              "!document.getElementById('about').hidden") else "closed")


# The lowest contrast between a text in the element and the background it stands on, with
# the text that has it: WCAG's ratio of relative luminances, from the computed colours.
LOWEST_CONTRAST = """(panel => {
    const rgb = text => text.match(/[0-9.]+/g).map(Number);
    const luminance = ([r, g, b]) => [r, g, b].map(c => {
        c /= 255;
        return c <= 0.03928 ? c / 12.92 : Math.pow((c + 0.055) / 1.055, 2.4);
    }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
    const background = node => {
        for (; node; node = node.parentElement) {
            const colour = rgb(getComputedStyle(node).backgroundColor);
            if (colour.length < 4 || colour[3] > 0) return colour.slice(0, 3);
        }
        return [255, 255, 255];
    };
    let lowest = [Infinity, ''];
    const walker = document.createTreeWalker(panel, NodeFilter.SHOW_TEXT);
    for (let text = walker.nextNode(); text; text = walker.nextNode()) {
        if (!text.textContent.trim()) continue;
        const node = text.parentElement;
        const a = luminance(rgb(getComputedStyle(node).color));
        const b = luminance(background(node));
        const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
        if (ratio < lowest[0]) lowest = [ratio, text.textContent.trim()];
    }
    return lowest[0].toFixed(2) + ' ' + lowest[1];
})"""


def contrast(browser, url):
    """The lowest contrast of a text in the information overlay, then in the settings panel."""
    browser.navigate(url)
    browser.wait_for("document.documentElement.dataset.state === 'running'")
    for key, panel in (("F1", "about"), ("Space", "properties")):
        press(browser, key)
        browser.wait_for(f"!document.getElementById('{panel}').hidden")
        print(panel, browser.evaluate(f"{LOWEST_CONTRAST}(document.getElementById('{panel}'))"))
        press(browser, "Escape")


def narrow(browser, url, size):
    """On a small screen: the width the panels and the message take, and whether anything in
    them is cut off sideways."""
    width, height = (int(n) for n in size.split("x"))
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=True)
    browser.navigate(url)
    browser.wait_for("document.documentElement.dataset.state === 'running'")
    fits = ("(e => (r => [Math.round(r.left), Math.round(r.right),"
            " e.scrollWidth <= e.clientWidth ? 'whole' : 'cut'].join(' '))"
            "(e.getBoundingClientRect()))")
    for key, panel in (("Space", "properties"), ("F1", "about")):
        press(browser, key)
        browser.wait_for(f"!document.getElementById('{panel}').hidden")
        print(panel, browser.evaluate(f"{fits}(document.getElementById('{panel}'))"))
        press(browser, "Escape")
    browser.navigate(url + "&style=" + "x" * 60)
    browser.wait_for("document.documentElement.dataset.state === 'message'")
    print("message", browser.evaluate(f"{fits}(document.getElementById('message'))"))


def tap(browser, x, y):
    browser.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
    browser.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


CONTROLS_SHOWN = "!document.getElementById('controls').hidden"
# A pen touching the page: the buttons show, and nothing else happens.
PEN_DOWN = "window.dispatchEvent(new PointerEvent('pointerdown', {pointerType: 'pen'}))"


def touch(browser, url):
    """Buttons for touch and pen: a tap shows them, but not over a still; they open the
    panels and fade by themselves."""
    browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    for what, address in (("running", url), ("still", url + "&frames=10")):
        browser.navigate(address)
        browser.wait_for(f"document.documentElement.dataset.state === '{what}'")
        tap(browser, 50, 50)
        browser.wait_for("corvanePage.slices() > 0")
        print(what, "tap", "shown" if browser.evaluate(CONTROLS_SHOWN) else "hidden")
    browser.navigate(url)
    browser.wait_for("document.documentElement.dataset.state === 'running'")
    for button, panel in (("show-settings", "properties"), ("show-about", "about")):
        browser.evaluate(PEN_DOWN)
        browser.wait_for(CONTROLS_SHOWN)
        x, y = browser.evaluate(f"(r => [r.left + r.width / 2, r.top + r.height / 2])("
                                f"document.getElementById('{button}').getBoundingClientRect())")
        tap(browser, x, y)
        browser.wait_for(f"!document.getElementById('{panel}').hidden")
        print(button, "opens", "nothing" if browser.evaluate(
            f"document.getElementById('{panel}').hidden") else panel)
        press(browser, "Escape")
    browser.evaluate(PEN_DOWN)
    browser.wait_for(CONTROLS_SHOWN)
    print("faded", browser.wait_for("document.getElementById('controls').hidden"))


KEYS = {  # key, code, Windows key code, text
    "Space": (" ", "Space", 32, " "), "F1": ("F1", "F1", 112, ""),
    "Enter": ("Enter", "Enter", 13, "\r"), "a": ("a", "KeyA", 65, "a"),
    "b": ("b", "KeyB", 66, "b"), "Shift": ("Shift", "ShiftLeft", 16, ""),
    "Escape": ("Escape", "Escape", 27, ""), "Tab": ("Tab", "Tab", 9, ""),
    "ShiftTab": ("Tab", "Tab", 9, ""),
}
SHIFT = 8  # the modifiers' bit for Shift


def press(browser, name):
    key, code, number, text = KEYS[name]
    modifiers = SHIFT if name == "ShiftTab" else 0
    browser.page("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", key=key,
                 code=code, windowsVirtualKeyCode=number, text=text, modifiers=modifiers)
    browser.page("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                 windowsVirtualKeyCode=number, modifiers=modifiers)


def mouse_to(browser, x, y):
    browser.page("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)


def click(browser, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        browser.page("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                     clickCount=1)


FULL = "document.fullscreenElement !== null"
# Full screen, and the canvas resized to the screen: the picture has started over at that
# size (which also starts the input watch afresh).
FULL_SIZED = (f"{FULL} && document.getElementById('picture').height ==="
              " Math.round(screen.height * devicePixelRatio)")
ROUNDS = "Number(document.documentElement.dataset.rounds || 0)"


def report(browser, what):
    """One line: what was done, then whether the page is full screen, the rounds so far, a
    wake lock held, the panels shown."""
    # Input reaches the program within its next slice of frames; a wake lock is asked for
    # (or given back) once full screen has come (or gone).
    slices = browser.evaluate("corvanePage.slices()")
    browser.wait_for(f"corvanePage.slices() >= {slices} + 2 ||"
                     " document.documentElement.dataset.state === 'still'")
    browser.wait_for(f"({FULL}) === ('awake' in document.documentElement.dataset)", 60)
    print(what, "full" if browser.evaluate(FULL) else "window",
          "rounds", browser.evaluate(ROUNDS),
          "awake", browser.evaluate("document.documentElement.dataset.awake || 'no'"),
          "panel", browser.evaluate("!document.getElementById('properties').hidden ? 'settings'"
                                    " : !document.getElementById('about').hidden ? 'about'"
                                    " : 'none'"))


def full_screen(browser, url):
    """A click or a key goes full screen; there Space and F1 open the panels and stay, while
    a diagonal movement, a button or another key leaves full screen for a fresh round."""
    browser.navigate(url)
    browser.wait_for("document.documentElement.dataset.state === 'running'")
    report(browser, "loaded")
    click(browser, 400, 300)
    browser.wait_for(FULL_SIZED)
    report(browser, "click")
    press(browser, "Space")
    report(browser, "space")
    press(browser, "Enter")
    report(browser, "enter")
    press(browser, "F1")
    report(browser, "f1")
    press(browser, "F1")
    report(browser, "f1_again")
    mouse_to(browser, 300, 200)
    mouse_to(browser, 300, 260)
    mouse_to(browser, 340, 260)
    report(browser, "straight")
    mouse_to(browser, 350, 270)
    browser.wait_for(f"!({FULL})")
    report(browser, "diagonal")
    click(browser, 400, 300)
    browser.wait_for(FULL_SIZED)
    report(browser, "click")
    click(browser, 400, 300)
    browser.wait_for(f"!({FULL})")
    report(browser, "button")
    press(browser, "a")
    browser.wait_for(FULL_SIZED)
    report(browser, "key")
    press(browser, "b")
    browser.wait_for(f"!({FULL})")
    report(browser, "other_key")


def panel_movement(browser, url):
    """Movements over a panel: the last one is where the screensaver looks from afterwards."""
    browser.navigate(url)
    browser.wait_for("document.documentElement.dataset.state === 'running'")
    for name in ("Space", "F1"):
        close = "Enter" if name == "Space" else "F1"
        click(browser, 400, 300)
        browser.wait_for(FULL_SIZED)
        mouse_to(browser, 100, 100)
        press(browser, name)
        mouse_to(browser, 500, 400)
        press(browser, close)
        report(browser, f"{name}_closed")
        mouse_to(browser, 500, 450)  # straight down from the last movement over the panel
        report(browser, f"{name}_straight")
        mouse_to(browser, 520, 470)
        browser.wait_for(f"!({FULL})")
        report(browser, f"{name}_diagonal")


def pace(browser, *urls):
    """The page's pace for each address, as asked and when the browser asks for less motion."""
    for reduced in (False, True):
        browser.page("Emulation.setEmulatedMedia", features=[
            {"name": "prefers-reduced-motion", "value": "reduce" if reduced else ""}])
        for url in urls:
            browser.navigate(url)
            browser.wait_for(STARTED)
            print(f"{'reduced' if reduced else 'normal'}\t{url}\t"
                  f"{browser.evaluate('document.documentElement.dataset.pace')}")


def layout(browser, url, size, scale):
    width, height = (int(n) for n in size.split("x"))
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=float(scale), mobile=False)
    browser.navigate(url)
    browser.wait_for(STARTED)
    print(browser.evaluate(
        "const c = document.getElementById('picture'), r = c.getBoundingClientRect();"
        "['canvas', c.width + 'x' + c.height, 'shown', r.left + ',' + r.top + ',' + r.width"
        " + 'x' + r.height, 'window', innerWidth + 'x' + innerHeight, 'scroll',"
        " document.documentElement.scrollWidth + 'x' + document.documentElement.scrollHeight,"
        " 'ratio', devicePixelRatio].join(' ')"))


def resize(browser, url, first, second, out):
    """The still at one window size, then the window resized: the still at the new size."""
    for size in (first, second):
        width, height = (int(n) for n in size.split("x"))
        browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                     deviceScaleFactor=1, mobile=False)
        if size == first:
            browser.navigate(url)
            browser.wait_while_drawing(SETTLED)
        else:
            browser.wait_for(f"document.getElementById('picture').width === {width}")
            browser.wait_while_drawing(SETTLED)
        print(size, browser.state(), browser.evaluate(FRAMES),
              browser.evaluate("document.getElementById('picture').width + 'x' +"
                               " document.getElementById('picture').height"))
    browser.screenshot(out)


def app(browser, url):
    """The manifest as Chromium reads it (its errors, the name, display and icons) and what
    Chromium says stands in the way of installing the page, once a service worker controls it."""
    browser.navigate(url)
    browser.wait_for(STARTED)
    print("controlled", bool(browser.wait_for("navigator.serviceWorker.controller !== null")))
    manifest = browser.page("Page.getAppManifest")
    print("manifest_errors", len(manifest.get("errors", [])),
          json.dumps([e.get("message") for e in manifest.get("errors", [])]))
    parsed = manifest.get("manifest", {})
    display = str(parsed.get("display", "")).removeprefix("k").lower()  # kFullscreen
    print("manifest", parsed.get("name"), "|", display, "|",
          " ".join(sorted(icon.get("sizes", "") for icon in parsed.get("icons", []))))
    errors = browser.page("Page.getInstallabilityErrors").get("installabilityErrors", [])
    print("installability", " ".join(e["errorId"] for e in errors) or "none")


CACHES = "caches.keys().then(names => names.sort().join(' '))"
# The new version's worker installed (its cache made) and activated (its activation done).
NEW_ACTIVE = ("Promise.all([navigator.serviceWorker.getRegistration(), caches.keys()])"
              ".then(([r, names]) => !!r && !r.installing && !r.waiting && !!r.active &&"
              " r.active.state === 'activated' && names.some(n => n.endsWith('-next')))")


def settled(browser, expression):
    """The value a promise settles to."""
    return browser.page("Runtime.evaluate", expression=expression, awaitPromise=True,
                        returnByValue=True)["result"].get("value")


def new_version(browser, url, worker):
    """The origin's caches once the service worker controls the page (with another site's
    cache beside them); then the worker's file gets a new version, the page is loaded again,
    and the caches once the new worker has taken over."""
    browser.navigate(url)
    browser.wait_for(STARTED)
    browser.wait_for("navigator.serviceWorker.controller !== null")
    settled(browser, "caches.open('another-app').then(() => true)")
    print("first", settled(browser, CACHES))
    with open(worker, encoding="utf-8") as file:
        text = file.read()
    with open(worker, "w", encoding="utf-8") as file:
        file.write(re.sub(r"(const CACHE = PREFIX \+ ')([^']*)'", r"\1\2-next'", text))
    browser.navigate(url)
    browser.wait_for(STARTED)
    deadline = time.monotonic() + PATIENCE
    while not settled(browser, NEW_ACTIVE) and time.monotonic() < deadline:
        time.sleep(0.1)
    print("then", settled(browser, CACHES))


def unreachable(url):
    try:
        with urllib.request.urlopen(url, timeout=10):
            return False
    except OSError:
        return True


def offline(browser, url, size, out, server):
    """The page's still once its service worker controls it; then the server ends (SERVER,
    its process id), and the page, loaded again with no HTTP cache, draws its still."""
    width, height = (int(n) for n in size.split("x"))
    browser.page("Emulation.setDeviceMetricsOverride", width=width, height=height,
                 deviceScaleFactor=1, mobile=False)
    browser.page("Network.enable")
    browser.page("Network.setCacheDisabled", cacheDisabled=True)
    browser.navigate(url)
    browser.wait_while_drawing(SETTLED)
    print("online", browser.state(),
          "controlled", bool(browser.wait_for("navigator.serviceWorker.controller !== null")))
    os.kill(int(server), signal.SIGTERM)
    deadline = time.monotonic() + 60
    while not unreachable(url) and time.monotonic() < deadline:
        time.sleep(0.2)
    print("server", "gone" if unreachable(url) else "still there")
    browser.evaluate("window.loadedBefore = true")
    browser.navigate(url)  # not a reload that ignores caches: that passes the worker by
    browser.wait_for("window.loadedBefore === undefined && document.readyState === 'complete'")
    if not browser.evaluate("document.getElementById('picture') !== null"):
        print("offline no page", json.dumps(browser.evaluate("document.title")))
        return
    browser.wait_while_drawing(SETTLED)
    print("offline", browser.state(), "frames", browser.evaluate(FRAMES))
STARTS = "Number(document.documentElement.dataset.starts)"


def host_page(browser, url):
    """The page at url, once it runs; False (said on a line) when it shows a message."""
    browser.navigate(url)
    if browser.wait_for(STARTED) and browser.state() != "message":
        return True
    print(f"fail the page's state is {browser.state()}")
    return False


def host_calls(browser, url, calls_path):
    """Each call once the picture has run a while; the page's count of starts before and
    after it shows whether the picture started over."""
    if not host_page(browser, url):
        return
    with open(calls_path, encoding="utf-8") as calls:
        for call in calls:
            call = call.strip()
            if not call:
                continue
            if not browser.wait_while_drawing(f"({FRAMES}) > 200"):
                print(f"fail no frames before {call}")
                return
            before, after, search = browser.evaluate(
                f"(() => {{ const before = {STARTS}; {call}; return [before, {STARTS},"
                " window.location.search]; })()")
            print(f"{search or '-'}\t{'restarted' if after > before else 'went-on'}\t{call}")


def host_pause(browser, url):
    if not host_page(browser, url):
        return
    if not browser.wait_for(f"({FRAMES}) > 0"):
        print("fail no frames before pausing")
        return
    browser.evaluate("window.wallpaperPropertyListener.setPaused(true)")
    time.sleep(0.3)  # a slice already under way ends
    before = browser.evaluate(FRAMES)
    time.sleep(1.5)
    after = browser.evaluate(FRAMES)
    print("while_paused", after - before)
    browser.evaluate("window.wallpaperPropertyListener.setPaused(false)")
    browser.wait_for(f"({FRAMES}) > {after} + 100")
    print("after_resuming", browser.evaluate(FRAMES) - after)


def host_frame_limit(browser, url, limit):
    """Presents, animation frames and frames over about two seconds under the host's limit,
    and that time."""
    if not host_page(browser, url):
        return
    browser.wait_for(f"({FRAMES}) > 0")
    browser.evaluate("window.wallpaperPropertyListener.applyGeneralProperties("
                     f"{{fps: {{value: {int(limit)}}}}})")
    counts = ("[corvanePage.presents(), corvanePage.animationFrames(), " + FRAMES +
              ", performance.now()]")
    start = browser.evaluate(counts)
    time.sleep(2)
    end = browser.evaluate(counts)
    print(f"presents {end[0] - start[0]} animation_frames {end[1] - start[1]} "
          f"frames {end[2] - start[2]} seconds {(end[3] - start[3]) / 1000:.3f}")


def host_choices(browser, url):
    browser.navigate(url)
    browser.wait_for("window.corvanePage && window.corvanePage.properties()")
    print(browser.evaluate("JSON.stringify(window.corvanePage.properties())"))


def host_first(browser, url, call, out):
    browser.page("Emulation.setDeviceMetricsOverride", width=640, height=480,
                 deviceScaleFactor=1, mobile=False)
    browser.page("Page.addScriptToEvaluateOnNewDocument",
                 source=f"addEventListener('DOMContentLoaded', () => {{ {call}; }});")
    browser.navigate(url)
    browser.wait_while_drawing(SETTLED)
    print(browser.state(), browser.evaluate("window.location.search"))
    browser.screenshot(out)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command, rest = argv[1], argv[2:]
    today = [flag.split("=", 1)[1] for flag in rest if flag.startswith("--today=")]
    extra = [flag for flag in rest if flag.startswith("--") and not flag.startswith("--today=")]
    rest = [arg for arg in rest if not arg.startswith("--")]
    browser = Browser(extra, today[-1] if today else None,
                      own_session=command in ("figures", "share"))
    try:
        {"stills": stills, "message": message, "hidden": hidden, "figures": figures,
         "share": share,
         "panel": panel, "dialogs": dialogs, "touch": touch, "contrast": contrast,
         "narrow": narrow,
         "full_screen": full_screen, "panel_movement": panel_movement,
         "first_picture": first_picture, "pace": pace, "layout": layout, "resize": resize,
         "app": app, "offline": offline, "new_version": new_version,
         "host_calls": host_calls, "host_pause": host_pause,
         "host_frame_limit": host_frame_limit, "host_choices": host_choices,
         "host_first": host_first}[command](browser, *rest)
    finally:
        browser.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Sends one input event to the X display and prints the milliseconds until its effect is
seen, polling without a pause from this one process (starting a program per poll would
cost more than the times measured).

    input_to_effect.py INPUT EFFECT

INPUT:  key:NAME[+NAME...] (X key names, pressed in order, released in reverse) or
        click:X,Y (the first button at that point of the screen).
EFFECT: shown:TITLE or gone:TITLE (a viewable window with exactly that title), file:PATH
        (the file exists) or exit:PID (the process has ended).
Exits 1 when nothing is seen within 10 seconds."""
import ctypes
import os
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
IS_VIEWABLE = 2

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
# Windows come and go while the tree is walked: an error about one that has gone is no error.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda _display, _event: 0)
x11.XSetErrorHandler(ignore_errors)


def children(window):
    root, parent = Window(), Window()
    kids = ctypes.POINTER(Window)()
    count = ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                          ctypes.byref(kids), ctypes.byref(count)):
        return []
    found = [kids[i] for i in range(count.value)]
    if kids:
        x11.XFree(kids)
    return found


def viewable_titles(window, depth=0):
    """Titles of the viewable windows under window: top-level ones and, under a window
    manager, the ones inside its frames."""
    for child in children(window):
        attributes = XWindowAttributes()
        if not x11.XGetWindowAttributes(display, child, ctypes.byref(attributes)):
            continue
        if attributes.map_state != IS_VIEWABLE:
            continue
        name = ctypes.c_char_p()
        if x11.XFetchName(display, child, ctypes.byref(name)) and name.value is not None:
            yield name.value.decode("utf-8", "replace")
            x11.XFree(name)
        if depth < 2:
            yield from viewable_titles(child, depth + 1)


def send(action):
    kind, _, what = action.partition(":")
    if kind == "key":
        codes = [x11.XKeysymToKeycode(display, x11.XStringToKeysym(k.encode()))
                 for k in what.split("+")]
        for code in codes:
            xtst.XTestFakeKeyEvent(display, code, True, 0)
        for code in reversed(codes):
            xtst.XTestFakeKeyEvent(display, code, False, 0)
    elif kind == "click":
        x, y = (int(v) for v in what.split(","))
        xtst.XTestFakeMotionEvent(display, -1, x, y, 0)
        xtst.XTestFakeButtonEvent(display, 1, True, 0)
        xtst.XTestFakeButtonEvent(display, 1, False, 0)
    else:
        sys.exit(f"unknown input {action}")
    x11.XFlush(display)


def seen(effect):
    kind, _, what = effect.partition(":")
    if kind in ("shown", "gone"):
        shown = what in viewable_titles(x11.XDefaultRootWindow(display))
        return shown if kind == "shown" else not shown
    if kind == "file":
        return os.path.exists(what)
    if kind == "exit":
        try:
            os.kill(int(what), 0)
            return False
        except ProcessLookupError:
            return True
    sys.exit(f"unknown effect {effect}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    start = time.monotonic()
    send(sys.argv[1])
    while not seen(sys.argv[2]):
        if time.monotonic() - start > 10:
            return 1
    print(round((time.monotonic() - start) * 1000))
    return 0


if __name__ == "__main__":
    sys.exit(main())

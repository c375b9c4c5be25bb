#!/usr/bin/env python3
"""Small X11 helper for run.sh on a virtual screen (libX11/libXtst through ctypes, no extra packages):
  x11-window.py wait TITLE SECONDS   wait until a window whose title contains TITLE exists (exit 1 on time-out)
  x11-window.py has TITLE            exit 0 when such a window exists now
  x11-window.py key Return           press and release one key (XTest)
  x11-window.py click X Y            click the left mouse button at screen position X, Y (XTest)
  x11-window.py rightclick X Y       the same with the right mouse button
  x11-window.py drag X1 Y1 X2 Y2     press the left mouse button at X1, Y1, move to X2, Y2 in steps and release (XTest)
  x11-window.py move X Y             move the mouse pointer to screen position X, Y without clicking (XTest)
  x11-window.py close TITLE          ask the shown windows whose title contains TITLE to close, as their close box
                                     does (WM_DELETE_WINDOW); exit 1 when there is none
  x11-window.py resize TITLE W H     ask for the window whose title contains TITLE to take that client size"""
import ctypes
import ctypes.util
import sys
import time

Window = ctypes.c_ulong
x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

# A window can go away between listing it and asking for its name (a progress window closing): Xlib's
# default handler would end this script on that BadWindow, so errors are ignored and the walk goes on.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ErrorHandler(lambda display, event: 0)
x11.XSetErrorHandler.argtypes = [ErrorHandler]
x11.XSetErrorHandler.restype = ctypes.c_void_p


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class ClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessageEvent), ("pad", ctypes.c_long * 24)]


def viewable(display, w):
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(WindowAttributes)]
    attributes = WindowAttributes()
    return x11.XGetWindowAttributes(display, w, ctypes.byref(attributes)) and attributes.map_state == 2


def titles(display, with_ids=False):
    found = []
    stack = [x11.XDefaultRootWindow(display)]
    while stack:
        w = stack.pop()
        name = ctypes.c_char_p()
        if x11.XFetchName(display, w, ctypes.byref(name)) and name.value is not None:
            text = name.value.decode("utf-8", "replace")
            found.append((w, text) if with_ids else text)
        root, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if x11.XQueryTree(display, w, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
            stack.extend(children[i] for i in range(count.value))
            if children:
                x11.XFree(children)
    return found


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    x11.XSetErrorHandler(ignore_errors)
    cmd = sys.argv[1]
    if cmd in ("wait", "has"):
        title = sys.argv[2]
        deadline = time.time() + (float(sys.argv[3]) if cmd == "wait" else 0)
        while True:
            if any(title in t for t in titles(display)):
                return 0
            if time.time() >= deadline:
                return 1
            time.sleep(0.2)
    if cmd == "key":
        xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(sys.argv[2].encode()))
        xtst.XTestFakeKeyEvent(display, code, 1, 0)
        xtst.XTestFakeKeyEvent(display, code, 0, 0)
        x11.XFlush(display)
        x11.XCloseDisplay(display)
        return 0
    if cmd == "move":
        xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
        xtst.XTestFakeMotionEvent(display, -1, int(sys.argv[2]), int(sys.argv[3]), 0)
        x11.XFlush(display)
        x11.XCloseDisplay(display)
        return 0
    if cmd == "close":
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
        protocols = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        delete = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        windows = [w for w, t in titles(display, True) if sys.argv[2] in t and viewable(display, w)]
        for w in windows:
            event = Event()
            event.client.type = 33  # ClientMessage
            event.client.window = w
            event.client.message_type = protocols
            event.client.format = 32
            event.client.data[0] = delete
            event.client.data[1] = 0  # CurrentTime
            x11.XSendEvent(display, w, 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)
        return 0 if windows else 1
    if cmd == "drag":
        xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        x1, y1, x2, y2 = (int(v) for v in sys.argv[2:6])
        xtst.XTestFakeMotionEvent(display, -1, x1, y1, 0)
        x11.XFlush(display)
        time.sleep(0.1)
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        x11.XFlush(display)
        steps = 10
        for i in range(1, steps + 1):
            time.sleep(0.03)
            xtst.XTestFakeMotionEvent(display, -1, x1 + (x2 - x1) * i // steps, y1 + (y2 - y1) * i // steps, 0)
            x11.XFlush(display)
        time.sleep(0.1)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        x11.XFlush(display)
        x11.XCloseDisplay(display)
        return 0
    if cmd in ("click", "rightclick"):
        button = 3 if cmd == "rightclick" else 1
        xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeMotionEvent(display, -1, int(sys.argv[2]), int(sys.argv[3]), 0)
        x11.XFlush(display)
        time.sleep(0.1)
        xtst.XTestFakeButtonEvent(display, button, 1, 0)
        xtst.XTestFakeButtonEvent(display, button, 0, 0)
        x11.XFlush(display)
        x11.XCloseDisplay(display)
        return 0
    if cmd == "resize":
        x11.XResizeWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_uint, ctypes.c_uint]
        # The shown window of that title (hidden windows of the program may carry the same title).
        shown = [(w, t) for w, t in titles(display, True) if sys.argv[2] in t and viewable(display, w)]
        windows = [w for w, t in shown if t == sys.argv[2]] or [w for w, t in shown]
        if not windows:
            return 1
        x11.XResizeWindow(display, windows[0], int(sys.argv[3]), int(sys.argv[4]))
        x11.XFlush(display)
        x11.XCloseDisplay(display)
        return 0
    sys.exit("unknown command " + cmd)


if __name__ == "__main__":
    sys.exit(main())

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
  x11-window.py resize TITLE W H     ask for the window whose title contains TITLE to take that client size
  x11-window.py geometry TITLE       print "CX CY CW CH FX FY FW FH": the client area and the window manager's frame
                                     of the shown window whose title contains TITLE, on the screen (exit 1: none)
  x11-window.py maximize TITLE [off] ask the window manager to maximise that window, or with "off" to restore it
                                     (_NET_WM_STATE)
  x11-window.py onscreen TITLE       exit 0 when the frame of every shown window whose title contains TITLE lies
                                     wholly on the screen; else print each that does not and exit 1"""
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


def shown_windows(display, title):
    """The shown windows whose title contains TITLE, those titled exactly so first."""
    shown = [(w, t) for w, t in titles(display, True) if title in t and viewable(display, w)]
    return [w for w, t in shown if t == title] + [w for w, t in shown if t != title]


def window_geometry(display, w):
    """(client x, y, width, height) on the screen and (frame x, y, width, height) of the window manager's frame."""
    x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(WindowAttributes)]
    x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, Window, Window, ctypes.c_int, ctypes.c_int,
                                          ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                          ctypes.POINTER(Window)]
    root = x11.XDefaultRootWindow(display)
    attributes = WindowAttributes()
    x11.XGetWindowAttributes(display, w, ctypes.byref(attributes))
    cx, cy, child = ctypes.c_int(), ctypes.c_int(), Window()
    x11.XTranslateCoordinates(display, w, root, 0, 0, ctypes.byref(cx), ctypes.byref(cy), ctypes.byref(child))
    client = (cx.value, cy.value, attributes.width, attributes.height)
    top = w
    while True:
        root_out, parent = Window(), Window()
        children = ctypes.POINTER(Window)()
        count = ctypes.c_uint()
        if not x11.XQueryTree(display, top, ctypes.byref(root_out), ctypes.byref(parent), ctypes.byref(children),
                              ctypes.byref(count)):
            break
        if children:
            x11.XFree(children)
        if parent.value in (0, root):
            break
        top = parent.value
    frame_attributes = WindowAttributes()
    x11.XGetWindowAttributes(display, top, ctypes.byref(frame_attributes))
    border = frame_attributes.border_width
    frame = (frame_attributes.x, frame_attributes.y, frame_attributes.width + 2 * border,
             frame_attributes.height + 2 * border)
    return client, frame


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
    if cmd == "geometry":
        windows = shown_windows(display, sys.argv[2])
        if not windows:
            return 1
        client, frame = window_geometry(display, windows[0])
        print(" ".join(str(v) for v in client + frame))
        return 0
    if cmd == "maximize":
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
        windows = shown_windows(display, sys.argv[2])
        if not windows:
            return 1
        event = Event()
        event.client.type = 33  # ClientMessage
        event.client.window = windows[0]
        event.client.message_type = x11.XInternAtom(display, b"_NET_WM_STATE", 0)
        event.client.format = 32
        event.client.data[0] = 0 if sys.argv[3:4] == ["off"] else 1  # remove or add
        event.client.data[1] = x11.XInternAtom(display, b"_NET_WM_STATE_MAXIMIZED_VERT", 0)
        event.client.data[2] = x11.XInternAtom(display, b"_NET_WM_STATE_MAXIMIZED_HORZ", 0)
        event.client.data[3] = 1  # a normal application
        mask = (1 << 20) | (1 << 19)  # SubstructureRedirectMask | SubstructureNotifyMask
        x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0, mask, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)
        return 0
    if cmd == "onscreen":
        x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(WindowAttributes)]
        screen = WindowAttributes()
        x11.XGetWindowAttributes(display, x11.XDefaultRootWindow(display), ctypes.byref(screen))
        off = 0
        for w in shown_windows(display, sys.argv[2]):
            _, (fx, fy, fw, fh) = window_geometry(display, w)
            if fx < 0 or fy < 0 or fx + fw > screen.width or fy + fh > screen.height:
                print("off the %dx%d screen: frame %dx%d at (%d,%d)" % (screen.width, screen.height, fw, fh, fx, fy))
                off += 1
        return 1 if off else 0
    sys.exit("unknown command " + cmd)


if __name__ == "__main__":
    sys.exit(main())

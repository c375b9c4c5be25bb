#!/usr/bin/env python3
"""Writes the program's command and window pictures (src/platform/pictures/*.svg) from shared drawing pieces.

One style for all: a 16 x 16 grid, a dark slate outline one unit wide on half-unit positions (sharp at 16 and
32 pixels), white or pale fills and at most two signal colours. ACCENT marks the colour a picture takes from its
use (a channel's curve colour, a driver slot's colour); the program replaces it when it draws the picture.
Run it after changing a piece; the SVG files are the sources the build uses.
"""
import os
import sys

INK = "#36404a"
PAPER = "#ffffff"
PALE = "#dde6f0"
BLUE = "#2f6db5"
GREEN = "#3b9142"
RED = "#d13b2e"
ORANGE = "#e58a1f"
YELLOW = "#f0c030"
GREY = "#8a949e"
ACCENT = "#acce57"  # replaced by the colour the program gives


def svg(body, size=16):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{body}</svg>\n')


def line(d, colour=INK, width=1, cap="round"):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="{cap}" stroke-linejoin="round"/>')


def shape(d, fill, stroke=INK, width=1):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}/>'


def rect(x, y, w, h, fill, stroke=INK, rx=0):
    s = f' stroke="{stroke}" stroke-width="1"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{s}/>'


def circle(cx, cy, r, fill, stroke=INK, width=1):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}/>'


# ---- pieces -------------------------------------------------------------------------------------------------

def sheet(x=2.5, y=1.5, w=11, h=13):
    return rect(x, y, w, h, PAPER)


def grid_sheet(header=BLUE, rows=4, cols=2):
    body = rect(1.5, 2.5, 13, 11, PAPER) + rect(2, 3, 12, 2.5, header, None)
    for r in range(1, rows):
        y = 5.5 + r * 2
        body += line(f"M2 {y}H14", GREY)
    for c in range(1, cols + 1):
        x = 1.5 + c * 13 / (cols + 1)
        body += line(f"M{x:.1f} 5.5V13", GREY)
    return body


def plot_frame():
    return rect(1.5, 1.5, 13, 13, PAPER) + line("M3.5 3.5V12.5H12.5", GREY)


def curve(colour=ACCENT):
    return line("M3.5 11 L6 6 L8.5 9 L11 4.5 L13 7", colour, 1.6)


def folder(open_=True, fill=YELLOW):
    body = shape("M1.5 3.5H6l1.5 1.5H13.5V13.5H1.5Z", fill)
    if open_:
        body += shape("M1.5 13.5L3.5 7.5H15L13.5 13.5Z", "#f7d768")
    return body


def floppy():
    return (shape("M2.5 2.5H12l1.5 1.5V13.5H2.5Z", BLUE) + rect(4.5, 2.5, 6, 4, PAPER)
            + rect(4.5, 9.5, 7, 4, PAPER) + line("M9 3.5V5.5", INK))


def badge(cx, cy, fill, r=3):
    return circle(cx, cy, r, fill)


def arrow_right(y=8, x0=3, x1=13, colour=INK):
    return line(f"M{x0} {y}H{x1} M{x1-3} {y-3}L{x1} {y}L{x1-3} {y+3}", colour, 1.6)


def arrow_down(x=8, y0=2, y1=13, colour=INK, width=1.6):
    return line(f"M{x} {y0}V{y1} M{x-3} {y1-3}L{x} {y1}L{x+3} {y1-3}", colour, width)


def arrow_up(x=8, y0=13, y1=2, colour=INK, width=1.6):
    return line(f"M{x} {y0}V{y1} M{x-3} {y1+3}L{x} {y1}L{x+3} {y1+3}", colour, width)


def tri_left(x, colour=BLUE):
    return shape(f"M{x} 8L{x+5} 3.5V12.5Z", colour)


def tri_right(x, colour=BLUE):
    return shape(f"M{x+5} 8L{x} 3.5V12.5Z", colour)


def bar(x, colour=BLUE):
    return rect(x, 3.5, 2, 9, colour)


def stopwatch(cx=8, cy=9, r=5.5, hand=RED):
    return (rect(cx - 1.5, 1, 3, 2, INK, None) + circle(cx, cy, r, PAPER)
            + line(f"M{cx} {cy}V{cy-3.5}", hand, 1.4) + line(f"M{cx} {cy}L{cx+2.2} {cy+1.2}", INK, 1))


def gauge(needle_angle_end=(12, 5), fill=PAPER, needle=ACCENT):
    x, y = needle_angle_end
    return (shape("M1.5 11.5A6.5 6.5 0 1 1 14.5 11.5Z", fill)
            + line("M3.5 9.5L4.5 9.2 M5 5.2L5.7 5.9 M8 3.5V4.5 M11 5.2L10.3 5.9 M12.5 9.5L11.5 9.2", INK)
            + line(f"M8 10.5L{x} {y}", needle, 1.6) + circle(8, 10.5, 1.2, INK, None))


def thermometer(x=8, fill=ACCENT):
    return (shape(f"M{x-1.5} 10V3a1.5 1.5 0 0 1 3 0V10a3 3 0 1 1 -3 0Z", PAPER)
            + circle(x, 12.3, 1.8, fill, None) + rect(x - 0.6, 5, 1.2, 7, fill, None))


def ticks(n, x=12.5):
    return "".join(line(f"M{x} {3.5 + 3 * i}H14.5", INK, 1.6) for i in range(n))


def magnifier(cx=6.5, cy=6.5, r=4, fill=PAPER, handle=INK):
    return circle(cx, cy, r, fill) + line(f"M{cx+2.9} {cy+2.9}L14 14", handle, 2.2)


def wheel(cx=8, cy=8, r=6, fill=INK):
    return circle(cx, cy, r, fill, None) + circle(cx, cy, r - 3, GREY, None) + circle(cx, cy, 1, PAPER, None)


def track(colour=INK, fill="none", width=1.6):
    return shape("M3 11.5C1 9 2.5 4 6 4.5S9 7.5 11 5.5S15 5 13.5 9S11 13 8.5 11.5S5 13.5 3 11.5Z",
                 fill, colour, width)


def window(title=BLUE, fill=PAPER):
    return rect(1.5, 2.5, 13, 11, fill) + rect(2, 3, 12, 2, title, None)


def cog(cx=8, cy=8, fill=GREY):
    teeth = "".join(
        f'<rect x="{cx-1.2}" y="{cy-7}" width="2.4" height="3" fill="{fill}" stroke="{INK}" stroke-width="0.8" '
        f'transform="rotate({a} {cx} {cy})"/>' for a in range(0, 360, 45))
    return teeth + circle(cx, cy, 4.6, fill) + circle(cx, cy, 1.8, PAPER)


def person(cx=8, fill=ACCENT):
    return circle(cx, 5, 3, fill) + shape(f"M{cx-5.5} 14.5C{cx-5.5} 10 {cx-3} 9 {cx} 9S{cx+5.5} 10 {cx+5.5} 14.5Z", fill)


def helmet(fill=ACCENT):
    return (shape("M2 11C2 5 5 2.5 9 2.5S14.5 5.5 14.5 9.5V12.5H4.5C3 12.5 2 12 2 11Z", fill)
            + shape("M8.5 6.5H14.2V9.5H8.5Z", "#9ccbf0"))


def pencil(x=0, y=0):
    return shape(f"M{9+x} {14+y}L{9.5+x} {11.5+y}L{14+x} {7+y}L{16+x} {9+y}L{11.5+x} {13.5+y}Z", ORANGE)


def cross(cx=12, cy=12, r=2.5, colour=RED, width=1.8):
    return line(f"M{cx-r} {cy-r}L{cx+r} {cy+r} M{cx+r} {cy-r}L{cx-r} {cy+r}", colour, width)


def plus(cx=12, cy=12, r=2.6, colour=GREEN, width=1.8):
    return line(f"M{cx-r} {cy}H{cx+r} M{cx} {cy-r}V{cy+r}", colour, width)


def minus(cx=12, cy=12, r=2.6, colour=RED, width=1.8):
    return line(f"M{cx-r} {cy}H{cx+r}", colour, width)


def check(colour=GREEN, width=1.8, d="M3.5 8.5L6.5 11.5L12.5 4.5"):
    return line(d, colour, width)


def list_rows(selected=None, mark=BLUE):
    body = rect(1.5, 1.5, 13, 13, PAPER)
    for i in range(4):
        y = 3.5 + i * 3
        if i == selected:
            body += rect(2, y - 1, 12, 2.5, "#b9d2ef", None)
        body += rect(3, y, 1.5, 1.5, mark, None) + line(f"M6 {y+0.75}H12.5", GREY)
    return body


def bars(heights, colours, x0=3, w=2.4, gap=0.9, base=13.5):
    body = ""
    x = x0
    for h, c in zip(heights, colours):
        body += rect(x, base - h, w, h, c, INK)
        x += w + gap
    return body


def flag_h(colours):
    n = len(colours)
    body = ""
    for i, c in enumerate(colours):
        body += rect(1.5, 3.5 + i * 9 / n, 13, 9 / n, c, None)
    return body + rect(1.5, 3.5, 13, 9, "none")


def flag_v(colours, widths=None):
    widths = widths or [13 / len(colours)] * len(colours)
    body, x = "", 1.5
    for c, w in zip(colours, widths):
        body += rect(x, 3.5, w, 9, c, None)
        x += w
    return body + rect(1.5, 3.5, 13, 9, "none")


def flag_cross(field, cross_colour, inner=None):
    body = rect(1.5, 3.5, 13, 9, field, None) + rect(5, 3.5, 2.4, 9, cross_colour, None) + rect(1.5, 6.8, 13, 2.4, cross_colour, None)
    if inner:
        body += rect(5.6, 3.5, 1.2, 9, inner, None) + rect(1.5, 7.4, 13, 1.2, inner, None)
    return body + rect(1.5, 3.5, 13, 9, "none")


# ---- the pictures -------------------------------------------------------------------------------------------

P = {}

# Files and slots
P["open-slot"] = folder() + badge(12.5, 4, ACCENT, 2.5)
P["save"] = floppy()
P["save-as"] = floppy() + pencil(0, 1)
P["close-slot"] = rect(2.5, 2.5, 11, 11, PAPER, INK, 2) + cross(8, 8, 3, RED, 2)
P["driver"] = helmet()
P["exit"] = (rect(2.5, 1.5, 7, 13, PALE) + circle(7.5, 8, 0.8, INK, None)
             + line("M8 8H15 M12.5 5.5L15 8L12.5 10.5", RED, 1.6))
P["options"] = (rect(1.5, 1.5, 13, 13, PAPER, INK, 2) + line("M4 5H12 M4 8H12 M4 11H12", GREY)
                + rect(5.5, 3.5, 2, 3, BLUE) + rect(9.5, 6.5, 2, 3, BLUE) + rect(4.5, 9.5, 2, 3, BLUE))
# Lap timer
P["laptimer"] = (rect(3.5, 1.5, 9, 13, ACCENT, INK, 2) + rect(5, 3, 6, 4, "#cfe8c8") + circle(6, 10.5, 1, INK, None)
                 + circle(10, 10.5, 1, INK, None))
P["laptimer-transfer"] = (rect(1.5, 1.5, 7, 11, GREY, INK, 1.5) + rect(3, 3, 4, 3, "#cfe8c8")
                          + arrow_down(12, 3, 14, BLUE, 1.8) + line("M1.5 14.5H8.5", INK))
P["split-wizard"] = (track(INK) + line("M6 4.5V1.5 M6 1.5H9V3.5H6", RED, 1.2) + line("M13.5 9V6 M13.5 6H16", RED, 1.2)
                     + shape("M1 14.5L5 10.5L6 11.5L2 15.5Z", ORANGE))
P["quorva"] = circle(8, 8, 6.5, PALE) + line("M4 10C6 4 10 12 12 6", BLUE, 1.6)
P["quorva-clear"] = P["quorva"] + cross(12, 12, 2.5)
# Reports and exports
P["print"] = (rect(4.5, 1.5, 7, 4, PAPER) + rect(1.5, 5.5, 13, 6, GREY, INK, 1.5) + rect(4.5, 9.5, 7, 5, PAPER)
              + line("M6 11.5H10 M6 13H9", INK))
P["print-preview"] = sheet(1.5, 1.5, 10, 13) + line("M3.5 4.5H9 M3.5 6.5H9 M3.5 8.5H6", GREY) + magnifier(10, 10, 3)
P["report-new"] = sheet() + line("M4.5 4.5H11 M4.5 6.5H11 M4.5 8.5H8", GREY) + plus(11.5, 11.5, 3)
P["report-edit"] = sheet(1.5) + line("M3.5 4.5H10 M3.5 6.5H10 M3.5 8.5H7", GREY) + pencil(-1, 0)
P["report-delete"] = sheet() + line("M4.5 4.5H11 M4.5 6.5H11 M4.5 8.5H8", GREY) + cross(11.5, 11.5, 2.6)
P["report-templates"] = (rect(4.5, 1.5, 10, 11, PALE) + rect(1.5, 3.5, 10, 11, PAPER)
                         + line("M3.5 6.5H9.5 M3.5 8.5H9.5 M3.5 10.5H7", GREY) + rect(3, 4.5, 7, 1, BLUE, None))
P["spreadsheet"] = grid_sheet(GREEN, 4, 2)
P["export"] = grid_sheet(GREEN, 4, 1) + shape("M9 9.5H12V7L15.5 11L12 15V12.5H9Z", ORANGE)
P["export-timing"] = grid_sheet(GREEN, 4, 1) + stopwatch(11.5, 11, 3.5)
P["export-laps"] = grid_sheet(GREEN, 4, 1) + shape("M10 15V7.5H15L14 9.5L15 11.5H10.5", RED, INK, 0.8)
P["export-splits"] = grid_sheet(GREEN, 4, 1) + rect(9, 8.5, 6.5, 6.5, PAPER) + line("M10.5 13.5L12 10L13.5 12L15 9.5", BLUE, 1.2)
P["export-logged"] = grid_sheet(GREEN, 4, 1) + rect(8.5, 8.5, 7, 7, PAPER) + line("M9.5 14L11 10.5L12.5 13L14.5 9.5", RED, 1.4)
P["copy"] = rect(1.5, 1.5, 8, 10, PALE) + rect(6.5, 4.5, 8, 10, PAPER) + line("M8.5 7.5H12.5 M8.5 9.5H12.5 M8.5 11.5H11", GREY)
P["copy-all"] = P["copy"] + check(GREEN, 1.6, "M9 10L11 12.5L15 6.5")
# Lap navigation
P["lap-first"] = bar(2, BLUE).replace('y="3.5" width="2" height="9"', 'y="2.5" width="2.5" height="11"') + shape("M14 2.5L5.5 8L14 13.5Z", BLUE)
P["lap-back"] = shape("M8 2.5L1 8L8 13.5Z", BLUE) + shape("M15 2.5L8 8L15 13.5Z", BLUE)
P["lap-previous"] = shape("M12 2.5L3.5 8L12 13.5Z", BLUE)
P["lap-next"] = shape("M4 2.5L12.5 8L4 13.5Z", BLUE)
P["lap-forward"] = shape("M1 2.5L8 8L1 13.5Z", BLUE) + shape("M8 2.5L15 8L8 13.5Z", BLUE)
P["lap-last"] = shape("M2 2.5L10.5 8L2 13.5Z", BLUE) + bar(11.5, BLUE).replace('y="3.5" width="2" height="9"', 'y="2.5" width="2.5" height="11"')
P["hide-slow"] = list_rows(None, GREY) + circle(11.5, 11.5, 3.5, PAPER) + line("M11.5 11.5V9.5 M9 14L14 9", RED, 1.4)
P["hide-lap"] = list_rows(1) + minus(12, 12.5, 2.6)
P["show-all"] = list_rows(None, GREEN) + plus(12, 12, 2.6)
# Channel commands and the graph windows (pictures 1, 2, 3, 9, 31, 43, ... of the small image list)
# Engine speed: a rev counter, its needle towards the red zone at the top of its scale.
P["rpm"] = (shape("M2 13A7 7 0 1 1 14 13Z", PAPER) + line("M11.9 3.3A6.2 6.2 0 0 1 14.2 8.5", RED, 2, "butt")
            + line("M3.5 9H5 M4.8 4.8L5.8 5.8 M8 3V4.5", INK) + line("M8 11L11.5 5.5", ACCENT, 2)
            + circle(8, 11, 1.5, INK, None))                                       # 43
# Road speed: streaks behind a forward arrow.
P["speed"] = (line("M1 5.5H5 M0.5 8.5H4 M1 11.5H5", GREY, 1.5)
              + shape("M6.5 4.5H10V1.5L15.5 8L10 14.5V11.5H6.5Z", ACCENT))
P["xy-plot"] = plot_frame() + "".join(circle(x, y, 1.1, ACCENT, None) for x, y in ((5, 11), (7, 9), (9, 9.5), (10.5, 6.5), (12.5, 5)))  # 9
P["speed-rpm"] = plot_frame() + line("M4 12L12.5 4", GREY) + "".join(circle(x, y, 1.1, ACCENT, None) for x, y in ((5, 11), (7.5, 9.5), (9, 7), (11, 6), (12.5, 4.5)))
P["pvalve-rpm"] = plot_frame() + line("M4 11.5H7.5L10 6H12.5", ACCENT, 1.6) + circle(10, 6, 1.2, PAPER, INK, 0.8)
P["temp1"] = thermometer(6) + ticks(1)    # 1
P["temp2"] = thermometer(6) + ticks(2)    # 2
P["temp3"] = thermometer(6) + ticks(3)    # 3
P["temp-ambient"] = thermometer(5) + circle(12, 5, 2.3, YELLOW) + line("M12 9.5V11 M15 5H16", YELLOW, 1.2)  # 31
P["battery"] = rect(1.5, 4.5, 12, 8, PAPER, INK, 1) + rect(13.5, 6.5, 2, 4, INK, None) + rect(3, 6, 6, 5, ACCENT, None)  # 47
# The exhaust port's valve: a gate let down into the duct on its stem, up and down.
P["power-valve"] = (rect(0, 7, 16, 7, PALE, None) + line("M0 6.5H16 M0 14.5H16", INK, 1, "butt")
                    + line("M1 10.5H4 M11.5 10.5H15 M13 8.5L15 10.5L13 12.5", GREY, 1)
                    + rect(5.5, 2.5, 5, 9, ACCENT) + line("M8 0V2.5", INK, 2, "butt"))  # 114
P["slip"] = wheel(7, 9, 5.5) + line("M12.5 3.5H15.5 M11.5 6H15.5 M13 1.5H15.5", ACCENT, 1.4)  # 46
# The brake warning light: a ring with "!" between the arcs of the drum.
P["brake"] = (circle(8, 8, 4.5, PAPER, ACCENT, 2) + line("M8 5.5V8.5", INK, 2, "butt") + rect(7, 10, 2, 2, INK, None)
              + line("M2.5 3.5A7 7 0 0 0 2.5 12.5 M13.5 3.5A7 7 0 0 1 13.5 12.5", ACCENT, 1.5))  # 45
P["g-force"] = circle(8, 8, 6.5, PAPER) + line("M8 3V13 M3 8H13", GREY, 0.8) + circle(10.5, 6, 1.8, ACCENT, INK, 0.8)  # 142
P["g-longitudinal"] = rect(5.5, 2.5, 5, 11, PALE, INK, 2) + arrow_up(8, 13, 1.5, ACCENT, 1.8)
P["g-lateral"] = rect(2.5, 5.5, 11, 5, PALE, INK, 2) + line("M1.5 8H14.5 M11.5 5L14.5 8L11.5 11", ACCENT, 1.8)
P["tyre"] = rect(3.5, 1.5, 9, 13, INK, INK, 3) + line("M5 4.5H11 M5 7H11 M5 9.5H11 M5 12H11", GREY, 1.2) + rect(6.5, 1.5, 3, 13, ACCENT, None)  # 143
P["tyre-check-all"] = rect(1.5, 1.5, 13, 13, PAPER, INK, 2) + check()
P["tyre-uncheck-all"] = rect(1.5, 1.5, 13, 13, PAPER, INK, 2) + minus(8, 8, 4, GREY, 2)
P["lambda"] = circle(8, 8, 6.5, PAPER) + line("M5 12.5L8.5 4.5 M7 8.5L10.5 12.5 M5.5 4H8.5", ACCENT, 1.8)
P["gear"] = (rect(1.5, 1.5, 13, 13, PALE, INK, 2) + line("M4.5 4.5V11.5 M8 4.5V11.5 M11.5 4.5V8 M4.5 8H11.5", INK, 1.2)
             + circle(11.5, 4.5, 1.7, ACCENT))  # 149
P["delta-time"] = stopwatch(7, 9, 5.5) + shape("M12 15.5L14 11L16 15.5Z", ACCENT, INK, 0.8)  # 108
P["torque"] = (shape("M8 6L11 7.75V11.25L8 13L5 11.25V7.75Z", GREY) + circle(8, 9.5, 1.2, PAPER, INK, 0.8)
               + line("M2 8.5A6 6 0 0 1 12.5 3.5", ACCENT, 1.6) + line("M13 0.8V3.8H10", ACCENT, 1.6))  # 44
# Lateral against longitudinal g: the axes across a square plot, the grip limit's circle and the lap's points.
P["friction-circle"] = (rect(0.5, 0.5, 15, 15, PAPER) + line("M8 1V15 M1 8H15", GREY, 1, "butt")
                        + circle(8, 8, 5.5, "none", INK, 1)
                        + "".join(rect(x, y, 2, 2, ACCENT, None) for x, y in ((3, 6), (5, 3), (9, 3), (11, 9), (7, 11), (4, 10))))
# The inverse corner radius: a corner's arc and its radius from the centre.
P["icr"] = (line("M13.5 13.5L6 6", GREY, 1) + circle(13.5, 13.5, 1.5, INK, None)
            + line("M2 14A11.5 11.5 0 0 1 14 2", ACCENT, 2.5, "butt"))
P["multi-graph"] = (plot_frame() + line("M3.5 6L6 4L9 6L12.5 3.5", RED, 1.2) + line("M3.5 9L6 8L9 10L12.5 7.5", BLUE, 1.2)
                    + line("M3.5 11.5L6 11L9 12L12.5 10.5", GREEN, 1.2))
P["graph-options"] = plot_frame() + line("M3.5 10L6.5 6L9 8", BLUE, 1.4) + cog(11.5, 11.5)
# The tyre corners: a kart seen from above, front up, the corner's tyre in its curve's colour.
def kart(corner):
    tyres = {"front-left": (1.5, 1.5, 3, 5), "front-right": (11.5, 1.5, 3, 5),
             "rear-left": (0.5, 9.5, 4, 5), "rear-right": (11.5, 9.5, 4, 5)}
    body = line("M4 4H12 M4 12H12", GREY, 2, "butt") + rect(6.5, 1.5, 3, 13, PALE, GREY, 1)
    for name, (x, y, w, h) in tyres.items():
        if name != corner:
            body += rect(x, y, w, h, PALE, GREY, 1)
    x, y, w, h = tyres[corner]
    return body + rect(x, y, w, h, ACCENT, INK, 1)


for _corner in ("front-left", "front-right", "rear-left", "rear-right"):
    P["tyre-" + _corner] = kart(_corner)
# Tables (pictures 34, 15, 14) and the power-valve table
P["table-timing"] = grid_sheet(BLUE, 4, 2) + stopwatch(12, 11.5, 3.2)     # 34
P["table-laps"] = grid_sheet(BLUE, 4, 3)                                  # 15
P["table-splits"] = grid_sheet(ORANGE, 4, 3)                              # 14
P["table-pvalve"] = grid_sheet(GREY, 4, 1) + rect(10, 8.5, 5, 6.5, PALE) + rect(11.5, 7, 2, 9, ACCENT, INK)
P["data-info"] = circle(8, 8, 6.5, BLUE) + rect(7, 7, 2, 5, PAPER, None) + circle(8, 4.8, 1.2, PAPER, None)   # 157
P["magnifier"] = magnifier(6.5, 6.5, 4.5, "#e9f2fb") + line("M4.5 6.5H8.5 M6.5 4.5V8.5", BLUE, 1.2)          # 29
# Charts (picture 10 for the three chart windows) and their commands
P["chart"] = bars([6, 9, 4, 11], [BLUE, BLUE, BLUE, BLUE]) + line("M1.5 14.5H14.5", INK)                   # 10
P["chart-timing"] = bars([8, 6, 9, 7], [GREEN, GREEN, RED, GREEN]) + line("M1.5 14.5H14.5", INK)
P["chart-minmax"] = (line("M4 3V12 M8 5V13 M12 2.5V10", INK, 1) + rect(2.5, 5, 3, 5, RED) + rect(6.5, 7, 3, 4, BLUE)
                     + rect(10.5, 4, 3, 4, RED) + line("M1.5 14.5H14.5", INK))
P["chart-distribution"] = bars([3, 7, 10, 6, 2], [ORANGE] * 5, 1.5, 2.2, 0.5) + line("M1.5 14.5H14.5", INK)
P["compare-drivers"] = (circle(4.5, 5, 2.5, RED) + shape("M0.5 14.5C0.5 10 2.5 9 4.5 9S8.5 10 8.5 14.5Z", RED)
                        + circle(11.5, 5, 2.5, BLUE) + shape("M7.5 14.5C7.5 10 9.5 9 11.5 9S15.5 10 15.5 14.5Z", BLUE))  # 33
# Window tab
P["time-axis"] = stopwatch(6, 8.5, 4.5) + line("M11 13.5H15.5 M13.5 11.5L15.5 13.5L13.5 15.5", BLUE, 1.3)
P["close-all"] = rect(1.5, 1.5, 10, 8, PALE) + rect(4.5, 4.5, 10, 9, PAPER) + cross(9.5, 9, 2.6)
P["track-manager"] = rect(1.5, 1.5, 13, 13, PAPER, INK, 1) + track(BLUE, "none", 1.4) + pencil(0, 1)
P["channel-setup"] = (rect(1.5, 1.5, 13, 13, PAPER) + rect(3, 3.5, 3, 2, RED, None) + rect(3, 7, 3, 2, BLUE, None)
                      + rect(3, 10.5, 3, 2, GREEN, None) + line("M7.5 4.5H12.5 M7.5 8H12.5 M7.5 11.5H12.5", GREY))  # 152
P["cascade"] = rect(1.5, 1.5, 9, 7, PAPER) + rect(1.5, 1.5, 9, 2, BLUE) + rect(5.5, 6.5, 9, 8, PAPER) + rect(5.5, 6.5, 9, 2, BLUE)
P["tile-horizontal"] = rect(1.5, 1.5, 13, 6, PAPER) + rect(1.5, 1.5, 13, 2, BLUE) + rect(1.5, 8.5, 13, 6, PAPER) + rect(1.5, 8.5, 13, 2, BLUE)
P["tile-vertical"] = rect(1.5, 1.5, 6, 13, PAPER) + rect(1.5, 1.5, 6, 2, BLUE) + rect(8.5, 1.5, 6, 13, PAPER) + rect(8.5, 1.5, 6, 2, BLUE)
P["setup-sheet"] = (rect(2.5, 2.5, 11, 12, PAPER) + rect(5.5, 1, 5, 3, GREY, INK, 1)
                    + line("M4.5 7H11.5 M4.5 9.5H11.5 M4.5 12H9", GREY) + circle(11.5, 12, 2.5, ORANGE))   # 65
P["drivers"] = (circle(10.5, 4.5, 2.5, PALE) + shape("M6 13.5C6 9 8 8 10.5 8S15 9 15 13.5Z", PALE)
                + circle(6, 5.5, 2.7, BLUE) + shape("M1 14.5C1 10 3.5 9 6 9S11 10 11 14.5Z", BLUE))
P["setup-compare"] = (rect(1.5, 2.5, 6, 12, PAPER) + rect(8.5, 2.5, 6, 12, PAPER)
                      + line("M3 6H6 M3 8.5H6 M3 11H6 M10 6H13 M10 8.5H13 M10 11H13", GREY)
                      + line("M5 8.5H11", ORANGE, 1.6))                                                      # 151
P["zoom-in"] = magnifier() + plus(6.5, 6.5, 2.2, BLUE, 1.4)
P["zoom-out"] = magnifier() + minus(6.5, 6.5, 2.2, BLUE, 1.4)
P["zoom-previous"] = magnifier() + line("M8.5 5.5A2.2 2.2 0 1 0 8.5 7.5 M8.8 3.5V5.7H6.6", BLUE, 1.2)
P["zoom-all"] = magnifier() + rect(4.5, 4.5, 4, 4, "none", BLUE)
P["zoom-mode"] = magnifier() + shape("M5 4L9 7.5L7 7.8L8 10L7 10.5L6 8.3L4.8 9.5Z", BLUE, INK, 0.6)
P["mouse-none"] = shape("M4 1.5L12 9.5L8.4 9.8L10.6 14.2L8.8 15L6.6 10.6L4 13Z", PAPER)
# The cursor held on the curve: cross-hairs through the curve's nearest point, on whole pixels.
P["mouse-snap"] = (line("M0.5 14.5C4 14.5 4.5 7.5 7.5 7.5S11 1.5 15.5 1.5", BLUE, 1.5)
                   + line("M7.5 0V5 M7.5 10V16 M0 7.5H5 M10 7.5H16", INK, 1, "butt") + rect(5.5, 5.5, 4, 4, RED, INK))
# Moving the view: arrows four ways from the middle, on whole pixels.
P["mouse-pan"] = (line("M8 4V12 M4 8H12", INK, 2, "butt")
                  + shape("M8 0L11 4H5Z", BLUE, None) + shape("M8 16L11 12H5Z", BLUE, None)
                  + shape("M0 8L4 5V11Z", BLUE, None) + shape("M16 8L12 5V11Z", BLUE, None))
P["mouse-zoom-window"] = (rect(1.5, 1.5, 10, 8, "#e9f2fb", BLUE).replace('stroke-width="1"', 'stroke-width="1" stroke-dasharray="2 1"')
                          + magnifier(10, 10, 3))
P["mouse-zoom-drag"] = magnifier(6.5, 6.5, 3.5) + line("M10.5 1.5L14.5 5.5 M14.5 1.5V5.5H10.5", BLUE, 1.3)
P["lock-x"] = rect(4.5, 6.5, 7, 6, YELLOW) + line("M6 6.5V4.5A2 2 0 0 1 10 4.5V6.5", INK, 1.2) + line("M1 14.5H15", BLUE, 1.6)
P["lock-y"] = rect(5.5, 6.5, 7, 6, YELLOW) + line("M7 6.5V4.5A2 2 0 0 1 11 4.5V6.5", INK, 1.2) + line("M1.5 1V15", BLUE, 1.6)
P["axis-x"] = line("M2.5 2V13.5H15", INK, 1.2) + line("M4.5 10.5H13.5 M11.5 8.5L13.5 10.5L11.5 12.5 M6.5 8.5L4.5 10.5L6.5 12.5", BLUE, 1.3)
P["axis-y"] = line("M2.5 1V13.5H15", INK, 1.2) + line("M5.5 3V11.5 M3.5 5L5.5 3L7.5 5 M3.5 9.5L5.5 11.5L7.5 9.5", BLUE, 1.3)
P["grid-x"] = rect(1.5, 1.5, 13, 13, PAPER) + line("M5.5 2V14 M8 2V14 M10.5 2V14", BLUE)
P["grid-y"] = rect(1.5, 1.5, 13, 13, PAPER) + line("M2 5.5H14 M2 8H14 M2 10.5H14", BLUE)
P["database"] = (shape("M2.5 4V12C2.5 13.5 13.5 13.5 13.5 12V4", PALE) + "<ellipse cx=\"8\" cy=\"4\" rx=\"5.5\" ry=\"2\" "
                 f"fill=\"{PAPER}\" stroke=\"{INK}\"/>" + line("M2.5 8C2.5 9.5 13.5 9.5 13.5 8", INK))
P["session-import"] = P["database"] + shape("M9 1H12V4H14.5L10.5 8L6.5 4H9Z", GREEN, INK, 0.8)
P["session-export"] = P["database"] + shape("M9 8H12V5H14.5L10.5 1L6.5 5H9Z", ORANGE, INK, 0.8)
P["track-map"] = rect(1.5, 1.5, 13, 13, "#e8f3e4") + track(INK) + circle(11, 5.5, 1.5, RED, None)      # 118
P["track-select"] = rect(1.5, 1.5, 13, 13, PAPER) + track(BLUE, "none", 1.2) + check(GREEN, 1.8, "M8 12L10.5 14.5L15 9")
# Appearance
# A colour scheme: the window in the scheme's colour, its title and command bar, and a paint brush over it.
P["scheme"] = (rect(0.5, 1.5, 13, 12, PAPER) + rect(1, 2, 12, 4, ACCENT, None) + line("M1 6.5H13", INK, 1, "butt")
               + line("M3 4H5 M6.5 4H8.5", PAPER, 1.2, "butt")
               + shape("M9 15.5C9 13 10 12 11.5 12L13 13.5C13 15 11.5 15.5 9 15.5Z", ACCENT)
               + line("M12.5 12.5L15.5 9.5", INK, 2, "butt"))
P["ribbon-form"] = rect(1.5, 2.5, 13, 11, PAPER) + rect(2, 3, 12, 4, BLUE, None) + line("M3.5 5H5 M6.5 5H8 M9.5 5H11", PAPER, 1.2)
P["application-button"] = rect(1.5, 2.5, 13, 11, PAPER) + circle(4.5, 5.5, 2.5, ORANGE) + line("M8.5 5.5H13", GREY)
P["quick-access"] = rect(1.5, 4.5, 13, 7, PALE, INK, 2) + rect(3.5, 6.5, 3, 3, BLUE, None) + rect(9.5, 6.5, 3, 3, GREEN, None)
P["quick-above"] = rect(1.5, 1.5, 13, 4, BLUE) + rect(1.5, 7.5, 13, 7, PALE) + arrow_up(8, 13, 7.5, INK, 1.2)
P["quick-below"] = rect(1.5, 1.5, 13, 7, PALE) + rect(1.5, 10.5, 13, 4, BLUE) + arrow_down(8, 2.5, 8.5, INK, 1.2)
P["language"] = (circle(8, 8, 6.5, "#dff0fb") + line("M1.5 8H14.5 M8 1.5V14.5", BLUE, 0.8)
                 + shape("M8 1.5C4.5 4 4.5 12 8 14.5C11.5 12 11.5 4 8 1.5Z", "none", BLUE, 0.8))
P["flag-english"] = (rect(1.5, 3.5, 13, 9, "#2a4b8d", None) + line("M1.5 3.5L14.5 12.5 M14.5 3.5L1.5 12.5", PAPER, 1.8)
                     + rect(6.5, 3.5, 3, 9, PAPER, None) + rect(1.5, 6.5, 13, 3, PAPER, None)
                     + rect(7.2, 3.5, 1.6, 9, RED, None) + rect(1.5, 7.2, 13, 1.6, RED, None) + rect(1.5, 3.5, 13, 9, "none"))
P["flag-danish"] = flag_cross("#c8102e", PAPER)
P["flag-german"] = flag_h(["#000000", "#dd0000", "#ffce00"])
P["flag-italian"] = flag_v(["#009246", PAPER, "#ce2b37"])
P["flag-dutch"] = flag_h(["#ae1c28", PAPER, "#21468b"])
P["flag-finnish"] = flag_cross(PAPER, "#003580")
P["flag-french"] = flag_v(["#0055a4", PAPER, "#ef4135"])
P["flag-portuguese"] = flag_v(["#006600", "#ff0000"], [5.2, 7.8]) + circle(6.7, 8, 1.8, YELLOW, None)
P["flag-spanish"] = (rect(1.5, 3.5, 13, 9, "#aa151b", None) + rect(1.5, 5.75, 13, 4.5, "#f1bf00", None)
                     + rect(1.5, 3.5, 13, 9, "none"))
P["layout"] = (rect(1.5, 2.5, 13, 11, PAPER) + rect(3, 4, 5, 4.5, "#9cc3ea", None) + rect(9, 4, 4, 8, "#9cc3ea", None)
               + rect(3, 9.5, 5, 2.5, "#9cc3ea", None))
P["layout-save"] = P["layout"] + shape("M9 9.5H15.5V15.5H9Z", BLUE, INK) + rect(10.5, 9.5, 3.5, 2, PAPER, None)
P["layout-load"] = P["layout"] + shape("M8.5 15.5V10.5H11L12 11.5H15.5V15.5Z", YELLOW)
# Help tab
P["help"] = circle(8, 8, 6.5, BLUE) + line("M5.8 6A2.3 2.3 0 1 1 8 8.5V9.8", PAPER, 1.8) + circle(8, 12.2, 1.1, PAPER, None)
P["about"] = circle(8, 8, 6.5, PAPER) + rect(7, 7, 2, 5, BLUE, None) + circle(8, 4.8, 1.2, BLUE, None)
P["web"] = (circle(8, 8, 6.5, "#dff0fb") + shape("M4 4.5L7 4L8 6.5L6 8.5L6.5 11L4.5 12L3.5 9L2.2 7Z", GREEN, None)
            + shape("M10 3.5L12.5 4.5L13.5 8L11.5 9.5L10 7.5Z", GREEN, None) + circle(8, 8, 6.5, "none"))
P["faq"] = shape("M1.5 2.5H14.5V11.5H7L4 14.5V11.5H1.5Z", PAPER) + line("M6 5A2 2 0 1 1 8 7V8", BLUE, 1.5) + circle(8, 9.8, 0.9, BLUE, None)
P["products"] = (shape("M8 1.5L14.5 4.5V11.5L8 14.5L1.5 11.5V4.5Z", "#f2d6a8") + line("M1.5 4.5L8 7.5L14.5 4.5 M8 7.5V14.5", INK)
                 + line("M4.8 3L11.2 6", ORANGE, 1.2))
P["downloads"] = rect(1.5, 10.5, 13, 4, PALE) + arrow_down(8, 1.5, 11.5, GREEN, 2)
P["forum"] = (shape("M1.5 2.5H10.5V8.5H5L2.5 10.5V8.5H1.5Z", PAPER) + shape("M6.5 9.5V11.5H11L13.5 13.5V11.5H14.5V5.5H11.5V9.5Z", "#b9d2ef"))
# A newer version: a box of the program with a green arrow up out of it.
P["update"] = (shape("M1.5 8.5H14.5V14.5H1.5Z", "#f2d6a8") + line("M1.5 11H14.5", INK, 1, "butt")
               + shape("M8 0.5L13.5 6H10.5V10.5H5.5V6H2.5Z", GREEN))
P["revision-notes"] = sheet() + line("M4.5 4.5H11 M4.5 7H11 M4.5 9.5H11 M4.5 12H8", GREY) + circle(11.5, 11.5, 3, ORANGE) + line("M11.5 10V11.7L12.6 12.4", PAPER, 1)
# Graph pop-up menu
# The axis scaled to its data: an arrow out to both limits and a large "A" for automatic.
P["x-auto"] = (line("M0.5 9V16 M15.5 9V16", INK, 1, "butt") + line("M2 12.5H14 M4.5 10L2 12.5L4.5 15 M11.5 10L14 12.5L11.5 15", BLUE, 1.5)
               + line("M4 8L8 0.5L12 8 M5.6 5H10.4", INK, 1.8, "butt"))
P["y-auto"] = (line("M0 0.5H7 M0 15.5H7", INK, 1, "butt") + line("M3.5 2V14 M1 4.5L3.5 2L6 4.5 M1 11.5L3.5 14L6 11.5", BLUE, 1.5)
               + line("M8 12L11.75 4.5L15.5 12 M9.5 9H14", INK, 1.8, "butt"))
P["zeroline"] = plot_frame() + line("M3.5 8H13.5", RED, 1.4) + line("M3.5 11L6.5 5L9.5 10L12.5 4.5", BLUE, 1)
P["accelerating"] = plot_frame() + line("M3.5 12.5C7 12.5 10 9 12.5 3.5", GREEN, 1.6) + line("M9.5 3.5H12.5V6.5", GREEN, 1.3)
P["label-add"] = shape("M1.5 4.5H10L13.5 8L10 11.5H1.5Z", "#fff2b3") + plus(12.5, 12.5, 2.5)
P["label-delete"] = shape("M1.5 4.5H10L13.5 8L10 11.5H1.5Z", "#fff2b3") + cross(12.5, 12.5, 2.2)
P["label-edit"] = shape("M1.5 3.5H10L13.5 7L10 10.5H1.5Z", "#fff2b3") + pencil(-1, 1)
P["label-move"] = shape("M1.5 2.5H8.5L11 5L8.5 7.5H1.5Z", "#fff2b3") + line("M11 9V15 M8 12H14 M9.5 10.5L11 9L12.5 10.5 M9.5 13.5L11 15L12.5 13.5", BLUE, 1.1)
P["measure"] = (shape("M1 10L10 1L15 6L6 15Z", YELLOW) + line("M4 10L5.5 11.5 M6 8L7 9 M8 6L9.5 7.5 M10 4L11 5", INK, 0.8))
P["calculate"] = (rect(2.5, 1.5, 11, 13, PALE, INK, 1.5) + rect(4, 3, 8, 3, "#cfe8c8")
                  + "".join(rect(x, y, 2, 2, GREY, None) for x in (4, 7, 10) for y in (7.5, 10.5)))
P["drag-time"] = stopwatch(6, 9, 4.5) + line("M11 6.5H15.5 M13.5 4.5L15.5 6.5L13.5 8.5", RED, 1.3)
P["statistics"] = rect(1.5, 1.5, 13, 13, PAPER) + line("M3.5 12.5V9 M6.5 12.5V5.5 M9.5 12.5V7.5 M12.5 12.5V3.5", BLUE, 2) + line("M3 4.5H13", RED, 0.8)
P["highlight"] = plot_frame() + line("M3.5 10L6.5 7L9.5 9L12.5 5", GREY, 1) + line("M3.5 8L6.5 5L9.5 7L12.5 3.5", ORANGE, 2.2)
P["highlight-move"] = P["highlight"] + line("M5 13H12 M10 11L12 13L10 15", BLUE, 1.2)
# Host pop-ups
P["split-delete"] = track(INK, "none", 1.2) + line("M8 1V5.5", RED, 1.6) + cross(12.5, 12.5, 2.2)
P["split-delete-all"] = track(INK, "none", 1.2) + line("M6 1V5 M11 1V5", RED, 1.6) + cross(12.5, 12.5, 2.2, RED, 2.2)
P["expand-all"] = rect(1.5, 1.5, 13, 13, PAPER, INK, 2) + plus(8, 8, 4, BLUE, 2)
P["contract-all"] = rect(1.5, 1.5, 13, 13, PAPER, INK, 2) + minus(8, 8, 4, BLUE, 2)
# The collapsed button of a group that holds only controls (boxes, sliders)
P["controls"] = rect(2.5, 3.5, 11, 9, PAPER, INK, 1.5) + line("M4.5 6H11.5 M4.5 8H11.5 M4.5 10H9", GREY) + rect(9.5, 9, 2, 2, BLUE, None)
# Windows that no command names a picture for
P["message"] = shape("M1.5 2.5H14.5V11.5H7L4 14.5V11.5H1.5Z", PAPER) + line("M4 5.5H12 M4 8.5H10", GREY)
P["tip"] = (circle(8, 6.5, 5, YELLOW) + rect(5.5, 11, 5, 3.5, GREY, INK, 1) + line("M8 9V6.5 M6.5 5L8 6.5L9.5 5", INK, 1))
P["notepad"] = rect(2.5, 2.5, 11, 12, "#fff7c2") + line("M5 1V4 M8 1V4 M11 1V4", INK, 1.2) + line("M4.5 7H11.5 M4.5 9.5H11.5 M4.5 12H9", GREY)
P["error-log"] = sheet() + line("M4.5 4.5H11 M4.5 7H11 M4.5 9.5H8", GREY) + shape("M11.5 8.5L15.5 15.5H7.5Z", YELLOW) + line("M11.5 11V13", INK, 1.2)

# The status bar's message pictures
P["status-info"] = (shape("M1.5 2.5H14.5V11.5H9.5L8 14.5L6.5 11.5H1.5Z", BLUE) + rect(7.1, 6, 1.8, 4.2, PAPER, None)
                    + circle(8, 4.4, 1, PAPER, None))
P["status-error"] = circle(8, 8, 6.5, RED) + cross(8, 8, 2.8, PAPER, 2)
P["status-working"] = (line("M3.5 1.5H12.5 M3.5 14.5H12.5", INK, 1.2)
                       + shape("M4.5 2V4.5L7 8L4.5 11.5V14H11.5V11.5L9 8L11.5 4.5V2Z", PAPER)
                       + shape("M5.5 13.5L8 10.5L10.5 13.5Z", ORANGE, None) + shape("M6.5 5H9.5L8 7Z", ORANGE, None))
P["status-done"] = circle(8, 8, 6.5, GREEN) + check(PAPER, 2, "M4.8 8.3L7.1 10.6L11.3 5.6")
P["status-warning"] = shape("M8 1.5L15 14.5H1Z", YELLOW) + line("M8 6V10", INK, 1.6) + circle(8, 12.3, 0.9, INK, None)
# A key to press: the keyboard, one key lit.
P["status-key"] = (rect(0.5, 2.5, 15, 11, PAPER, INK, 1.5)
                   + "".join(rect(x, 4, 2, 2, GREY, None) for x in (2, 5, 11))
                   + rect(7.5, 3.5, 3, 3, ORANGE, INK)
                   + "".join(rect(x, 7, 2, 2, GREY, None) for x in (3, 6, 9, 12)) + rect(4, 10, 8, 2, GREY, None))

# The message dialog's caption pictures (information and error are the status bar's)
P["message-question"] = (shape("M1.5 2.5H14.5V11.5H7L4 14.5V11.5H1.5Z", BLUE)
                         + line("M6.2 5.2A1.9 1.9 0 1 1 8 7.2V8", PAPER, 1.4) + circle(8, 9.7, 0.8, PAPER, None))
P["message-delete"] = (rect(3.5, 4.5, 9, 10, PALE, INK, 1) + line("M2 4.5H14 M6 2.5H10", INK, 1.2)
                       + line("M6 7V12.5 M8 7V12.5 M10 7V12.5", GREY, 1))
P["message-file"] = (shape("M2.5 1.5H8.5L11.5 4.5V14.5H2.5Z", PAPER) + line("M8.5 1.5V4.5H11.5", INK, 1)
                     + circle(11.5, 11.5, 3.5, ORANGE) + line("M11.5 9.5V11.8", PAPER, 1.4) + circle(11.5, 13.4, 0.7, PAPER, None))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../src/platform/pictures")
    os.makedirs(out, exist_ok=True)
    for name, body in sorted(P.items()):
        with open(os.path.join(out, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg(body))
    print(f"{len(P)} pictures written to {out}")


if __name__ == "__main__":
    main()

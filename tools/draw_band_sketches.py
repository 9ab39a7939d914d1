#!/usr/bin/env python3
"""Draws the twelve 124 x 50 band-plan sketches as plain PBM sources into data/pictures.

Each sketch has the same frame: PSD top left, a vertical axis with an arrow head, a frequency
axis along the bottom with an arrow head and f at its right end. Run it again after a change;
the build packs the PBM files.
"""
import os
import sys

W, H = 124, 50
AXIS_X, AXIS_Y = 4, 43

# A 3 x 5 alphabet for the labels.
GLYPHS = {
    'P': ["111", "101", "111", "100", "100"],
    'S': ["111", "100", "111", "001", "111"],
    'D': ["110", "101", "101", "101", "110"],
    'O': ["111", "101", "101", "101", "111"],
    'T': ["111", "010", "010", "010", "010"],
    'I': ["111", "010", "010", "010", "111"],
    'N': ["101", "111", "111", "111", "101"],
    'f': ["011", "010", "111", "010", "010"],
}


class Sketch:
    def __init__(self):
        self.px = [[0] * W for _ in range(H)]

    def on(self, x, y):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = 1

    def hline(self, x0, x1, y):
        for x in range(x0, x1 + 1):
            self.on(x, y)

    def vline(self, x, y0, y1):
        for y in range(y0, y1 + 1):
            self.on(x, y)

    def text(self, x, y, s):
        for ch in s:
            for r, row in enumerate(GLYPHS[ch]):
                for c, bit in enumerate(row):
                    if bit == '1':
                        self.on(x + c, y + r)
            x += 4

    def up_arrow(self, x, y0, y1):
        self.vline(x, y0, y1)
        for d in (1, 2):
            self.on(x - d, y0 + d)
            self.on(x + d, y0 + d)

    def down_arrow(self, x, y0, y1):
        self.vline(x, y0, y1)
        for d in (1, 2):
            self.on(x - d, y1 - d)
            self.on(x + d, y1 - d)

    def block(self, x0, x1, top):
        """An open-bottomed box standing on the frequency axis."""
        self.vline(x0, top, AXIS_Y - 1)
        self.vline(x1, top, AXIS_Y - 1)
        self.hline(x0, x1, top)

    def two_headed(self, x0, x1, y):
        self.hline(x0, x1, y)
        for d in (1, 2):
            self.vline(x0 + d, y - d, y + d)
            self.vline(x1 - d, y - d, y + d)

    def hump(self, x0, x1, top, label):
        # A rounded hump of the voice or ISDN band, and its label above it.
        mid = (x0 + x1) / 2
        previous = None
        for x in range(x0, x1 + 1):
            d = abs(x - mid) / max(1, (x1 - x0) / 2)
            y = int(round(top + (AXIS_Y - 1 - top) * d ** 4))
            if previous is None:
                self.vline(x, y, AXIS_Y - 1)
            else:
                self.vline(x, min(previous, y), max(previous, y))
            previous = y
        self.vline(x1, previous, AXIS_Y - 1)
        self.text(x0 - 1, 17, label)

    def frame(self):
        self.text(8, 0, "PSD")
        self.vline(AXIS_X, 1, AXIS_Y)
        for d in (1, 2):
            self.on(AXIS_X - d, 1 + d)
            self.on(AXIS_X + d, 1 + d)
        self.hline(AXIS_X, W - 3, AXIS_Y)
        for d in (1, 2):
            self.on(W - 3 - d, AXIS_Y - d)
            self.on(W - 3 - d, AXIS_Y + d)
        self.text(W - 6, AXIS_Y + 2, "f")

    def pbm(self, comment):
        lines = ["P1", "# " + comment, f"{W} {H}"]
        for row in self.px:
            bits = "".join(str(b) for b in row)
            lines.append(bits[:62])
            lines.append(bits[62:])
        return "\n".join(lines) + "\n"


UP_TOP, DOWN_TOP = 24, 12


def multi_tone(low, movable, layout):
    """low: None, 'POTS' or 'ISDN'; layout: 'ec', 'fdd' or 'adjacent'."""
    s = Sketch()
    s.frame()
    if low:
        x_low = (7, 15) if low == "POTS" else (7, 21)
        s.hump(x_low[0], x_low[1], 31, low)
        u0 = x_low[1] + 7  # clear of the label above the hump
    else:
        u0 = AXIS_X + 2
    u1 = u0 + 26
    s.block(u0, u1, UP_TOP)
    s.up_arrow((u0 + u1) // 2 - (4 if movable else 0), UP_TOP + 3, AXIS_Y - 3)
    if movable:
        s.two_headed(u1 - 6, u1 + 6, UP_TOP + 6)
    if layout == "ec":
        d0 = u0
    elif layout == "fdd":
        d0 = u1 + 6
    else:
        d0 = u1
    d1 = W - 12
    s.block(d0, d1, DOWN_TOP)
    s.down_arrow((max(d0, u1) + d1) // 2, DOWN_TOP + 3, AXIS_Y - 3)
    return s


def single_carrier():
    s = Sketch()
    s.frame()
    x0, x1 = AXIS_X + 2, 70
    s.block(x0, x1, DOWN_TOP + 6)
    s.up_arrow((x0 + x1) // 2 - 6, DOWN_TOP + 9, AXIS_Y - 3)
    s.down_arrow((x0 + x1) // 2 + 6, DOWN_TOP + 9, AXIS_Y - 3)
    return s


SKETCHES = [
    ("band_isdn_ec", "ISDN, EC", lambda: multi_tone("ISDN", False, "ec")),
    ("band_isdn_fdd", "ISDN, FDD", lambda: multi_tone("ISDN", False, "fdd")),
    ("band_isdn_adjacent", "ISDN, adjacent", lambda: multi_tone("ISDN", False, "adjacent")),
    ("band_pots_ec", "POTS, EC", lambda: multi_tone("POTS", False, "ec")),
    ("band_pots_fdd", "POTS, FDD", lambda: multi_tone("POTS", False, "fdd")),
    ("band_digital_ec", "all-digital, EC", lambda: multi_tone(None, False, "ec")),
    ("band_digital_fdd", "all-digital, FDD", lambda: multi_tone(None, False, "fdd")),
    ("band_digital_movable_ec", "all-digital, movable upstream edge, EC", lambda: multi_tone(None, True, "ec")),
    ("band_digital_movable_fdd", "all-digital, movable upstream edge, FDD", lambda: multi_tone(None, True, "fdd")),
    ("band_pots_movable_ec", "POTS, movable upstream edge, EC", lambda: multi_tone("POTS", True, "ec")),
    ("band_pots_movable_fdd", "POTS, movable upstream edge, FDD", lambda: multi_tone("POTS", True, "fdd")),
    ("band_single_carrier", "single-carrier, one block for both directions", single_carrier),
]

if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "pictures")
    for name, comment, draw in SKETCHES:
        with open(os.path.join(out, name + ".pbm"), "w") as f:
            f.write(draw().pbm("Band-plan sketch, " + comment + ": 124 x 50, drawn by tools/draw_band_sketches.py"))

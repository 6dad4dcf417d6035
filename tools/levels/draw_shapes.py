#!/usr/bin/env python3
"""Draws the board outlines the level files are made on ('#' cell, '.' hole, top row first).

Run from anywhere; writes tools/levels/shapes/<name>_<w>x<h>.txt. The outlines are committed, so
this only needs running when a shape is added or changed.
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "shapes")

# 5 x 7 block letters, scaled to the board.
FONT = {
    "C": [".####", "##...", "##...", "##...", "##...", "##...", ".####"],
    "H": ["##.##", "##.##", "##.##", "#####", "##.##", "##.##", "##.##"],
    "L": ["##...", "##...", "##...", "##...", "##...", "##...", "#####"],
    "O": [".###.", "##.##", "##.##", "##.##", "##.##", "##.##", ".###."],
    "S": [".####", "##...", "##...", ".###.", "...##", "...##", "####."],
    "T": ["#####", "#####", ".###.", ".###.", ".###.", ".###.", ".###."],
    "X": ["##.##", "##.##", ".###.", "..#..", ".###.", "##.##", "##.##"],
    "Z": ["#####", "...##", "..##.", ".##..", "##...", "##...", "#####"],
    "E": ["#####", "##...", "##...", "####.", "##...", "##...", "#####"],
}


def norm(x, y, w, h):
    """Cell centre in [-1, 1] x [-1, 1], y upward."""
    return (2 * (x + 0.5) / w - 1, 2 * (y + 0.5) / h - 1)


def heart(u, v):
    x, y = u * 1.25, v * 1.3 + 0.25
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def star(u, v):
    pts = []
    for k in range(10):
        r = 1.0 if k % 2 == 0 else 0.5
        a = math.pi / 2 + k * math.pi / 5
        pts.append((r * math.cos(a), r * math.sin(a) - 0.08))
    inside = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def ring(u, v):
    r = math.hypot(u, v)
    return 0.42 <= r <= 1.0


def double_ring(u, v):
    r = math.hypot(u, v)
    return r <= 0.3 or 0.5 <= r <= 1.0


def circle(u, v):
    return math.hypot(u, v) <= 1.0


def diamond(u, v):
    return abs(u) + abs(v) <= 1.0


def cross(u, v):
    return abs(u) <= 0.36 or abs(v) <= 0.36


def arrow(u, v):
    if v >= 0.05:
        return abs(u) <= (1.0 - v) * 1.05
    return abs(u) <= 0.38


def hourglass(u, v):
    return abs(u) <= abs(v) * 0.95 + 0.12


def hexagon(u, v):
    return abs(v) <= 0.95 and abs(u) * 0.866 + abs(v) * 0.5 <= 0.87


def frame(u, v):
    return max(abs(u), abs(v)) >= 0.45


def full(u, v):
    return True


def letter(ch):
    rows = FONT[ch]

    def test(u, v, rows=rows):
        col = min(4, int((u + 1) / 2 * 5))
        row = min(6, int((1 - v) / 2 * 7))
        return rows[row][col] == "#"

    return test


def write(name, fn, w, h):
    lines = []
    for row in range(h):
        y = h - 1 - row
        lines.append("".join("#" if fn(*norm(x, y, w, h)) else "." for x in range(w)))
    # Outlines must keep every row and column, so the board keeps its declared size.
    path = os.path.join(OUT, f"{name}_{w}x{h}.txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


SHAPES = [
    # Super-hard levels in the smaller size classes (15..17, 18..20, 21..22, 23..24 a side).
    ("ring", ring, [(15, 15), (21, 21)]),
    ("star", star, [(17, 17), (20, 19)]),
    ("heart", heart, [(19, 18), (22, 21)]),
    ("diamond", diamond, [(21, 22), (24, 24)]),
    ("cross", cross, [(23, 23)]),
    # Nightmare and super-hard levels above 100: 25..29 a side.
    ("heart", heart, [(27, 26), (29, 28)]),
    ("star", star, [(26, 26), (28, 28)]),
    ("ring", ring, [(25, 25), (29, 29)]),
    ("diamond", diamond, [(27, 27)]),
    ("cross", cross, [(26, 26), (28, 28)]),
    ("arrow", arrow, [(25, 28), (29, 27)]),
    ("hourglass", hourglass, [(25, 27), (28, 26)]),
    ("hexagon", hexagon, [(26, 25), (29, 26)]),
    ("double_ring", double_ring, [(27, 27), (29, 29)]),
    ("letter_C", letter("C"), [(25, 29)]),
    ("letter_H", letter("H"), [(26, 28)]),
    ("letter_L", letter("L"), [(25, 27)]),
    ("letter_O", letter("O"), [(27, 29)]),
    ("letter_S", letter("S"), [(25, 28)]),
    ("letter_T", letter("T"), [(28, 29)]),
    ("letter_X", letter("X"), [(27, 27)]),
    ("letter_Z", letter("Z"), [(26, 29)]),
    ("letter_E", letter("E"), [(25, 26)]),
    # Daily challenges: 25..34 a side.
    ("heart", heart, [(32, 30)]),
    ("star", star, [(33, 33)]),
    ("ring", ring, [(34, 34)]),
    ("diamond", diamond, [(31, 31)]),
    ("cross", cross, [(30, 30)]),
    ("arrow", arrow, [(30, 32)]),
    ("hexagon", hexagon, [(34, 30)]),
    ("circle", circle, [(33, 33)]),
    ("double_ring", double_ring, [(32, 32)]),
    ("frame", frame, [(31, 29)]),
    ("hourglass", hourglass, [(30, 34)]),
    ("full", full, [(28, 26), (34, 34)]),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, fn, sizes in SHAPES:
        for w, h in sizes:
            write(name, fn, w, h)


if __name__ == "__main__":
    main()

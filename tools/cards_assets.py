#!/usr/bin/env python3
"""Makes the atlas of the counting card, assets/Atlases/contar.png + contar.txt: the dragged digit
tokens at the sprite numbers the token looks its digits up by (0 at 12, 1 at 2, 2 at 18, 3 at 9, 4 at
14, 5 at 3, 6 at 16, 7 at 11, 8 at 10, 9 at 0; the other numbers up to 18 are plain tokens), then the
digits written in a result slot ("num_0" to "num_9"), the slot itself ("slot", white so that it takes
the slot's colour), the number tiles' background ("tile") and the puff of smoke ("humo").
Run again after changing a picture."""
import math

from atlas_png import write_atlas

SEGMENTS = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc",
            8: "abcdefg", 9: "abcdfg"}
TOKEN_IDS = {12: 0, 2: 1, 18: 2, 9: 3, 14: 4, 3: 5, 16: 6, 11: 7, 10: 8, 0: 9}


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def digit_dist(d, x, y, w, h):
    """Distance from (x, y) to the strokes of digit d drawn in a w x h box (y down)."""
    t = w * 0.16
    l, r, top, mid, bot = t, w - t, t, h / 2, h - t
    ends = {"a": (l, top, r, top), "b": (r, top, r, mid), "c": (r, mid, r, bot), "d": (l, bot, r, bot),
            "e": (l, mid, l, bot), "f": (l, top, l, mid), "g": (l, mid, r, mid)}
    return min(seg_dist(x, y, *ends[s]) for s in SEGMENTS[d])


def over(dst, src):
    a = src[3] / 255
    if a <= 0:
        return dst
    oa = a + dst[3] / 255 * (1 - a)
    if oa <= 0:
        return (0, 0, 0, 0)
    rgb = [round((src[i] * a + dst[i] * dst[3] / 255 * (1 - a)) / oa) for i in range(3)]
    return (*rgb, round(oa * 255))


def cover(d, r):
    return max(0.0, min(1.0, r + 0.5 - d))


def glyph(d, w, h, fill, line, stroke):
    """A digit of w x h: `fill` strokes of width `stroke` with a `line` outline."""
    def f(x, y):
        dist = digit_dist(d, x + 0.5, y + 0.5, w, h)
        px = (0, 0, 0, 0)
        px = over(px, (*line, round(255 * cover(dist, stroke / 2 + 4))))
        return over(px, (*fill, round(255 * cover(dist, stroke / 2))))
    return f


def disc(c, size, ring=(255, 255, 255)):
    def f(x, y):
        r = size / 2
        dist = math.hypot(x + 0.5 - r, y + 0.5 - r)
        px = (*ring, round(255 * cover(dist, r - 1)))
        return over(px, (*c, round(255 * cover(dist, r - 6))))
    return f


def rounded(w, h, rad, fill, border, bw):
    def f(x, y):
        cx = min(max(x + 0.5, rad), w - rad)
        cy = min(max(y + 0.5, rad), h - rad)
        dist = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        px = (*border, round(255 * cover(dist, rad - 1)))
        return over(px, (*fill, round(255 * cover(dist, rad - 1 - bw))))
    return f


def token(d):
    base = disc((255, 140, 0), 96)
    g = glyph(d, 44, 62, (255, 255, 255), (120, 60, 0), 10) if d is not None else None
    def f(x, y):
        px = base(x, y)
        if g and 26 <= x < 70 and 17 <= y < 79:
            px = over(px, g(x - 26, y - 17))
        return px
    return f


def smoke(x, y):
    px = (0, 0, 0, 0)
    for cx, cy, r in ((50, 62, 30), (76, 52, 26), (62, 36, 24), (36, 40, 20), (84, 80, 18)):
        px = over(px, (225, 225, 230, round(220 * cover(math.hypot(x + 0.5 - cx, y + 0.5 - cy), r))))
    return px


pics = [(f"token{i}", 96, 96, token(TOKEN_IDS.get(i))) for i in range(19)]
pics += [(f"num_{d}", 60, 84, glyph(d, 60, 84, (40, 50, 90), (255, 255, 255), 13)) for d in range(10)]
pics += [("slot", 100, 120, rounded(100, 120, 20, (255, 255, 255), (90, 90, 90), 5)),
         ("tile", 90, 90, rounded(90, 90, 22, (255, 246, 214), (255, 170, 0), 5)),
         ("humo", 120, 120, smoke)]

write_atlas([(n, w, h, [[fn(i, j) for i in range(w)] for j in range(h)]) for n, w, h, fn in pics], 1024, "contar")

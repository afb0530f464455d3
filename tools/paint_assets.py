#!/usr/bin/env python3
"""Makes the atlases of the painting and tracing screens: assets/Atlases/paint.png + paint.txt (tool
buttons, tip sizes, swatch, clear-all, camera, the demonstration hand, the resume marker, frames and text
fields; the eraser's unselected and selected looks at ids 22 and 20) and assets/Atlases/trazos.png +
trazos.txt (the thumbnails trazo_u<unit>_<sheet>_mini of the tracing sheet selector).
Run again after changing a picture."""
import math
import os
import struct
import zlib


class Pic:
    def __init__(self, name, w, h):
        self.name, self.w, self.h = name, w, h
        self.px = [[(0, 0, 0, 0)] * w for _ in range(h)]

    def shape(self, inside, color, ss=3):
        """Paints color over the pixels where inside(x, y) holds, antialiased by ss x ss samples."""
        r, g, b, a = color if len(color) == 4 else (*color, 255)
        for y in range(self.h):
            row = self.px[y]
            for x in range(self.w):
                n = 0
                for j in range(ss):
                    for i in range(ss):
                        if inside(x + (i + 0.5) / ss, y + (j + 0.5) / ss):
                            n += 1
                if not n:
                    continue
                k = a / 255 * n / (ss * ss)
                pr, pg, pb, pa = row[x]
                oa = k + pa / 255 * (1 - k)
                if oa <= 0:
                    continue
                mix = lambda c, p: int(round((c * k + p * pa / 255 * (1 - k)) / oa))
                row[x] = (mix(r, pr), mix(g, pg), mix(b, pb), int(round(oa * 255)))


def disk(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1, rad=0):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + rad), x1 - rad)
        cy = min(max(y, y0 + rad), y1 - rad)
        return (x - cx) ** 2 + (y - cy) ** 2 <= rad * rad
    return f


def rotated(f, cx, cy, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return lambda x, y: f(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)


def poly(points):
    def f(x, y):
        inside = False
        n = len(points)
        for i in range(n):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
            if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
                inside = not inside
        return inside
    return f


def star(cx, cy, ro, ri, points=5):
    pts = []
    for i in range(points * 2):
        r = ro if i % 2 == 0 else ri
        a = -math.pi / 2 + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def seg(x0, y0, x1, y1, w):
    def f(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2
    return f


WHITE, DARK, BLUE = (255, 255, 255), (60, 60, 70), (0, 149, 220)


def button_base(p, selected=False):
    s = p.w
    p.shape(disk(s / 2, s / 2, s / 2 - 1), (0, 149, 220) if selected else (255, 255, 255))
    p.shape(ring(s / 2, s / 2, s / 2 - 3, s / 2 - 1), (0, 100, 170) if selected else (190, 190, 200))


def marker_icon(p):
    button_base(p)
    c = p.w / 2
    p.shape(rotated(rect(c - 7, c - 22, c + 7, c + 12, 3), c, c, 45), (220, 40, 60))
    p.shape(rotated(rect(c - 7, c + 10, c + 7, c + 16, 1), c, c, 45), DARK)
    p.shape(rotated(poly([(c - 5, c + 16), (c + 5, c + 16), (c, c + 25)]), c, c, 45), (220, 40, 60))


def pencil_icon(p):
    button_base(p)
    c = p.w / 2
    p.shape(rotated(rect(c - 6, c - 24, c + 6, c + 10), c, c, 45), (250, 200, 30))
    p.shape(rotated(poly([(c - 6, c + 10), (c + 6, c + 10), (c, c + 24)]), c, c, 45), (240, 210, 160))
    p.shape(rotated(poly([(c - 2.4, c + 18.5), (c + 2.4, c + 18.5), (c, c + 24)]), c, c, 45), DARK)
    p.shape(rotated(rect(c - 6, c - 28, c + 6, c - 22, 2), c, c, 45), (240, 120, 150))


def wax_icon(p):
    button_base(p)
    c = p.w / 2
    p.shape(rotated(rect(c - 8, c - 20, c + 8, c + 12, 2), c, c, 45), (40, 160, 70))
    p.shape(rotated(rect(c - 8.5, c - 12, c + 8.5, c + 4), c, c, 45), (250, 250, 240))
    p.shape(rotated(poly([(c - 8, c + 12), (c + 8, c + 12), (c + 3, c + 20), (c - 3, c + 20)]), c, c, 45),
            (40, 160, 70))


def eraser_shape(p, c):
    p.shape(rotated(rect(c - 11, c - 18, c + 11, c + 18, 4), c, c, 45), (245, 130, 160))
    p.shape(rotated(rect(c - 11, c + 2, c + 11, c + 18, 4), c, c, 45), (90, 140, 220))


def eraser_icon(selected):
    def f(p):
        button_base(p, selected)
        eraser_shape(p, p.w / 2)
    return f


def tip(r):
    def f(p):
        button_base(p)
        p.shape(disk(p.w / 2, p.w / 2, r), DARK)
    return f


def tip_sel(p):
    p.shape(ring(p.w / 2, p.w / 2, p.w / 2 - 5, p.w / 2 - 1), (255, 160, 0))


def clear_icon(p):
    button_base(p)
    c = p.w / 2
    p.shape(rect(c - 13, c - 8, c + 13, c + 20, 3), (120, 120, 130))
    p.shape(rect(c - 17, c - 15, c + 17, c - 10, 2), (90, 90, 100))
    p.shape(rect(c - 5, c - 20, c + 5, c - 14, 2), (90, 90, 100))
    for dx in (-6, 0, 6):
        p.shape(rect(c + dx - 1.5, c - 3, c + dx + 1.5, c + 15), (200, 200, 210))


def camera_icon(p):
    button_base(p)
    c = p.w / 2
    p.shape(rect(c - 20, c - 10, c + 20, c + 16, 4), DARK)
    p.shape(rect(c - 8, c - 16, c + 8, c - 8, 2), DARK)
    p.shape(disk(c, c + 3, 9), (200, 220, 240))
    p.shape(disk(c, c + 3, 5), (40, 90, 160))


def hand_icon(p):
    # Fingertip at the picture's centre, pointing up and left; palm toward the lower right.
    c = p.w / 2
    skin, edge = (255, 214, 170), (200, 140, 100)
    finger = seg(c + 2, c + 2, c + 22, c + 22, 13)
    palm = rect(c + 12, c + 16, c + 44, c + 44, 10)
    thumb = seg(c + 10, c + 34, c + 2, c + 26, 11)
    for f, col in ((finger, edge), (palm, edge), (thumb, edge)):
        p.shape(lambda x, y, f=f: f(x, y), col)
    p.shape(seg(c + 2, c + 2, c + 22, c + 22, 10), skin)
    p.shape(rect(c + 14, c + 18, c + 42, c + 42, 9), skin)
    p.shape(seg(c + 10, c + 34, c + 3, c + 27, 8), skin)
    p.shape(disk(c + 3, c + 3, 3), (255, 240, 230))


def resume_marker(p):
    c = p.w / 2
    p.shape(disk(c, c, c - 1), (255, 150, 0, 110))
    p.shape(ring(c, c, c - 6, c - 1), (255, 120, 0))
    p.shape(disk(c, c, 6), (255, 120, 0))


def swatch(p):
    c = p.w / 2
    p.shape(disk(c, c, c - 1), (230, 230, 230))
    p.shape(disk(c, c, c - 4), WHITE)


def panel(p):
    p.shape(rect(1, 1, p.w - 1, p.h - 1, 14), (235, 235, 240))
    p.shape(rect(4, 4, p.w - 4, p.h - 4, 11), WHITE)


def success_star(p):
    c = p.w / 2
    p.shape(star(c, c + 4, c - 2, c * 0.45), (250, 190, 0))
    p.shape(star(c, c + 4, c - 12, c * 0.35), (255, 220, 60))


def sparkle(p):
    c = p.w / 2
    p.shape(star(c, c, c - 1, c * 0.25, 8), (255, 230, 80, 230))
    p.shape(disk(c, c, 6), WHITE)


def photo_frame(p):
    p.shape(rect(1, 1, p.w - 1, p.h - 1, 10), (250, 245, 235))
    p.shape(rect(1, 1, p.w - 1, p.h - 1, 10), (0, 0, 0, 0))
    p.shape(lambda x, y: rect(1, 1, p.w - 1, p.h - 1, 10)(x, y) and not rect(8, 8, p.w - 8, p.h - 8, 6)(x, y),
            (0, 149, 220))
    c, d = p.w / 2, p.h / 2
    p.shape(rect(c - 5, d - 24, c + 5, d + 24, 3), (0, 149, 220))
    p.shape(rect(c - 24, d - 5, c + 24, d + 5, 3), (0, 149, 220))


def field(border):
    def f(p):
        p.shape(rect(1, 1, p.w - 1, p.h - 1, 10), border)
        p.shape(rect(4, 4, p.w - 4, p.h - 4, 8), WHITE)
    return f


def info_icon(p):
    button_base(p)
    c = p.w / 2
    p.shape(lambda x, y: ring(c, c - 6, 6, 12)(x, y) and not (y > c - 6 and x < c), BLUE)
    p.shape(rect(c - 3, c + 2, c + 3, c + 12), BLUE)
    p.shape(disk(c, c + 18, 3.5), BLUE)


def undo_icon(p):
    button_base(p)
    c = p.w / 2
    p.shape(lambda x, y: ring(c, c + 3, 11, 19)(x, y) and not (x < c and y > c + 3), (0, 149, 220))
    p.shape(poly([(c - 26, c + 3), (c - 4, c + 3), (c - 15, c + 16)]), (0, 149, 220))


S = 72
ICONS = [  # ids by position; 20 and 22 are the eraser button's looks
    ("rotu", S, S, marker_icon), ("pencil", S, S, pencil_icon), ("wax", S, S, wax_icon),
    ("eraser", S, S, eraser_icon(False)), ("tip_small", 56, 56, tip(4)), ("tip_medium", 56, 56, tip(8)),
    ("tip_big", 56, 56, tip(14)), ("tip_sel", 56, 56, tip_sel), ("clear", S, S, clear_icon),
    ("camera", S, S, camera_icon), ("hand", 112, 112, hand_icon), ("resume", 48, 48, resume_marker),
    ("swatch", 48, 48, swatch), ("panel", 64, 64, panel), ("success", 160, 160, success_star),
    ("frame", 96, 96, photo_frame), ("field", 64, 32, field((190, 190, 200))),
    ("field_sel", 64, 32, field(BLUE)), ("sparkle", 64, 64, sparkle), ("info", S, S, info_icon),
    ("goma_sel", S, S, eraser_icon(True)), ("blank", 4, 4, lambda p: None), ("goma", S, S, eraser_icon(False)),
    ("undo", S, S, undo_icon),
]


def thumb(kind):
    def f(p):
        p.shape(rect(1, 1, p.w - 1, p.h - 1, 10), (205, 205, 215))
        p.shape(rect(4, 4, p.w - 4, p.h - 4, 8), WHITE)
        w, h = p.w, p.h
        grey = (200, 215, 235)
        if kind == 0:
            p.shape(seg(30, h / 2, w - 30, h / 2, 18), grey)
            p.shape(disk(30, h / 2, 8), (46, 180, 90))
        elif kind == 1:
            for i in range(40):
                t0, t1 = i / 40, (i + 1) / 40
                pt = lambda t: (30 + t * (w - 60), h / 2 + 28 * math.sin(t * 2 * math.pi))
                (ax, ay), (bx, by) = pt(t0), pt(t1)
                p.shape(seg(ax, ay, bx, by, 16), grey)
            p.shape(disk(30, h / 2, 8), (46, 180, 90))
        else:
            p.shape(seg(w / 2 - 34, h - 24, w / 2, 24, 16), grey)
            p.shape(seg(w / 2, 24, w / 2 + 34, h - 24, 16), grey)
            p.shape(seg(w / 2 - 18, h / 2 + 10, w / 2 + 18, h / 2 + 10, 14), grey)
            p.shape(disk(w / 2 - 34, h - 24, 8), (46, 180, 90))
    return f


def pack(pics, width):
    x = y = shelf = 0
    places = []
    for p in pics:
        if x + p.w > width:
            x, y, shelf = 0, y + shelf + 2, 0
        places.append((x, y))
        x += p.w + 2
        shelf = max(shelf, p.h)
    height = y + shelf
    canvas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for p, (ox, oy) in zip(pics, places):
        for j in range(p.h):
            canvas[oy + j][ox:ox + p.w] = p.px[j]
    return canvas, places, height


def save(name, pics, width):
    canvas, places, height = pack(pics, width)
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in canvas)
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Atlases")
    with open(os.path.join(out, name + ".png"), "wb") as f:
        f.write(png)
    with open(os.path.join(out, name + ".txt"), "w") as f:
        f.write(f"w {width}\nh {height}\n~\n")
        for p, (ox, oy) in zip(pics, places):
            f.write(f"n {p.name}\ns {ox} {oy} {p.w} {p.h}\n~\n")


pics = []
for name, w, h, fn in ICONS:
    p = Pic(name, w, h)
    fn(p)
    pics.append(p)
save("paint", pics, 512)

thumbs = []
for unit in (1, 2, 3):
    for sheet in range(1, 8):
        p = Pic(f"trazo_u{unit}_{sheet}_mini", 180, 130)
        thumb((sheet - 1) % 3)(p)
        thumbs.append(p)
save("trazos", thumbs, 1024)

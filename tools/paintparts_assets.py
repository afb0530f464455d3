#!/usr/bin/env python3
"""Makes the pictures of the painting components' screens: the atlas assets/Atlases/paintparts.png + .txt
(panel, buttons, tool icons, colour swatch, delete button, the canvas of the paint tool screen, the eraser
looks at ids 20 and 22 and the pen buttons at ids 28, 31, 33 and 36), the colouring picture's line drawing,
a worksheet page (the atlas paintficha), sticker pictures and backgrounds with their "_menu" thumbnails under assets/Paint/.
Run again after changing a picture."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")


def write_png(path, w, h, rows):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    """Straight-alpha RGBA floats 0..255, row 0 at the top; shapes blended with anti-aliased coverage."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[list(fill) for _ in range(w)] for _ in range(h)]

    def blend(self, x, y, c, cov):
        if cov <= 0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        a = c[3] / 255 * min(cov, 1)
        p = self.px[y][x]
        da = p[3] / 255
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for i in range(3):
            p[i] = (c[i] * a + p[i] * da * (1 - a)) / oa
        p[3] = oa * 255

    def shape(self, box, dist, c):
        """dist(x, y): signed distance to the shape's edge, negative inside."""
        x0, y0, x1, y1 = (int(v) for v in box)
        for y in range(max(0, y0 - 2), min(self.h, y1 + 3)):
            for x in range(max(0, x0 - 2), min(self.w, x1 + 3)):
                self.blend(x, y, c, 0.5 - dist(x + 0.5, y + 0.5))

    def disc(self, cx, cy, r, c):
        self.shape((cx - r, cy - r, cx + r, cy + r), lambda x, y: math.hypot(x - cx, y - cy) - r, c)

    def ring(self, cx, cy, r, t, c):
        self.shape((cx - r - t, cy - r - t, cx + r + t, cy + r + t),
                   lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - t / 2, c)

    def line(self, ax, ay, bx, by, t, c):
        def d(x, y):
            vx, vy = bx - ax, by - ay
            k = max(0, min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy or 1)))
            return math.hypot(x - ax - k * vx, y - ay - k * vy) - t / 2
        self.shape((min(ax, bx) - t, min(ay, by) - t, max(ax, bx) + t, max(ay, by) + t), d, c)

    def poly_outline(self, pts, t, c):
        for a, b in zip(pts, pts[1:] + pts[:1]):
            self.line(*a, *b, t, c)

    def rect(self, x, y, w, h, c, r=0):
        def d(px, py):
            qx = abs(px - x - w / 2) - (w / 2 - r)
            qy = abs(py - y - h / 2) - (h / 2 - r)
            return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
        self.shape((x, y, x + w, y + h), d, c)

    def fill(self, inside, c, box=None, samples=3):
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0)), min(self.h, int(y1) + 1)):
            for x in range(max(0, int(x0)), min(self.w, int(x1) + 1)):
                n = sum(inside(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                        for i in range(samples) for j in range(samples))
                self.blend(x, y, c, n / samples ** 2)

    def rows(self):
        return [[tuple(int(max(0, min(255, v))) for v in p) for p in row] for row in self.px]

    def save(self, path):
        write_png(path, self.w, self.h, self.rows())


def star_inside(cx, cy, ro, ri, points=5):
    def f(x, y):
        ang = math.atan2(y - cy, x - cx)
        d = math.hypot(x - cx, y - cy)
        sector = math.pi / points
        a = (ang + math.pi / 2) % (2 * sector)
        t = abs(a - sector) / sector
        return d <= ri + (ro - ri) * t
    return f


def heart_inside(cx, cy, s):
    def f(x, y):
        u, v = (x - cx) / s, -(y - cy) / s
        return (u * u + v * v - 1) ** 3 - u * u * v ** 3 <= 0
    return f


INK = (40, 40, 40, 255)
WHITE = (255, 255, 255, 255)

# ---- The atlas

def icon(draw, w=64, h=64):
    c = Canvas(w, h)
    draw(c)
    return c


def panel(c):
    c.rect(1, 1, 62, 62, (200, 200, 210, 255), 12)
    c.rect(3, 3, 58, 58, WHITE, 10)


def button(c):
    c.disc(32, 32, 30, (0, 120, 190, 255))
    c.disc(32, 32, 27, (235, 246, 255, 255))


def chosen_button(c):
    c.disc(32, 32, 30, (255, 196, 0, 255))
    c.disc(32, 32, 26, (255, 246, 220, 255))


def with_button(draw):
    def f(c):
        button(c)
        draw(c)
    return f


def marker(c):
    c.line(20, 46, 42, 20, 10, (230, 60, 60, 255))
    c.line(42, 20, 47, 15, 6, INK)
    c.line(16, 50, 20, 46, 4, (230, 60, 60, 255))


def eraser(selected):
    def f(c):
        (chosen_button if selected else button)(c)
        c.line(22, 42, 40, 22, 14, (250, 150, 180, 255))
        c.line(18, 46, 24, 40, 14, (120, 160, 230, 255))
    return f


def sticker_icon(c):
    c.fill(star_inside(32, 33, 20, 9), (255, 190, 0, 255), (10, 10, 54, 54))


def background_icon(c):
    c.rect(14, 18, 36, 28, (120, 200, 250, 255), 3)
    c.fill(lambda x, y: y > 36 + 5 * math.sin((x - 14) / 6) and 14 <= x <= 50 and y <= 46,
           (80, 180, 80, 255), (14, 26, 50, 46))
    c.disc(42, 25, 4, (255, 210, 0, 255))


def bucket_icon(c):
    # A paint pot tipped to the right, blue paint running out of it.
    body = lambda x, y: 24 <= y <= 48 and 17 + 4 * (y - 24) / 24 <= x <= 41 - 4 * (y - 24) / 24
    c.fill(body, (110, 110, 125, 255), (16, 22, 42, 50))
    c.rect(15, 21, 28, 6, (70, 70, 85, 255), 2)
    c.line(41, 24, 47, 36, 5, (0, 149, 220, 255))
    c.disc(47, 42, 5, (0, 149, 220, 255))


def clear_icon(c):
    c.line(22, 22, 42, 42, 6, (220, 50, 50, 255))
    c.line(42, 22, 22, 42, 6, (220, 50, 50, 255))


def arrow(direction):
    def f(c):
        button(c)
        s = 1 if direction > 0 else -1
        c.line(32 - 12 * s, 32, 32 + 12 * s, 32, 6, INK)
        c.line(32 + 12 * s, 32, 32 + 3 * s, 23, 6, INK)
        c.line(32 + 12 * s, 32, 32 + 3 * s, 41, 6, INK)
    return f


def swatch(c):
    c.disc(24, 24, 22, (60, 60, 60, 255))
    c.disc(24, 24, 20, WHITE)


def delete(c):
    c.disc(20, 20, 19, WHITE)
    c.disc(20, 20, 16, (220, 40, 40, 255))
    c.line(14, 14, 26, 26, 4, WHITE)
    c.line(26, 14, 14, 26, 4, WHITE)


def pen(thickness, selected):
    def f(c):
        (chosen_button if selected else button)(c)
        c.line(18, 40, 46, 24, thickness, INK)
    return f


def lienzo(c):
    c.rect(0, 0, 128, 96, (180, 180, 180, 255))
    c.rect(1, 1, 126, 94, (250, 250, 250, 255))


pics = [
    ("panel", icon(panel)),                            # 0
    ("button", icon(button)),                          # 1
    ("marker", icon(with_button(marker))),             # 2
    ("eraser", icon(eraser(False))),                   # 3
    ("sticker", icon(with_button(sticker_icon))),      # 4
    ("background", icon(with_button(background_icon))),  # 5
    ("clear", icon(with_button(clear_icon))),          # 6
    ("undo", icon(arrow(-1))),                         # 7
    ("redo", icon(arrow(1))),                          # 8
    ("swatch", icon(swatch, 48, 48)),                  # 9
    ("delete", icon(delete, 40, 40)),                  # 10
    ("lienzo", icon(lienzo, 128, 96)),                 # 11
    ("fill", icon(with_button(bucket_icon))),          # 12
]
named = {
    20: ("eraserOn", icon(eraser(True))),
    22: ("eraserOff", icon(eraser(False))),
    28: ("bigPenOff", icon(pen(12, False))),
    31: ("smallPenOn", icon(pen(5, True))),
    33: ("bigPenOn", icon(pen(12, True))),
    36: ("smallPenOff", icon(pen(5, False))),
}

# Shelf packing, 2 pixels apart; ids without a picture of their own point at the panel.
W = 512
x = y = shelf = 0
places = {}
order = pics + [named[k] for k in sorted(named)]
for name, c in order:
    if x + c.w > W:
        x, y, shelf = 0, y + shelf + 2, 0
    places[name] = (x, y, c.w, c.h)
    x += c.w + 2
    shelf = max(shelf, c.h)
H = y + shelf
sheet = [[(0, 0, 0, 0)] * W for _ in range(H)]
for name, c in order:
    ox, oy, w, h = places[name]
    rows = c.rows()
    for j in range(h):
        sheet[oy + j][ox:ox + w] = rows[j]
write_png(os.path.join(ROOT, "Atlases", "paintparts.png"), W, H, sheet)
with open(os.path.join(ROOT, "Atlases", "paintparts.txt"), "w") as f:
    f.write(f"w {W}\nh {H}\n~\n")
    entries = [name for name, _ in pics]
    for i in range(len(pics), 37):
        entries.append(named[i][0] if i in named else f"libre{i}")
    for name in entries:
        ox, oy, w, h = places.get(name, places["panel"])
        f.write(f"n {name}\ns {ox} {oy} {w} {h}\n~\n")

# ---- The colouring picture's line drawing: a house, a tree, the sun and the ground.
d = Canvas(512, 512)
T = 6
d.poly_outline([(110, 250), (300, 250), (300, 430), (110, 430)], T, INK)
d.poly_outline([(90, 255), (205, 150), (320, 255)], T, INK)
d.poly_outline([(180, 330), (230, 330), (230, 430), (180, 430)], T, INK)
d.poly_outline([(240, 290), (285, 290), (285, 330), (240, 330)], T, INK)
d.poly_outline([(125, 290), (165, 290), (165, 330), (125, 330)], T, INK)
d.ring(420, 80, 40, T, INK)
for k in range(8):
    a = k * math.pi / 4
    d.line(420 + 52 * math.cos(a), 80 + 52 * math.sin(a), 420 + 68 * math.cos(a), 80 + 68 * math.sin(a), T, INK)
d.ring(410, 260, 55, T, INK)
d.poly_outline([(395, 312), (425, 312), (425, 430), (395, 430)], T, INK)
d.line(6, 430, 505, 430, T, INK)
d.poly_outline([(3, 3), (508, 3), (508, 508), (3, 508)], T, INK)
d.save(os.path.join(ROOT, "Paint", "dibujo.png"))

# ---- A worksheet page for the sticker screen: a fish to paint on a white sheet.
p = Canvas(640, 480)
p.rect(0, 0, 640, 480, (205, 205, 215, 255), 18)
p.rect(4, 4, 632, 472, WHITE, 15)
p.rect(24, 20, 592, 50, (255, 236, 170, 255), 12)
for k, col in enumerate([(230, 60, 60, 255), (0, 149, 220, 255), (18, 178, 58, 255)]):
    p.disc(60 + 40 * k, 45, 13, col)
p.shape((150, 120, 430, 380), lambda x, y: abs(math.hypot((x - 290) / 1.6, y - 250) - 80) - 3, INK)
p.poly_outline([(415, 250), (500, 180), (500, 320)], 5, INK)
p.ring(240, 225, 14, 4, INK)
# A one-picture atlas, so that screen data can show it as a sprite.
p.save(os.path.join(ROOT, "Atlases", "paintficha.png"))
with open(os.path.join(ROOT, "Atlases", "paintficha.txt"), "w") as f:
    f.write("w 640\nh 480\n~\nn ficha\ns 0 0 640 480\n~\n")

# ---- Stickers, 128 x 128.
s = Canvas(128, 128)
s.fill(star_inside(64, 68, 58, 26), (255, 170, 0, 255), (0, 0, 128, 128))
s.fill(star_inside(64, 68, 48, 20), (255, 215, 40, 255), (0, 0, 128, 128))
s.save(os.path.join(ROOT, "Paint", "stickers", "estrella.png"))
s = Canvas(128, 128)
s.fill(heart_inside(64, 60, 52), (220, 30, 70, 255), (0, 0, 128, 128))
s.fill(heart_inside(64, 60, 42), (250, 80, 120, 255), (0, 0, 128, 128))
s.save(os.path.join(ROOT, "Paint", "stickers", "corazon.png"))
s = Canvas(128, 128)
for k in range(12):
    a = k * math.pi / 6
    s.line(64 + 40 * math.cos(a), 64 + 40 * math.sin(a), 64 + 60 * math.cos(a), 64 + 60 * math.sin(a), 8,
           (255, 160, 0, 255))
s.disc(64, 64, 38, (255, 200, 0, 255))
s.disc(50, 56, 5, INK)
s.disc(78, 56, 5, INK)
s.shape((44, 64, 84, 90), lambda x, y: abs(math.hypot(x - 64, y - 66) - 16) - 2.5 if y > 68 else 9, INK)
s.save(os.path.join(ROOT, "Paint", "stickers", "sol.png"))
s = Canvas(128, 128)
for k in range(6):
    a = k * math.pi / 3
    s.disc(64 + 30 * math.cos(a), 64 + 30 * math.sin(a), 24, (240, 110, 200, 255))
s.disc(64, 64, 20, (255, 210, 40, 255))
s.save(os.path.join(ROOT, "Paint", "stickers", "flor.png"))


# ---- Backgrounds, 512 x 384, with thumbnails of 256 x 192.
def background(name, sky_top, sky_bottom, ground, extra):
    b = Canvas(512, 384)
    for yy in range(384):
        t = yy / 383
        col = tuple(sky_top[i] + (sky_bottom[i] - sky_top[i]) * t for i in range(3)) + (255,)
        for xx in range(512):
            b.px[yy][xx] = list(col)
    ground(b)
    extra(b)
    b.save(os.path.join(ROOT, "Paint", "fondos", name + ".png"))
    rows = b.rows()
    thumb = [[tuple((rows[2 * j][2 * i][k] + rows[2 * j][2 * i + 1][k] + rows[2 * j + 1][2 * i][k] +
                     rows[2 * j + 1][2 * i + 1][k]) // 4 for k in range(4)) for i in range(256)] for j in range(192)]
    write_png(os.path.join(ROOT, "Paint", "fondos", name + "_menu.png"), 256, 192, thumb)


def hills(b):
    b.fill(lambda x, y: y > 270 + 30 * math.sin(x / 60), (90, 190, 80, 255), (0, 230, 512, 384), 1)
    b.fill(lambda x, y: y > 310 + 20 * math.sin(x / 45 + 2), (60, 160, 60, 255), (0, 280, 512, 384), 1)


def sun(b):
    b.disc(430, 70, 34, (255, 215, 0, 255))
    for cx, cy in ((120, 80), (260, 110)):
        for dx, r in ((-22, 18), (0, 26), (24, 18)):
            b.disc(cx + dx, cy, r, WHITE)


def sea(b):
    b.fill(lambda x, y: y > 220, (40, 120, 200, 255), (0, 215, 512, 384), 1)
    b.fill(lambda x, y: y > 300 + 12 * math.sin(x / 40), (240, 210, 140, 255), (0, 280, 512, 384), 1)


def boat(b):
    b.fill(lambda x, y: 200 < y < 222 and 150 + (y - 200) < x < 250 - (y - 200), (200, 60, 40, 255),
           (140, 195, 260, 225), 1)
    b.line(200, 200, 200, 140, 4, INK)
    b.fill(lambda x, y: 140 < y < 195 and 203 < x < 203 + (y - 140) * 0.8, WHITE, (200, 135, 250, 200), 1)


def night_ground(b):
    b.fill(lambda x, y: y > 300 + 15 * math.sin(x / 70), (30, 70, 60, 255), (0, 280, 512, 384), 1)


def moon(b):
    b.disc(400, 90, 40, (250, 245, 210, 255))
    b.disc(420, 80, 36, (25, 30, 80, 255))
    for k in range(30):
        b.disc((k * 97) % 512, (k * 53) % 260, 2 + k % 2, (255, 255, 230, 255))


background("fondo1", (110, 190, 250), (200, 235, 255), hills, sun)
background("fondo2", (150, 210, 250), (230, 245, 255), sea, boat)
background("fondo3", (15, 20, 60), (60, 60, 130), night_ground, moon)

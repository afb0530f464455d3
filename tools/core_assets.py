#!/usr/bin/env python3
"""Makes the assets of the shared feedback screens: the atlas assets/Atlases/core.png + core.txt
(confetti pieces, the instruction panel, the success picture, a star, the dimming layer and the
good/bad pictures at ids 15 and 16), the short sounds under assets/audios/core/ and the packaged
database assets/tempDatabase.db that the app copies into its data folder on the first run.
Run again after changing a picture or a sound."""
import math
import os
import sqlite3
import struct
import wave

from atlas_png import write_atlas

CONFETTI = [(230, 57, 70), (29, 161, 242), (255, 196, 0), (46, 196, 102), (255, 105, 180),
            (155, 89, 182), (255, 140, 0), (0, 206, 209), (255, 255, 255), (120, 200, 40)]


def star_inside(x, y, cx, cy, r_out, r_in, points=5):
    ang = math.atan2(y - cy, x - cx)
    d = math.hypot(x - cx, y - cy)
    sector = math.pi / points
    a = (ang + math.pi / 2) % (2 * sector)
    t = abs(a - sector) / sector  # 0 at a spike's side middle, 1 at a spike tip
    return d <= r_in + (r_out - r_in) * t


def picture(name, w, h, fn):
    return name, w, h, [[fn(x, y) for x in range(w)] for y in range(h)]


def solid(c, a=255):
    return lambda x, y: (*c, a)


def panel(x, y):
    w = 64
    r = 12
    cx = min(max(x, r), w - 1 - r)
    cy = min(max(y, r), w - 1 - r)
    d = math.hypot(x - cx, y - cy)
    if d > r:
        return (0, 0, 0, 0)
    if d > r - 3 or x < 3 or y < 3 or x > w - 4 or y > w - 4:
        return (4, 148, 225, 255)
    return (255, 252, 240, 255)


def exito(x, y):
    if star_inside(x, y, 63.5, 66, 62, 28):
        return (255, 200, 20, 255)
    return (0, 0, 0, 0)


def small_star(x, y):
    return (255, 220, 40, 255) if star_inside(x, y, 15.5, 16.5, 15, 7) else (0, 0, 0, 0)


def disk(c, size):
    def f(x, y):
        r = size / 2
        return (*c, 255) if math.hypot(x - r + 0.5, y - r + 0.5) <= r - 1 else (0, 0, 0, 0)
    return f


pics = [picture(f"confeti{i}", 12, 12, solid(c)) for i, c in enumerate(CONFETTI)]
pics += [
    picture("panel", 64, 64, panel),
    picture("exito", 128, 128, exito),
    picture("star", 32, 32, small_star),
    picture("layer", 16, 16, solid((0, 0, 0), 128)),
    picture("button", 32, 32, disk((4, 148, 225), 32)),
    picture("bien", 64, 64, disk((46, 196, 102), 64)),
    picture("mal", 64, 64, disk((230, 57, 70), 64)),
]

write_atlas(pics, 256, "core")
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Atlases")


# Sounds: soft tones with a quick fade, 22.05 kHz mono.
def tone(path, notes, seconds_each):
    rate = 22050
    frames = bytearray()
    for f in notes:
        n = int(rate * seconds_each)
        for i in range(n):
            env = min(1.0, i / 200) * (1 - i / n) ** 2
            v = int(12000 * env * math.sin(2 * math.pi * f * i / rate))
            frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


snd = os.path.join(out, "..", "audios", "core")
os.makedirs(snd, exist_ok=True)
tone(os.path.join(snd, "infoShow.wav"), [523, 784], 0.12)
tone(os.path.join(snd, "infoHide.wav"), [784, 523], 0.12)
tone(os.path.join(snd, "exito.wav"), [523, 659, 784, 1047], 0.15)
tone(os.path.join(snd, "fallo.wav"), [330, 262], 0.18)
tone(os.path.join(snd, "estrella.wav"), [1047, 1319], 0.1)
# The card buttons' click.
tone(os.path.join(snd, "..", "Click2.wav"), [1568], 0.05)


# The packaged database: the two tables the app also creates itself, and Marcadores, which only
# this copy carries.
db_path = os.path.join(out, "..", "tempDatabase.db")
if os.path.exists(db_path):
    os.remove(db_path)
con = sqlite3.connect(db_path)
con.execute("CREATE TABLE IF NOT EXISTS ActiveUser (name TEXT, photo TEXT, identifier INTEGRER, age INTEGRER);")
con.execute("CREATE TABLE IF NOT EXISTS FavoritesLessons (age INTEGER, trimestre INTEGER, unidad INTEGER, "
            "lesson INTEGER);")
con.execute("CREATE TABLE IF NOT EXISTS Marcadores (usuario INTEGER, cuaderno TEXT, ficha TEXT, "
            "puntuacion INTEGER, level INTEGER);")
con.commit()
con.close()

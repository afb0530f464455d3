"""Shelf-packs pictures into one PNG atlas with its data text (assets/Atlases/<name>.png + .txt)."""
import os
import struct
import zlib


def write_atlas(pics, width, name):
    """pics: (name, w, h, rows of (r, g, b, a)) in sprite-number order, packed 2 pixels apart."""
    x = y = shelf = 0
    places = []
    for _, w, h, _ in pics:
        if x + w > width:
            x, y, shelf = 0, y + shelf + 2, 0
        places.append((x, y))
        x += w + 2
        shelf = max(shelf, h)
    height = y + shelf
    canvas = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for (_, w, h, px), (ox, oy) in zip(pics, places):
        for j in range(h):
            canvas[oy + j][ox:ox + w] = px[j]

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in canvas)
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Atlases")
    with open(os.path.join(out, name + ".png"), "wb") as f:
        f.write(png)
    with open(os.path.join(out, name + ".txt"), "w") as f:
        f.write(f"w {width}\nh {height}\n~\n")
        for (n, w, h, _), (ox, oy) in zip(pics, places):
            f.write(f"n {n}\ns {ox} {oy} {w} {h}\n~\n")
